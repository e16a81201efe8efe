// The user details dialog: its fields from the settings store or the
// registry's defaults, OK storing exactly what was typed and asking for the
// printout of the active guide or manual window, Cancel putting the stored
// values back, the tour confirming it unseen, and a failed write reported.
#include "../../support/WindowTestSupport.h"

#include "core/DocumentControl.h"
#include "frame/FrameDialogs.h"
#include "frame/OpenDocuments.h"
#include "frame/frmProperties.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/printing/PrintControl.h"
#include "platform/registry/Registry.h"
#include "platform/settings/Settings.h"
#include "print/frmPrint.h"
#include "tour/frmDemo.h"
#include "viewers/manual/frmEMMain.h"

#include "tests/support/FaultInjection.h"
#include "tests/support/PdfCheck.h"

#include <QFile>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

using namespace platform;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
constexpr qint32 kUsers = qint32(0x80000003u);
const QString kKey = QLatin1String(kSetupUserInfoKey);

QString stored(const char *key)
{
    return GetSetting(u"Draftwell"_s, u"Registration"_s, QLatin1String(key), u"(none)"_s);
}

// The next control Tab reaches from this one.
QWidget *nextTabStop(QWidget *w)
{
    for (QWidget *n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if ((n->focusPolicy() & Qt::TabFocus) && n->isEnabled())
            return n;
    return nullptr;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

QString registryEntry(const char *value)
{
    return u"HKEY_USERS\\"_s + kKey + u"\\"_s + QLatin1String(value);
}
} // namespace

class tst_properties : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    QTemporaryDir dir;
    int fullNameReads = 0;

    frmProperties *dialog() { return DefaultInstance<frmProperties>(); }

private slots:
    void init()
    {
        rec.start();
        QVERIFY(dir.isValid());
        QDir(dir.path() + u"/config"_s).removeRecursively();
        setSettingsFolder(dir.path() + u"/config"_s);
        setRegistryTable({});
        fullNameReads = 0;
        // An account with no full name: the setup key does not exist.
        setAccountFullNameSource([this] {
            ++fullNameReads;
            return QString();
        });
    }
    void cleanup()
    {
        rec.stop();
        setAccountFullNameSource({});
        setRegistryTable({});
        setSettingsFolder(QString());
    }

    void registryStrings_data()
    {
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("company"); // "-" for no such value
        QTest::addColumn<qint32>("root");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<int>("messages");
        QTest::newRow("no setup key") << ""
                                      << "-" << kUsers << "Unregistered"
                                      << "Unregistered" << 0;
        QTest::newRow("the account's full name, no company") << "Ann Smith"
                                                             << "-" << kUsers << "Ann Smith"
                                                             << "" << 0;
        QTest::newRow("254 characters are read whole")
            << QString(254, u'n') << "-" << kUsers << QString(254, u'n') << "" << 0;
        QTest::newRow("255 characters are missing") << QString(255, u'n') << "-" << kUsers << ""
                                                    << "" << 0;
        QTest::newRow("a company in the table") << "Ann Smith"
                                                << "Fenwold Inc" << kUsers << "Ann Smith"
                                                << "Fenwold Inc" << 0;
        QTest::newRow("a root that is none") << "Ann Smith"
                                             << "-" << qint32(0x12345) << ""
                                             << "" << 2;
    }
    void registryStrings()
    {
        QFETCH(QString, fullName);
        QFETCH(QString, company);
        QFETCH(qint32, root);
        QFETCH(QString, name);
        QFETCH(QString, organisation);
        QFETCH(int, messages);
        setAccountFullNameSource([fullName] { return fullName; });
        if (company != u"-")
            setRegistryTable({{registryEntry("DefCompany"), company}});
        QCOMPARE(GetRegistryString(kKey, root, u"DefName"_s), name);
        QCOMPARE(GetRegistryString(kKey, root, u"DefCompany"_s), organisation);
        QCOMPARE(rec.boxes.size(), messages);
        if (messages)
            QCOMPARE(rec.boxes.first().text, u"Error reading registry entry: "_s + kKey);
    }

    void trimRegString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("result");
        QTest::newRow("its end cut") << QStringLiteral("abc") + QChar(0) + u"  "_s << 4 << "abc";
        QTest::newRow("no end at the length") << "abcdef" << 4 << "abcd";
        QTest::newRow("nothing") << "" << 0 << "";
    }
    void trimRegString()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, result);
        QCOMPARE(TrimRegString(text, length), result);
    }

    // First use without the setup key; a stored name wins, the registry is
    // still read.
    void fieldsFromTheStoreOrTheDefaults()
    {
        QCOMPARE(dialog()->txtLicenseToName->text(), u"Unregistered"_s);
        QCOMPARE(dialog()->txtLicenseToCompany->text(), u"Unregistered"_s);
        QVERIFY(!dialog()->isVisible());
        dialog()->cmdOK->click();
        QCOMPARE(stored("Name"), u"Unregistered"_s);
        QCOMPARE(stored("Company"), u"Unregistered"_s);
        QVERIFY(gUserDetailsSaved);

        QVERIFY(bool(SaveSetting(u"Draftwell"_s, u"Registration"_s, u"Name"_s, u"Ann Smith"_s)));
        fullNameReads = 0;
        QCOMPARE(dialog()->txtLicenseToName->text(), u"Ann Smith"_s);
        QVERIFY(fullNameReads > 0);
    }

    // The dialog's own tab order (both fields before the buttons, so that
    // a blank typed after Tab never presses OK), and Enter confirming it.
    void tabOrderAndDefaultButton()
    {
        frmProperties *d = dialog();
        QCOMPARE(nextTabStop(d->txtLicenseToName), d->txtLicenseToCompany);
        QCOMPARE(nextTabStop(d->txtLicenseToCompany), d->cmdOK);
        QCOMPARE(nextTabStop(d->cmdOK), d->cmdCancel);
        QCOMPARE(nextTabStop(d->cmdCancel), d->txtLicenseToName);
        QVERIFY(d->cmdOK->isDefault());
        QVERIFY(!(d->windowFlags() & Qt::WindowMinMaxButtonsHint));
    }

    // Stored exactly as typed and read back unchanged, through the store and
    // the dialog.
    void valuesRoundTripUnchanged_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("commas") << "Fenwold, Harbour & Co, Ltd";
        QTest::newRow("quotes") << "\"Fenwold\" 'Mills'";
        QTest::newRow("leading and trailing blanks") << "  Fenwold Inc  ";
        QTest::newRow("non-Latin letters") << u"Zoë Łukasiewicz, 北京環境"_s;
        QTest::newRow("semicolon, backslash, equals") << "a;b\\c=d #e";
        QTest::newRow("empty") << "";
    }
    void valuesRoundTripUnchanged()
    {
        QFETCH(QString, value);
        ShowUserDetails();
        QVERIFY(dialog()->isVisible());
        dialog()->txtLicenseToName->setText(value);
        dialog()->txtLicenseToCompany->setText(value);
        dialog()->cmdOK_Click();
        settle();
        QVERIFY(rec.boxes.isEmpty());
        QCOMPARE(stored("Name"), value);
        QCOMPARE(stored("Company"), value);
        QVERIFY(!dialog()->isVisible() || !LoadedInstance<frmProperties>());
        ShowUserDetails();
        QCOMPARE(dialog()->txtLicenseToName->text(), value);
        QCOMPARE(dialog()->txtLicenseToCompany->text(), value);
    }

    void cancelRestoresTheStoredValuesAndHides()
    {
        QVERIFY(bool(SaveSetting(u"Draftwell"_s, u"Registration"_s, u"Company"_s, u"Fenwold Inc"_s)));
        ShowUserDetails();
        frmProperties *d = dialog();
        d->txtLicenseToCompany->setText(u"edited"_s);
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        QVERIFY(d->isLoaded());
        QCOMPARE(d->txtLicenseToCompany->text(), u"Fenwold Inc"_s);
        QCOMPARE(stored("Company"), u"Fenwold Inc"_s);
        ShowUserDetails();
        QCOMPARE(dialog(), d);
        QCOMPARE(d->txtLicenseToCompany->text(), u"Fenwold Inc"_s);
        QVERIFY(!gUserDetailsSaved);
    }

    // A failed write was passed over as stored.
    void aWriteThatFailsIsReported()
    {
        // A file where the settings folder should be: no folder can be made.
        const QString blocked = dir.path() + u"/blocked"_s;
        QFile(blocked).open(QIODevice::WriteOnly);
        setSettingsFolder(blocked + u"/config"_s);
        ShowUserDetails();
        dialog()->txtLicenseToName->setText(u"Ann Smith"_s);
        dialog()->cmdOK_Click();
        settle();
        QCOMPARE(rec.boxes.size(), 1);
        QVERIFY(rec.boxes.first().text.startsWith(u"Your details could not be saved."_s));
        QVERIFY(!gUserDetailsSaved);
        QVERIFY(dialog()->isVisible());
        QCOMPARE(dialog()->txtLicenseToName->text(), u"Ann Smith"_s);
        QVERIFY(loadedWith<frmPrint>().isEmpty());
    }

    // A save the disk cut short is refused and leaves nothing behind: the
    // file as it was, Cancel showing the stored values, the printed header
    // and a later save using them.
    void aRefusedSaveLeavesTheStoredValues_data()
    {
        QTest::addColumn<int>("room"); // bytes a file may take
        QTest::newRow("no room") << 0;
        QTest::newRow("one page") << 4096;
    }
    void aRefusedSaveLeavesTheStoredValues()
    {
        QFETCH(int, room);
        QVERIFY(bool(SaveSetting(u"Draftwell"_s, u"Registration"_s, u"Name"_s, u"Ann Smith"_s)));
        QVERIFY(bool(SaveSetting(u"Draftwell"_s, u"Registration"_s, u"Company"_s, u"Fenwold Inc"_s)));
        const QString file = settingsFile(u"Draftwell"_s);
        const QByteArray before = bytesOf(file);
        ShowUserDetails();
        dialog()->txtLicenseToName->setText(u"Bea Jones"_s);
        dialog()->txtLicenseToCompany->setText(QString(6008, u'o'));
        testsupport::withFileSizeLimit(rlim_t(room), [this] { dialog()->cmdOK_Click(); });
        settle();
        QCOMPARE(rec.boxes.size(), 1);
        QVERIFY2(rec.boxes.first().text.startsWith(u"Your details could not be saved. The settings file "_s),
                 qPrintable(rec.boxes.first().text));
        QVERIFY(!gUserDetailsSaved);
        QCOMPARE(bytesOf(file), before);

        dialog()->cmdCancel->click();
        ShowUserDetails();
        QCOMPARE(dialog()->txtLicenseToName->text(), u"Ann Smith"_s);
        QCOMPARE(dialog()->txtLicenseToCompany->text(), u"Fenwold Inc"_s);
        QCOMPARE(frmPrint::instance()->HeaderCompany, u"Fenwold Inc"_s);
        QVERIFY(bool(SaveSetting(u"Draftwell"_s, u"Registration"_s, u"Company"_s, u"Harbour Mills Ltd"_s)));
        QCOMPARE(stored("Name"), u"Ann Smith"_s);
        QVERIFY(!bytesOf(file).contains("Bea Jones"));
    }

    // OK killed at any moment leaves both old values or both new ones.
    void aKillDuringOkLeavesOneWholeVersion()
    {
        ShowUserDetails();
        const QString scratch = dir.filePath(u"tmp"_s);
        QVERIFY(QDir().mkpath(scratch));
        // In the child: what a kill leaves of it stays in the test's folder.
        const auto ok = [&] {
            qputenv("TMPDIR", QFile::encodeName(scratch));
            dialog()->cmdOK_Click();
            return 0;
        };
        auto confirm = [&](int version) {
            dialog()->txtLicenseToName->setText(u"Name "_s + QString::number(version));
            dialog()->txtLicenseToCompany->setText(u"Company "_s + QString::number(version) + QString(500, u'c'));
        };
        // The slowest of a few whole saves, and kills up to twice as late:
        // a busy machine slows the saves under the kills too, and some must
        // still finish.
        auto longest = decltype(testsupport::runInChild(ok, 10s).took)::zero();
        for (int version = -2; version <= 0; ++version) {
            confirm(version);
            const auto whole = testsupport::runInChild(ok, 10s);
            QVERIFY(whole.exited);
            longest = std::max(longest, whole.took);
        }
        QString name = stored("Name"), company = stored("Company");
        QCOMPARE(name, u"Name 0"_s);

        std::mt19937 random(38);
        std::uniform_int_distribution<long> moment(0, 2 * long(longest.count()));
        int cut = 0; // kills that left the old values
        for (int version = 1; version <= 120; ++version) {
            confirm(version);
            testsupport::runInChild(ok, std::chrono::microseconds(moment(random)), true);
            const QString n = stored("Name"), c = stored("Company");
            const bool old = n == name && c == company;
            const bool now = n == dialog()->txtLicenseToName->text() && c == dialog()->txtLicenseToCompany->text();
            QVERIFY2(old || now, qPrintable(u"version %1: %2 / %3"_s.arg(version).arg(n, c.left(12))));
            cut += old;
            name = n;
            company = c;
        }
        // The kills fell before, during and after saves.
        QVERIFY2(cut > 0 && cut < 120, qPrintable(QString::number(cut)));
    }

    // OK asks the tour to print the active guide or manual window; with any
    // other window the details are still saved and the flag set.
    void okPrintsTheActiveManual_data()
    {
        QTest::addColumn<QString>("active"); // the set opened last
        QTest::addColumn<bool>("printed");
        QTest::newRow("manual, own version") << "manual" << true;
        QTest::newRow("guide") << "guide" << true;
        QTest::newRow("records") << "records" << false;
        QTest::newRow("no document") << "" << false;
    }
    void okPrintsTheActiveManual()
    {
        QFETCH(QString, active);
        QFETCH(bool, printed);
        DefaultInstance<mdiMain>()->Show();
        if (active == u"manual") {
            OpenEnvironmentManual(u"Emergency Preparedness and Response"_s, u"219"_s);
            auto *manual = loadedWith<frmEMMain>().value(0);
            QVERIFY(manual);
            manual->mnuLinks_Click(manual->mnuLinks->Bands("mnuRelated")->Tools("Mode"));
            QCOMPARE(manual->IsOwnVersion(), -1);
        } else if (active == u"guide") {
            OpenImplementationGuide(u"STEP 17 - Emergency Preparedness and Response"_s, u"127"_s);
        } else if (active == u"records") {
            OpenRecords(u"Emergency Plan"_s, u"511"_s);
        }
        ShowUserDetails();
        dialog()->txtLicenseToCompany->setText(u"Harbour Mills Ltd"_s);
        dialog()->cmdOK_Click();
        settle();
        QVERIFY(rec.boxes.isEmpty());
        QCOMPARE(stored("Company"), u"Harbour Mills Ltd"_s);
        QVERIFY(gUserDetailsSaved);
        QVERIFY(!LoadedInstance<frmProperties>());
        frmPrint *preview = LoadedInstance<frmPrint>();
        QCOMPARE(preview != nullptr, printed);
        if (!printed)
            return;
        QCOMPARE(preview->PrintedSet, active == u"guide" ? 1 : 2);
        if (active == u"guide")
            return;
        QCOMPARE(preview->RequestVersion, 2);
        // The organisation heads the own version's printed pages.
        const QString pdf = dir.filePath(u"own.pdf"_s);
        {
            QPdfWriter writer(pdf);
            QVERIFY(preview->vs->renderPages(writer, 1, 1));
        }
        const QString text = pdfPageText(pdf, 1);
        QVERIFY2(text.section(u'\n', 0, 2).contains(u"Harbour Mills Ltd"_s), qPrintable(text.left(300)));
    }

    // The tour's "po" with the dialog never opened saves what it would show.
    void tourConfirmsTheDialogUnseen()
    {
        QVERIFY(bool(SaveSetting(u"Draftwell"_s, u"Registration"_s, u"Name"_s, u"Ann Smith"_s)));
        QVERIFY(!LoadedInstance<frmProperties>());
        frmDemo *tour = DefaultInstance<frmDemo>();
        tour->setNextTag(u"604/po"_s);
        tour->cmdGoNext_Click();
        settle();
        QCOMPARE(stored("Name"), u"Ann Smith"_s);
        QCOMPARE(stored("Company"), u"Unregistered"_s);
        QVERIFY(gUserDetailsSaved);
        QVERIFY(!LoadedInstance<frmProperties>());
    }
};

QTEST_MAIN(tst_properties)
#include "tst_properties.moc"
