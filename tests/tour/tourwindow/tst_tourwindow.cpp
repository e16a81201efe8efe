// The tour routine, the tour window and its step actions.
#include "core/StepTargets.h"
#include "frame/Globals.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Runtime.h"
#include "platform/profile/PrivateProfile.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/widgets/WidgetFonts.h"
#include "tour/DealerData.h"
#include "tour/TourRoutine.h"
#include "tour/frmDemo.h"
#include "tour/frmInfo.h"
#include "viewers/common/DocumentWindow.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include "tests/support/FaultInjection.h"
#include "tests/support/WindowTestSupport.h"

#include <fcntl.h>

using namespace platform;

namespace {
// Tests the tour window and the routine that feeds it pages read from a page file, along with the
// Next and Back step actions and page saving. Before each test, init starts a recorder that logs
// every page request and message box, points the program folder at a temporary directory and
// writes a small page file there. The tests then drive the tour through ShowDemoPage, the Back and
// Next buttons, a click into the text and the save routine, and they check the window's fields,
// its visibility and the pages it asked for. Small recording windows built on BarRecorder log
// which bar tool a step clicked.
const char *kPages =
    "[101]\r\nHeader=Welcome\r\nRTF={\\rtf1\\ansi Start here.\\par}\r\n"
    "NextRTF=127/cf/IG/STEP 17 - Emergency Preparedness and Response/127\r\nPrevRTF=(none)\r\n"
    "[127]\r\nHeader=Step 17\r\nRTF={\\rtf1\\ansi Step seventeen.\\par}\r\nNextRTF=219/mm/mnuTools/properties\r\n"
    "PrevRTF=101/cf/MP/Emergency Planning/311\r\n"
    "[219]\r\nHeader=Manual\r\nRTF={\\rtf1\\ansi The manual.\\par}\r\n"
    "[603]\r\nHeader=Goodbye\r\nRTF={\\rtf1\\ansi Quit ends.\\par}\r\nNextRTF=(none)\r\nPrevRTF=(none)\r\n"
    "[604]\r\nHeader=Goodbye, dealer\r\nRTF={\\rtf1\\ansi Your dealer:\\par}\r\n";

// What the stand-ins below share: one bar, whose clicks are recorded and ask
// for the tool's page; the tool "Close" unloads the window.
class BarRecorder
{
public:
    // Builds one band named "subPrint" with two tools: prtPartial with code 205 and Close with
    // code 401. A click asks for the tool's code as a page, so a step's page list shows "205" or
    // "401" ahead of the step's own page.
    explicit BarRecorder(FormBase *owner) : m_owner(owner)
    {
        bars = new BarControl(owner->widget());
        BarBand *band = bars->addBand("subPrint", BarBand::ToolBar);
        band->Tools().Append(1, "prtPartial")->setToolCode(205);
        band->Tools().Append(2, "Close")->setToolCode(401);
    }
    virtual ~BarRecorder() = default;
    // Records the click as "bar:tool", then asks for the tool code as a page. It unloads the owner
    // only afterwards, so the request for "401" is logged even when Close removes the window.
    void handle(const QString &bar, BarTool *t)
    {
        clicks << bar + ":" + t->Name();
        ShowDemoPage(QString::number(t->ToolCode()));
        if (t->Name() == "Close")
            m_owner->Unload();
    }
    // The one bar control, returned by every bar accessor of the derived windows.
    BarControl *bars;
    // Clicks in the order they came, each as "nav:", "links:" or "preview:" followed by the tool
    // name. stepActions compares this list with its expected clicks.
    QStringList clicks;

private:
    // The form that a click on Close unloads. It is the same object that derives from this
    // recorder.
    FormBase *m_owner;
};

// A document window of a set, with a page bar and a link bar.
class BarDocument : public DocumentWindow, public BarRecorder, public NavBarWindow, public LinkBarWindow
{
public:
    // DocumentWindow is listed first among the bases, so it is built before BarRecorder. That lets
    // BarRecorder already use this form's widget as the bar's parent.
    explicit BarDocument(DocumentSet set) : DocumentWindow(set, noParts()), BarRecorder(this) {}
    // The navigation bar and the link bar are the same control, so an "mn" or an "ml" step finds
    // band subPrint either way. Only the recorded prefix shows which handler ran.
    BarControl *navBar() override { return bars; }
    BarControl *linkBar() override { return bars; }
    void mnuNav_Click(BarTool *t) override { handle("nav", t); }
    void mnuLinks_Click(BarTool *t) override { handle("links", t); }
};

// The preview window.
class BarPreview : public Form, public BarRecorder, public PreviewBarWindow
{
public:
    // A print-preview window with the same one-band bar. "pp" steps act on it, while stepActions
    // shows they skip document windows.
    BarPreview() : Form("stand-in preview"), BarRecorder(this) {}
    BarControl *previewBar() override { return bars; }
    void mnuPrintPreview_Click(BarTool *t) override { handle("preview", t); }
};

// A window with bars that is no document window.
class BarOther : public Form, public BarRecorder, public NavBarWindow, public LinkBarWindow
{
public:
    // Has the same bars and handlers as BarDocument but is no DocumentWindow. The "ml on a window
    // that is no document" row uses it to show that such a step clicks nothing.
    BarOther() : Form("stand-in other"), BarRecorder(this) {}
    BarControl *navBar() override { return bars; }
    BarControl *linkBar() override { return bars; }
    void mnuNav_Click(BarTool *t) override { handle("nav", t); }
    void mnuLinks_Click(BarTool *t) override { handle("links", t); }
};
} // namespace

// Qt Test runs the private slots in the order they are declared, with init before and cleanup
// after each one.
class TestTourWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // Logs page requests and message boxes between start() and stop().
    WindowTestRecorder rec;
    // Aliases of the recorder's lists. pages holds each page key asked for, in order.
    QStringList &pages = rec.pages;
    QList<MessageBoxRequest> &boxes = rec.boxes;

    // Each call goes through DefaultInstance. After the tour window is unloaded, the next call
    // therefore yields a fresh hidden window, as closeBoxUnloadsAndTheNextReferenceStartsAfresh
    // relies on.
    static frmDemo *tour() { return DefaultInstance<frmDemo>(); }
    // Replaces the whole page file. QVERIFY returns only from this helper, so a failed open is
    // recorded and the calling test still runs on.
    static void writePages(const QByteArray &bytes)
    {
        QFile f(demoPageFile());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // "manual", "procedures", "action tools", "preview" or "other".
    BarRecorder *activeBarWindow(const QString &kind)
    {
        // The main window must be shown so the new window has a document area to join.
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        // "preview" and "other" get their own types. Every other kind becomes a document window,
        // with any unknown kind falling to the action tools set.
        FormBase *w = kind == "preview" ? static_cast<FormBase *>(new BarPreview)
                      : kind == "other" ? static_cast<FormBase *>(new BarOther)
                                        : new BarDocument(kind == "manual"       ? DocumentSet::EnvironmentManual
                                                          : kind == "procedures" ? DocumentSet::ManagementProcedures
                                                                                 : DocumentSet::ActionTools);
        main->addChild(w);
        w->Load();
        w->Show();
        // Steps act on the active child, so the window's MDI subwindow, its widget's parent, is
        // made active by hand.
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->widget()->parentWidget()));
        // Casts across the sibling base to reach the click log.
        return dynamic_cast<BarRecorder *>(w);
    }

private slots:
    void init()
    {
        // The recorder starts first, so requests made while the pages are being set up are logged
        // too.
        rec.start();
        setProgramFolder(dir.path());
        // Written after the program folder is set, so the file lands in the temporary directory.
        // Pages 101 and 127 carry step tags whose fields are separated by slashes, with the page
        // key first. Page 219 has no tags, 603 is the exit page and 604 is its dealer version.
        writePages(kPages);
    }
    void cleanup()
    {
        rec.stop();
        // Clears the folder so no later test writes into this test's directory.
        setProgramFolder(QString());
    }

    void freshWindowIsHiddenWithNoPage()
    {
        QVERIFY(!tour()->isVisible());
        // Tag "0" marks that no page has been shown yet.
        QCOMPARE(tour()->Tag(), QString("0"));
        QVERIFY(tour()->nextTag().isEmpty());
        QCOMPARE(tour()->Caption(), QString("marlven Draftwell CD DEMO"));
        QCOMPARE(tour()->size(), QSize(197, 326));
        // The authoring panel lies below the visible area, out of the keyboard's reach.
        QVERIFY(tour()->cmdSave->geometry().top() >= tour()->height());
        QCOMPARE(tour()->cmdSave->focusPolicy(), Qt::NoFocus);
    }

    void showDemoPage_data()
    {
        QTest::addColumn<QString>("before"); // page shown first, "" for none
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("dealer");
        QTest::addColumn<QString>("tag"); // current page afterwards
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("quit");
        QTest::addColumn<bool>("info");
        QTest::addColumn<bool>("backNextShown");
        QTest::addColumn<bool>("backNextEnabled");
        // Columns run: the page shown first, the key asked, whether dealer data is loaded, the tag
        // afterwards, the title, whether Quit, the dealer text and Back/Next are shown, and
        // whether Next is enabled.
        QTest::newRow("ordinary page") << ""
                                       << "101" << false << "101"
                                       << "Welcome" << false << false << true << true;
        // Key "0" leaves the current page in place: after 127, the tag stays "127".
        QTest::newRow("0 keeps the page") << "127"
                                          << "0" << false << "127"
                                          << "Step 17" << false << false << true << true;
        QTest::newRow("exit page") << "101"
                                   << "603" << false << "603"
                                   << "Goodbye" << true << false << false << true;
        // Asking for 603 with dealer data loaded shows page 604 instead, with Quit and the dealer
        // text, and hides Back and Next.
        QTest::newRow("exit page with dealer text") << "101"
                                                    << "603" << true << "604"
                                                    << "Goodbye, dealer" << true << true << false << true;
        // Once the exit page is up, asking for 101 leaves tag 603, and Next stays disabled.
        QTest::newRow("after the exit page nothing changes") << "603"
                                                             << "101" << false << "603"
                                                             << "Goodbye" << true << false << false << false;
        QTest::newRow("604 asked directly is an ordinary page") << "101"
                                                                << "604" << true << "604"
                                                                << "Goodbye, dealer" << false << false << true << true;
        // A key with no section still becomes the tag. The title, the body and the Next tag all
        // fall back to "(none)".
        QTest::newRow("no section") << "101"
                                    << "555" << false << "555"
                                    << "(none)" << false << false << true << true;
    }
    void showDemoPage()
    {
        QFETCH(QString, before);
        QFETCH(QString, key);
        QFETCH(bool, dealer);
        QFETCH(QString, tag);
        QFETCH(QString, header);
        QFETCH(bool, quit);
        QFETCH(bool, info);
        QFETCH(bool, backNextShown);
        QFETCH(bool, backNextEnabled);
        // Requests reach only a visible window, as hiddenWindowOrTourOffChangesNothing checks.
        tour()->showInFront();
        if (!before.isEmpty())
            ShowDemoPage(before);
        // Set after the first page, so only the asked page sees the dealer flag.
        gDealerDataLoaded = dealer;
        // A variable rather than a literal, because ShowDemoPage may rewrite the key it is handed.
        // For 603 with a dealer, it comes back as "604".
        QString asked = key;
        ShowDemoPage(asked);
        QCOMPARE(tour()->Tag(), tag);
        QCOMPARE(tour()->Header->Text(), header);
        QCOMPARE(tour()->cmdQuit->isVisibleTo(tour()), quit);
        QCOMPARE(tour()->txtInfo->isVisibleTo(tour()), info);
        QCOMPARE(tour()->cmdGoNext->isVisibleTo(tour()), backNextShown);
        QCOMPARE(tour()->cmdGoBack->isVisibleTo(tour()), backNextShown);
        QCOMPARE(tour()->cmdGoNext->isEnabled(), backNextEnabled);
        QCOMPARE(tour()->txtTag->text(), tag);
        if (key == "603" && dealer)
            QCOMPARE(asked, QString("604"));
        if (header == "(none)") {
            QCOMPARE(tour()->rtf->Text(), QString("(none)"));
            QCOMPARE(tour()->nextTag(), QString("(none)"));
        }
    }

    // A page shown while its file is replaced again and again, as an editor
    // saving it does, comes wholly from one version of the file.
    void aPageComesFromOneVersionOfItsFile()
    {
        const QString file = demoPageFile();
        // Each version tags every value with its letter: title "Title A", a body of 3000 A's, and
        // Next and Back tags "A/next" and "A/back". A page read from a mix of two files shows
        // mismatched letters.
        auto version = [](char v) {
            return QByteArray("[127]\r\nHeader=Title ") + v + "\r\nRTF={\\rtf1\\ansi Text " + v + " "
                   + QByteArray(3000, v) + ".\\par}\r\nNextRTF=" + v + "/next\r\nPrevRTF=" + v + "/back\r\n";
        };
        const QByteArray versions[2] = {version('A'), version('B')};
        writePages(versions[0]);
        // The temporary file sits beside the target, so rename replaces the target in one step on
        // the same file system.
        const QByteArray target = QFile::encodeName(file), temporary = target + ".new";
        // Plain system calls only in the child.
        testsupport::BackgroundChild editor([&] {
            for (int i = 0;; ++i) {
                const QByteArray &bytes = versions[i % 2];
                const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
                    _exit(1);
                ::close(fd);
                ::rename(temporary.constData(), target.constData());
                // A short pause between replacements so the parent's reads fall among them.
                usleep(200);
            }
        });

        tour()->showInFront();
        QSet<QString> seen;
        for (int shown = 0; shown < 400; ++shown) {
            ShowDemoPage(QString("127"));
            // The version letter is the second space-separated word of the title.
            const QString v = tour()->Header->Text().section(' ', 1);
            QVERIFY2(v == "A" || v == "B", qPrintable(tour()->Header->Text()));
            QVERIFY2(tour()->rtf->Text().startsWith("Text " + v), qPrintable(v + ": " + tour()->rtf->Text().left(8)));
            QCOMPARE(tour()->txtNext->text(), v + "/next");
            QCOMPARE(tour()->txtPrev->text(), v + "/back");
            seen << v;
        }
        // Seeing both letters shows the reads really happened while the file was being replaced.
        QCOMPARE(seen.size(), 2);
    }

    void closeBoxUnloadsAndTheNextReferenceStartsAfresh()
    {
        tour()->showInFront();
        // The first click into the text asks for page "102", as checked at the end of this test.
        tour()->rtf_Click();
        ShowDemoPage(QString("127"));
        tour()->move(300, 200);
        const QPoint place = tour()->pos();
        QVERIFY(tour()->close());
        QVERIFY(!LoadedInstance<frmDemo>());
        // Lets the deferred deletion of the unloaded window run before tour() makes a new one.
        settle();
        // Created again hidden, on no page, and the first click counts again.
        QVERIFY(!tour()->isVisible());
        QCOMPARE(tour()->Tag(), QString("0"));
        ShowDemoPage(QString("101"));
        // A request to the new, hidden window leaves it on no page.
        QCOMPARE(tour()->Tag(), QString("0"));
        // Brought back (the Command Center's activation does so): at its
        // place, on the page it showed when it was closed.
        tour()->showInFront();
        QCOMPARE(tour()->pos(), place);
        QCOMPARE(tour()->Tag(), QString("127"));
        QCOMPARE(tour()->Header->Text(), QString("Step 17"));
        QCOMPARE(tour()->nextTag(), QString("219/mm/mnuTools/properties"));
        pages.clear();
        // The recreated window counts a first click again and asks for "102" once more.
        tour()->rtf_Click();
        QCOMPARE(pages, QStringList{"102"});
    }

    // A tour window closed with its close box and brought back is whole:
    // its page, the dealer text the welcome screen read, and on the exit
    // page Quit, so that the program can still be ended from its windows.
    void comesBackWholeAfterItsCloseBox_data()
    {
        QTest::addColumn<QString>("closedOn");
        QTest::newRow("exit page") << "603";
        QTest::newRow("ordinary page") << "127";
    }
    void comesBackWholeAfterItsCloseBox()
    {
        QFETCH(QString, closedOn);
        {
            // The dealer file is written in the scrambled form that LoadDealerData reads.
            QFile f(dealerDataFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ScrambleDealerText("Green Dealer Ltd\r\n"));
        }
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        tour()->showInFront();
        ShowDemoPage(QString("101"));
        // Fills txtInfo with the dealer text that the exit page shows later.
        LoadDealerData();
        const QString dealer = tour()->txtInfo->toPlainText();
        QVERIFY(dealer.contains("Green Dealer Ltd"));
        // On the exit row, closing the main window is refused and brings the tour to its exit page
        // instead. The dealer data is loaded, so that page is 604.
        if (closedOn == "603")
            QVERIFY(!main->close());
        else
            ShowDemoPage(closedOn);
        QVERIFY(tour()->close());
        settle();
        // Brought back by what the tour follows (the Command Center's
        // activation), then a document asks for its page.
        tour()->showInFront();
        // After the exit page, this request must change nothing. On the ordinary row it must show
        // 219.
        ShowDemoPage(QString("219"));
        // QCOMPARE and QVERIFY inside the lambda return from the lambda only, hence the check of
        // currentTestFailed before going on.
        auto exitPageIsWhole = [&] {
            QCOMPARE(tour()->Tag(), QString("604"));
            QCOMPARE(tour()->Header->Text(), QString("Goodbye, dealer"));
            QVERIFY(tour()->cmdQuit->isVisibleTo(tour()));
            QVERIFY(tour()->txtInfo->isVisibleTo(tour()));
            QCOMPARE(tour()->txtInfo->toPlainText(), dealer);
            QVERIFY(!tour()->cmdGoNext->isVisibleTo(tour()));
        };
        if (closedOn == "603")
            exitPageIsWhole();
        else
            QCOMPARE(tour()->Tag(), QString("219"));
        // Closing the main window still offers Quit.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!main->close());
        exitPageIsWhole();
    }

    void requestsWithoutATourWindowCreateNoWindow()
    {
        // As at the program's end, after Quit unloaded the tour window: the
        // windows that close still ask for their pages.
        tour()->showInFront();
        // Unloaded as Quit leaves it. settle then deletes the window.
        tour()->Unload();
        settle();
        // The request is still logged, but no tour window is loaded for it.
        ShowDemoPage(QString("127"));
        QCOMPARE(pages, QStringList{"127"});
        QVERIFY(!LoadedInstance<frmDemo>());
        // Nor does a step load the main window it means to click on.
        tour()->showInFront();
        tour()->setNextTag("219/mm/mnuTools/properties");
        // An "mm" step on a tour with no main window loaded must not create one to click on.
        tour()->cmdGoNext_Click();
        QVERIFY(!LoadedInstance<mdiMain>());
    }

    void closeBoxOnlyAndNoIcon()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        tour()->showInFront();
        const Qt::WindowFlags flags = tour()->windowFlags();
        // Only the close button is asked for: neither minimise nor maximise is present.
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Window managers that offer minimise on every utility window (and
        // minimise the main window with it) offer none on a tool bar.
        QVERIFY(tour()->windowHandle());
        // The window type set on the native window is checked through the xcb platform's property.
        QCOMPARE(tour()->windowHandle()->property("_q_xcb_wm_window_type").toInt(), 0x8);
        // Not the program's icon: an empty one.
        QVERIFY(tour()->windowIcon().cacheKey() != main->windowIcon().cacheKey());
        // The icon is drawn at 16×16 in ARGB32 so every pixel's alpha can be read. An alpha of
        // zero everywhere means the icon is fully transparent.
        const QImage icon = tour()->windowIcon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                QCOMPARE(qAlpha(icon.pixel(x, y)), 0);
    }

    // The tour window's type needs a native window made for it alone. Owned
    // by the main window, it leaves the main window's own children (menu bar,
    // document area) drawn in the main window's native window.
    void mainWindowChildrenGetNoNativeWindows()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        tour()->showInFront();
        // The tour window is a separate top-level window whose parent is the main window.
        QCOMPARE(tour()->parentWidget(), main);
        // Direct children only. The loop below skips children that are windows, such as the tour
        // itself, since those are meant to have their own native window.
        const QList<QWidget *> children = main->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QVERIFY(main->menuBar() && children.contains(main->menuBar()));
        for (QWidget *child : children)
            if (!child->isWindow())
                QVERIFY2(!child->testAttribute(Qt::WA_NativeWindow) && !child->internalWinId(),
                         child->metaObject()->className());
    }

    // Tab leaves the page texts and walks title, body, Back and Next, round.
    void tabReachesEveryButtonInOrder()
    {
        tour()->showInFront();
        tour()->activateWindow();
        // Activation is asynchronous, so the check waits until the window is active.
        QTRY_VERIFY(tour()->isActiveWindow());
        tour()->Header->setTextPlain("Title");
        tour()->Header->setFocus();
        QStringList visited;
        // Four Tabs from the title go through the body, Back and Next and back to the title.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"rtf", "cmdGoBack", "cmdGoNext", "Header"}));
        // The title text is unchanged, so Tab moved focus rather than typing into it.
        QCOMPARE(tour()->Header->Text(), QString("Title"));
        // Shift+Tab goes back the same way.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), tour()->cmdGoNext);
        // The exit page's Quit comes after the body.
        tour()->cmdQuit->show();
        tour()->rtf->setFocus();
        QTest::keyClick(tour()->rtf, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tour()->cmdQuit);
    }

    void hiddenWindowOrTourOffChangesNothing()
    {
        // The window is still hidden, so the request leaves tag "0".
        ShowDemoPage(QString("101"));
        QVERIFY(!tour()->isVisible());
        QCOMPARE(tour()->Tag(), QString("0"));
        tour()->showInFront();
        // With the tour switched off, even a visible window keeps its page.
        gTourOff = true;
        ShowDemoPage(QString("101"));
        QCOMPARE(tour()->Tag(), QString("0"));
    }

    // The page title is in the controls' face, as the window's other
    // controls are, not in the desktop's wider stand-in for the designed one.
    void titleIsInTheControlsFace()
    {
        // QFontInfo resolves the fonts actually used, so the families are compared after any font
        // substitution.
        const QFontInfo title(tour()->Header->font());
        const QFontInfo controls(sansSerifFont(9.75, true));
        QCOMPARE(title.family(), controls.family());
        QVERIFY(title.bold());
        QCOMPARE(title.pointSizeF(), controls.pointSizeF());
    }

    void longValuesAreCut()
    {
        // The body is 7 characters of "{\rtf1 ", then 8992 b's, then "}", which makes 9000 bytes.
        const QByteArray body = "{\\rtf1 " + QByteArray(9000 - 8, 'b') + "}";
        writePages("[101]\r\nHeader=" + QByteArray(1500, 'h') + "\r\nRTF=" + body + "\r\n");
        tour()->showInFront();
        ShowDemoPage(QString("101"));
        // A 1500-character title is cut to 1022 characters.
        QCOMPARE(tour()->Header->Text().size(), 1022);
        // The cut body loses its closing brace; the text reads as far as it goes.
        QCOMPARE(tour()->rtf->Text().size(), 8190 - 7);
    }

    // A step tag is slash-separated: the page key first, then an action word and its arguments.
    // Next acts on the Next tag and Back on the Back tag.
    void stepActions_data()
    {
        QTest::addColumn<bool>("next");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("activeWindow"); // "" none, else a stand-in as activeBarWindow() names it
        QTest::addColumn<QStringList>("pagesAsked");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("opened"); // key of the document window afterwards, "" none
        // "cf" opens the document titled "Emergency Preparedness and Response" in the EM set, and
        // the active child afterwards carries that tag. Only page 127 is asked for.
        QTest::newRow("cf opens, the step's page comes last")
            << true << "127/cf/EM/Emergency Preparedness and Response/219"
            << "" << QStringList{"127"} << QStringList{}
            << "[Environmental Manual] - Emergency Preparedness and Response";
        QTest::newRow("Back cf MP opens nothing") << false << "101/cf/MP/Emergency Planning/311"
                                                  << "" << QStringList{"101"} << QStringList{} << "";
        // The main-menu tool asks for page 204 when clicked, and then the step asks for its own
        // page, 219.
        QTest::newRow("mm clicks the main menu tool") << true << "219/mm/mnuTools/properties"
                                                      << "" << QStringList{"204", "219"} << QStringList{} << "";
        QTest::newRow("Back has no mm") << false << "219/mm/mnuTools/properties"
                                        << "" << QStringList{"219"} << QStringList{} << "";
        // The link bar's prtPartial asks for 205, then the step asks for 127, so the step's page
        // is the one shown last.
        QTest::newRow("ml clicks the link bar, its page loses")
            << true << "127/ml/subPrint/prtPartial"
            << "manual" << QStringList{"205", "127"} << QStringList{"links:prtPartial"} << "";
        QTest::newRow("mn on Back too") << false << "127/mn/subPrint/prtPartial"
                                        << "manual" << QStringList{"205", "127"} << QStringList{"nav:prtPartial"} << "";
        // Close asks for 401 and unloads the action tools window, but page 101 is still asked for
        // afterwards.
        QTest::newRow("ml closing its own window")
            << true << "101/ml/subPrint/Close"
            << "action tools" << QStringList{"401", "101"} << QStringList{"links:Close"} << "";
        QTest::newRow("pp on the preview")
            << true << "127/pp/subPrint/prtPartial"
            << "preview" << QStringList{"205", "127"} << QStringList{"preview:prtPartial"} << "";
        QTest::newRow("(none) does nothing") << true << "(none)"
                                             << "" << QStringList{} << QStringList{} << "";
        // Steps that cannot be performed act on nothing and still show their page.
        QTest::newRow("unknown word") << true << "127/zz/a/b"
                                      << "manual" << QStringList{"127"} << QStringList{} << "";
        QTest::newRow("one field") << true << "127"
                                   << "" << QStringList{"127"} << QStringList{} << "";
        QTest::newRow("empty tag") << true << ""
                                   << "" << QStringList{} << QStringList{} << "";
        QTest::newRow("cf short of fields") << true << "127/cf/EM/Title"
                                            << "" << QStringList{"127"} << QStringList{} << "";
        QTest::newRow("cf unknown set") << true << "127/cf/XX/Title/219"
                                        << "" << QStringList{"127"} << QStringList{} << "";
        QTest::newRow("cc tab outside 1-5") << true << "109/cc/9"
                                            << "" << QStringList{"109"} << QStringList{} << "";
        QTest::newRow("cc without a Command Center") << true << "109/cc/2"
                                                     << "" << QStringList{"109"} << QStringList{} << "";
        QTest::newRow("mm unknown tool") << true << "127/mm/mnuTools/nosuch"
                                         << "" << QStringList{"127"} << QStringList{} << "";
        QTest::newRow("ml unknown band") << true << "127/ml/nosuch/prtPartial"
                                         << "manual" << QStringList{"127"} << QStringList{} << "";
        QTest::newRow("ml without an active window") << true << "127/ml/subPrint/prtPartial"
                                                     << "" << QStringList{"127"} << QStringList{} << "";
        QTest::newRow("ml on a window that is no document") << true << "127/ml/subPrint/prtPartial"
                                                            << "other" << QStringList{"127"} << QStringList{} << "";
        QTest::newRow("pp on a document window") << true << "127/pp/subPrint/prtPartial"
                                                 << "manual" << QStringList{"127"} << QStringList{} << "";
        QTest::newRow("rc without the handler") << true << "106/rc"
                                                << "manual" << QStringList{"106"} << QStringList{} << "";
        QTest::newRow("po without the dialog") << true << "1/po"
                                               << "" << QStringList{"1"} << QStringList{} << "";
    }
    void stepActions()
    {
        QFETCH(bool, next);
        QFETCH(QString, tag);
        QFETCH(QString, activeWindow);
        QFETCH(QStringList, pagesAsked);
        QFETCH(QStringList, clicks);
        QFETCH(QString, opened);
        // A window unloaded by the step is deleted only at the next settle().
        DefaultInstance<mdiMain>()->Show();
        BarRecorder *w = activeWindow.isEmpty() ? nullptr : activeBarWindow(activeWindow);
        frmDemo *t = tour();
        t->showInFront();
        // Only the tag of the button about to be clicked is set.
        next ? t->setNextTag(tag) : t->setBackTag(tag);
        // Cleared after setup, so only the step's own requests are compared.
        pages.clear();
        next ? t->cmdGoNext_Click() : t->cmdGoBack_Click();
        QCOMPARE(pages, pagesAsked);
        if (w)
            QCOMPARE(w->clicks, clicks);
        // An "opened" key is checked against the main window's active child after the step.
        if (!opened.isEmpty()) {
            mdiMain *main = DefaultInstance<mdiMain>();
            QVERIFY(main->activeChild());
            QCOMPARE(main->activeChild()->Tag(), opened);
        }
        settle();
    }

    void nextClosesAPreviewLeftByTheHiddenPrint()
    {
        // This preview is left open, as a print run leaves one.
        BarRecorder *preview = activeBarWindow("preview");
        tour()->showInFront();
        // With the tour off, the preview goes before the step: a "pp" step
        // then finds no preview to act on.
        tour()->setNextTag("127/pp/subPrint/prtPartial");
        gTourOff = true;
        // With the tour off, Next closes the preview before the step runs. The "pp" step then
        // clicks nothing, yet page 127 is still asked for.
        tour()->cmdGoNext_Click();
        QVERIFY(!LoadedInstance<BarPreview>());
        QVERIFY(preview->clicks.isEmpty());
        // Next switches the tour back on.
        QVERIFY(!gTourOff);
        QCOMPARE(pages, QStringList{"127"});
        // With the tour on, the preview stays and the step acts on it.
        BarRecorder *second = activeBarWindow("preview");
        pages.clear();
        tour()->setNextTag("127/pp/subPrint/prtPartial");
        tour()->cmdGoNext_Click();
        QVERIFY(LoadedInstance<BarPreview>());
        QCOMPARE(second->clicks, QStringList{"preview:prtPartial"});
    }

    void nextClickPrintsOnlyFromGuideOrManual()
    {
        BarRecorder *procedures = activeBarWindow("procedures");
        // An "ml" step through NextClick leaves the procedures window unclicked.
        tour()->NextClick("ml/subPrint/prtPartial");
        QVERIFY(procedures->clicks.isEmpty());
        BarRecorder *manual = activeBarWindow("manual");
        tour()->NextClick("ml/subPrint/prtPartial");
        QCOMPARE(manual->clicks, QStringList{"links:prtPartial"});
        // An empty step clicks nothing, so the manual's click count stays at one.
        tour()->NextClick("");
        QCOMPARE(manual->clicks.size(), 1);
    }

    void onlyTheFirstClickIntoTheTextAsksForAPage()
    {
        tour()->showInFront();
        tour()->rtf_Click();
        ShowDemoPage(QString("127"));
        tour()->rtf_Click();
        // "102" comes from the first click and "127" from ShowDemoPage. The second click adds
        // nothing.
        QCOMPARE(pages, (QStringList{"102", "127"}));
    }

    void saveStoresTitleAndBodyOnOneLine()
    {
        tour()->showInFront();
        ShowDemoPage(QString("127"));
        // Line breaks in the title are saved as spaces: "Step 17\nrevised" is read back as "Step
        // 17 revised".
        tour()->Header->setTextPlain("Step 17\nrevised");
        tour()->rtf->setTextPlain("First line\nsecond line");
        tour()->cmdSave_Click();
        QVERIFY(boxes.isEmpty());
        const QString file = demoPageFile();
        QCOMPARE(GetPrivateProfileString("127", "Header", "(none)", 1022, file), QString("Step 17 revised"));
        const QString body = GetPrivateProfileString("127", "RTF", "(none)", 8190, file);
        // The body is saved as RTF on a single line of the page file.
        QVERIFY(!body.contains('\n') && !body.contains('\r'));
        QVERIFY(body.startsWith("{\\rtf1"));
        // Saving leaves the page's Next tag as it was.
        QCOMPARE(GetPrivateProfileString("127", "NextRTF", "(none)", 1022, file),
                 QString("219/mm/mnuTools/properties"));
        // Read back, the page shows what was saved.
        ShowDemoPage(QString("101"));
        // Moving to 101 and back rereads page 127 from the file.
        ShowDemoPage(QString("127"));
        QCOMPARE(tour()->rtf->Text(), QString("First line\nsecond line"));
    }

    void saveRefusesWhatCouldNotBeReadBackAndReportsFailures()
    {
        tour()->showInFront();
        ShowDemoPage(QString("127"));
        const QByteArray before = [] {
            QFile f(demoPageFile());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // 9000 characters would not fit the 8190-character read limit. The save is refused with
        // one message box, and the file stays byte for byte the same.
        tour()->rtf->setTextPlain(QString(9000, 'x'));
        QVERIFY(!SaveDemoPage("127"));
        QCOMPARE(boxes.size(), 1);
        QFile f(demoPageFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);

        tour()->rtf->setTextPlain("short");
        // A folder that doesn't exist makes the save fail, and a second message box reports it.
        setProgramFolder(dir.path() + "/no/such/folder");
        QVERIFY(!SaveDemoPage("127"));
        QCOMPARE(boxes.size(), 2);
    }

    void saveFailureNamesItsCause()
    {
        tour()->showInFront();
        ShowDemoPage(QString("127"));
        // The arrow character makes the save fail. The message names it and its code point after
        // the file's path.
        tour()->Header->setTextPlain(QStringLiteral("Step 17 \u2192 revised"));
        QVERIFY(!SaveDemoPage("127"));
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.at(0).text.contains(QStringLiteral("\"\u2192\" (U+2192)")), qPrintable(boxes.at(0).text));
        QVERIFY(boxes.at(0).text.startsWith("The page could not be saved to " + demoPageFile() + ". "));
    }

    // Keep last: after the program's exit, no event loop of this process runs again.
    void quitEndsTheProgramWithoutClosingTheMainWindow()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        tour()->showInFront();
        ShowDemoPage(QString("603"));
        pages.clear();
        QEventLoop loop;
        // The click is queued to run inside the local loop. The second timer ends the loop with 1
        // after five seconds.
        QTimer::singleShot(0, tour()->cmdQuit, &QPushButton::click);
        QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
        // 0 means the loop was ended by the program quitting, not by the five-second timer.
        QCOMPARE(loop.exec(), 0);
        QVERIFY(!LoadedInstance<frmDemo>());
        // Quit unloads the tour window but leaves the main window loaded, and it asks for no page.
        QVERIFY(main->isLoaded());
        QVERIFY(pages.isEmpty());
    }
};

// Slots run in declaration order, so the quit test, which ends the program, runs last.
QTEST_MAIN(TestTourWindow)
#include "tst_tourwindow.moc"
