// Opening document windows and bringing them forward.
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "frame/WindowMenu.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Runtime.h"
#include "tour/TourRoutine.h"
#include "viewers/actiontools/frmATMain.h"
#include "viewers/guide/frmIGSteps.h"
#include "viewers/manual/frmEMMain.h"
#include "viewers/records/frmRCMain.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "tests/support/WindowTestSupport.h"

#include <stdexcept>

using namespace platform;

namespace {
QList<DocumentWindow *> documentWindows()
{
    return loadedWith<DocumentWindow>();
}

QMdiSubWindow *subOf(FormBase *f)
{
    return qobject_cast<QMdiSubWindow *>(f->widget()->parentWidget());
}

// Stands for a window that reaches the Window menu like the Command Center
// does, by its caption, and counts its layouts.
class CountingWindow : public Form, public LayoutWindow
{
public:
    explicit CountingWindow(const QString &name) : Form(name) {}
    // Counts the layouts asked for from outside, not those of its own resizes.
    void Form_Resize() override
    {
        if (!inEvent)
            ++layouts;
    }
    bool event(QEvent *e) override
    {
        ++inEvent;
        const bool r = Form::event(e);
        --inEvent;
        return r;
    }
    int layouts = 0;
    int inEvent = 0;
};

class FailingWindow : public frmRCMain
{
protected:
    void Form_Load() override { throw std::runtime_error("Picture file not found"); }
};

BarTool *windowEntry(const QString &name)
{
    return DefaultInstance<mdiMain>()->mnuMain->Bands("mnuWindow")->Tools(name);
}
} // namespace

class TestOpening : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    QList<MessageBoxRequest> &boxes = rec.boxes;


private slots:
    void init()
    {
        rec.start();
        DefaultInstance<mdiMain>()->Show();
    }
    void cleanup()
    {
        rec.stop();
    }

    void keys_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("guide") << 1 << "[Implementation Guide] - ";
        QTest::newRow("manual") << 2 << "[Environmental Manual] - ";
        QTest::newRow("procedures") << 3 << "[Management Procedures] - ";
        QTest::newRow("action tools") << 4 << "[Action Tools] - ";
        QTest::newRow("records") << 5 << "[Records] - ";
    }
    void keys()
    {
        QFETCH(int, set);
        QFETCH(QString, prefix);
        OpenDocument(DocumentSet(set), "Emergency Plan", QString::number(set) + "11");
        QCOMPARE(documentWindows().size(), 1);
        DocumentWindow *w = documentWindows().first();
        QCOMPARE(w->Tag(), prefix + "Emergency Plan");
        QCOMPARE(w->Caption(), QString("Emergency Plan"));
        QCOMPARE(w->documentCode(), QString::number(set) + "11");
        QVERIFY(gDocWindowOpen);
        QVERIFY(w->isVisible());
        QVERIFY(subOf(w)->isMaximized());
        QVERIFY(windowEntry(w->Tag()));
    }

    void sameTitleOpensOnceSameTitleInTwoSetsTwice()
    {
        OpenImplementationGuide("Emergency", "127");
        OpenImplementationGuide("Emergency", "127");
        QCOMPARE(documentWindows().size(), 1);
        OpenEnvironmentManual("Emergency", "219");
        QCOMPARE(documentWindows().size(), 2);
        gDocWindowOpen = false;
        OpenImplementationGuide("Emergency", "127");
        QCOMPARE(documentWindows().size(), 2);
        QVERIFY(gDocWindowOpen);
        QCOMPARE(DefaultInstance<mdiMain>()->activeChild(), documentWindows().first());
    }

    void minimisedWindowComesBackMaximised()
    {
        OpenRecords("Emergency Plan", "511");
        DocumentWindow *w = documentWindows().first();
        subOf(w)->showMinimized();
        QVERIFY(subOf(w)->isMinimized());
        // By its key, and by its Window-menu entry.
        QVERIFY(ActivateOpenDocument("[Records] - Emergency Plan"));
        QVERIFY(subOf(w)->isMaximized());
        subOf(w)->showMinimized();
        OpenToolDocument(windowEntry(w->Tag()));
        QVERIFY(subOf(w)->isMaximized());
        QVERIFY(!ActivateOpenDocument("[Records] - Other"));
    }

    void windowMenuEntryLaysOutDocumentsButNotTheCommandCenter()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        auto *center = new CountingWindow("frmCommandCentre");
        center->setCaption("Command Center");
        main->addChild(center);
        center->Load();
        center->Show();
        auto *preview = new CountingWindow("frmPrint");
        preview->setCaption("Print Preview");
        auto *field = new QLineEdit(preview);
        main->addChild(preview);
        preview->Load();
        preview->Show();
        AddWindowMenuItem("Command Center", "&Command Center", "");
        AddWindowMenuItem("Print Preview", "&Print Preview", "");

        OpenToolDocument(windowEntry("Command Center"));
        QCOMPARE(main->activeChild(), center);
        QCOMPARE(center->layouts, 0);
        field->setFocus();
        OpenToolDocument(windowEntry("Command Center"));
        OpenToolDocument(windowEntry("Print Preview"));
        QCOMPARE(main->activeChild(), preview);
        QCOMPARE(preview->layouts, 1);
        // Its own control has the keys again.
        QCOMPARE(preview->focusWidget(), field);

        UnloadPrintPreviews();
        QVERIFY(!preview->isLoaded());
        QVERIFY(center->isLoaded());
    }

    void firstCharacterOfTheCodeChoosesTheSet_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("windowName"); // empty: nothing opens
        QTest::newRow("127 guide") << 127 << "frmIGSteps";
        QTest::newRow("1127 guide too") << 1127 << "frmIGSteps";
        QTest::newRow("219 manual") << 219 << "frmEMMain";
        QTest::newRow("311 procedures") << 311 << "frmMPMain";
        QTest::newRow("406 action tools") << 406 << "frmATMain";
        QTest::newRow("519 records") << 519 << "frmRCMain";
        QTest::newRow("0 nothing") << 0 << "";
        QTest::newRow("6 nothing") << 6 << "";
        QTest::newRow("negative nothing") << -127 << "";
    }
    void firstCharacterOfTheCodeChoosesTheSet()
    {
        QFETCH(int, code);
        QFETCH(QString, windowName);
        BarControl bars;
        BarBand *band = bars.addBand("b", BarBand::Popup);
        BarTool *t = band->Tools().Append(1, "t");
        t->setCaption("Some Title");
        t->setToolCode(code);
        OpenToolDocument(t);
        if (windowName.isEmpty()) {
            QVERIFY(documentWindows().isEmpty());
        } else {
            QCOMPARE(documentWindows().size(), 1);
            QCOMPARE(documentWindows().first()->formName(), windowName);
            QCOMPARE(documentWindows().first()->Caption(), QString("Some Title"));
            QCOMPARE(gDocCode, QString::number(code));
            QCOMPARE(gDocTitle, QString("Some Title"));
        }
    }

    void documentNumber_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("number");
        QTest::newRow("219") << "219" << 219;
        QTest::newRow("no digits") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("leading part") << "12ab" << 12;
        QTest::newRow("half to even") << "2.5" << 2;
        QTest::newRow("huge clamps") << "99999999999999999999" << 2147483647;
        QTest::newRow("huge negative clamps") << "-99999999999999999999" << int(-2147483647 - 1);
    }
    void documentNumber()
    {
        QFETCH(QString, code);
        QFETCH(int, number);
        QCOMPARE(::documentNumber(code), number);
    }

    void loadFailureShowsTheMessageAndDiscardsTheWindow()
    {
        auto *w = new FailingWindow;
        QPointer<QWidget> guard = w;
        QVERIFY(!LoadDocumentWindow(w, "Emergency Plan", "511"));
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, QString("Picture file not found"));
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!gDocWindowOpen);
        settle();
        QVERIFY(!guard);
        QVERIFY(DefaultInstance<mdiMain>()->mdiArea()->subWindowList().isEmpty());
        QVERIFY(documentWindows().isEmpty());
    }

    void closingADocumentLeavesTheWindowMenu()
    {
        OpenActionTools("Emergency Plan Ideas", "406");
        OpenRecords("Emergency Plan", "511");
        QTRY_VERIFY(windowEntry("[Records] - Emergency Plan"));
        QVERIFY(windowEntry("[Action Tools] - Emergency Plan Ideas"));
        documentWindows().last()->Unload();
        QVERIFY(!windowEntry("[Records] - Emergency Plan"));
        QCOMPARE(DefaultInstance<mdiMain>()->mnuMain->Bands("mnuWindow")->Tools().Count(), 1);
    }
};

QTEST_MAIN(TestOpening)
#include "tst_opening.moc"
