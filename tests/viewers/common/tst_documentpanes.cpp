// The document windows' skeleton: which parts each configuration builds and
// where they stand for a client size, and the one failure protocol for a
// window that cannot be built (a document window opened from a click, the
// preview, the main window): a message, the window discarded, the program
// running.
#include "../../support/WindowTestSupport.h"

#include "core/RecordLayout.h"
#include "core/WindowRegistry.h"
#include "frame/OpenDocuments.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/VelRich.h"
#include "platform/widgets/CaptionedPanel.h"
#include "platform/widgets/ScrollContainer.h"
#include "print/frmPrint.h"
#include "viewers/common/DocumentFieldRow.h"
#include "viewers/common/DocumentHeader.h"
#include "viewers/common/DocumentRequests.h"
#include "viewers/common/DocumentWindow.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

using namespace platform;

namespace {
// The bands every window with bars relies on, and nothing else.
const char kNav[] = R"({"bands": [{"name": "Nav", "kind": "toolbar", "tools": [
    {"id": 1, "name": "One", "caption": "One", "code": 1}]}, {"name": "Blank", "kind": "menubar", "tools": []}]})";
// The link band, named mnuRelated, holds five tools; only Mode and Close carry a code, 201 and
// 207.
const char kLinks[] = R"({"bands": [{"name": "mnuRelated", "kind": "toolbar", "tools": [
    {"id": 1, "name": "RelatedTopics", "caption": "Related"}, {"id": 2, "name": "Print", "caption": "Print"},
    {"id": 3, "name": "Mode", "caption": " Go to Own ", "code": 201}, {"id": 4, "name": "Save", "caption": "Save"},
    {"id": 5, "name": "Close", "caption": "Close", "code": 207}]}]})";
// Its only band has another name, so a window that looks for the link band finds none; the "link
// band missing" row loads this file.
const char kNoLinkBand[] = R"({"bands": [{"name": "Other", "kind": "toolbar", "tools": []}]})";

// A DocumentWindow of the Records set whose parts come wholly from the configuration given, so
// this one class stands in each test for every kind of window.
class ConfiguredWindow : public DocumentWindow
{
public:
    explicit ConfiguredWindow(DocumentPanesConfig c) : DocumentWindow(DocumentSet::Records, std::move(c)) {}
};

// Writes text to a file called name inside dir and returns its path; the path comes back even if
// the file could not be opened, leaving no file there.
QString writeFile(const QTemporaryDir &dir, const QString &name, const char *text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    return path;
}
} // namespace

// The recorder is started in init and stopped in cleanup, so rec.boxes holds only the messages
// raised during the current test.
class tst_documentpanes : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    // Holds the three bar definition files for the whole run; initTestCase writes them once.
    QTemporaryDir dir;
    QString nav, links, noLinkBand;

    // The configuration of one kind of window, by the parts it has.
    DocumentPanesConfig config(const QString &kind) const
    {
        // Every kind starts from the same bar files and reset date; manual and procedures keep
        // every other default, and procedures changes only its design client, to 9135 x 5850
        // twips.
        DocumentPanesConfig c;
        c.navDefinition = nav;
        c.linksDefinition = links;
        c.resetDate = QStringLiteral("99/3/31");
        if (kind == u"manual" || kind == u"procedures") {
            if (kind == u"procedures")
                c.design.client = QRectF(0, 0, 9135, 5850);
            return c;
        }
        // Every other kind is unversioned, with plain text and the link strip docked; the branches
        // below remove parts or add them.
        c.versioned = false;
        c.text = TextViewKind::Plain;
        c.linkStrip = LinkStrip::Docked;
        // Action tools keep a page strip but an empty one; the data rows expect no page bar
        // (mnuNav) for it.
        if (kind == u"actiontools")
            c.pageStrip = PageStrip::Empty;
        // Records has no header, no page strip and no text, which leaves the link bar as the only
        // part the rows expect.
        if (kind == u"records") {
            c.header = false;
            c.pageStrip = PageStrip::None;
            c.text = TextViewKind::None;
        }
        // The page bar docked at the top, and the scrolling picture
        // container filling the client.
        if (kind == u"pictures") {
            c.header = false;
            c.pageStrip = PageStrip::Docked;
            c.text = TextViewKind::None;
            c.pictures = true;
            // The pictures window lays out with the records window's layout function.
            c.layout = layoutRecordsWindow;
        }
        return c;
    }

private slots:
    // The failure rows and config() hand these paths to windows, so they must exist before any
    // test runs.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        nav = writeFile(dir, QStringLiteral("nav.json"), kNav);
        links = writeFile(dir, QStringLiteral("links.json"), kLinks);
        noLinkBand = writeFile(dir, QStringLiteral("nolinks.json"), kNoLinkBand);
    }
    void init() { rec.start(); }
    void cleanup()
    {
        // The failure tests overwrite these static definitions; restoring them before the recorder
        // stops gives the next test the real menus.
        mdiMain::BarDefinition = QStringLiteral(":/content/menu/mnuMain.json");
        frmPrint::BarDefinition = QStringLiteral(":/content/menu/mnuPrintPreview.json");
        rec.stop();
    }

    // One row per kind of window; each column tells whether the configuration is expected to build
    // that part.
    void partsByConfiguration_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("header");
        QTest::addColumn<bool>("pageBar");
        QTest::addColumn<bool>("pageStrip");
        QTest::addColumn<int>("text"); // 0 none, 1 editing, 2 plain
        QTest::addColumn<bool>("versioned");
        QTest::addColumn<bool>("docked");
        // Manual and procedures build every part, but their link strip is placed inside the client
        // instead of being docked.
        QTest::newRow("manual") << "manual" << true << true << true << 1 << true << false;
        QTest::newRow("procedures") << "procedures" << true << true << true << 1 << true << false;
        QTest::newRow("guide") << "guide" << true << true << true << 2 << false << true;
        QTest::newRow("action tools") << "actiontools" << true << false << true << 2 << false << true;
        QTest::newRow("records") << "records" << false << false << false << 0 << false << true;
        QTest::newRow("pictures") << "pictures" << false << true << false << 0 << false << true;
    }
    void partsByConfiguration()
    {
        QFETCH(QString, kind);
        QFETCH(bool, header);
        QFETCH(bool, pageBar);
        QFETCH(bool, pageStrip);
        QFETCH(int, text);
        QFETCH(bool, versioned);
        QFETCH(bool, docked);

        // The first layout takes the main window's published client size.
        gClientWidth = 9000;
        gClientHeight = 6000;
        auto *w = new ConfiguredWindow(config(kind));
        QVERIFY(w->Load());
        // pageBar is checked against mnuNav and pageStrip against ssMnu; text 1 means the editing
        // box rtfData and text 2 a RichTextBox as textView; only a versioned window gets the
        // model, the bottom panel and the version switch; every kind gets the link bar.
        DocumentPanes *p = w->panes;
        QCOMPARE(p->header != nullptr, header);
        QCOMPARE(p->mnuNav != nullptr, pageBar);
        QCOMPARE(p->ssMnu != nullptr, pageStrip);
        QCOMPARE(p->rtfData != nullptr, text == 1);
        QCOMPARE(qobject_cast<RichTextBox *>(p->textView) != nullptr, text == 2);
        QCOMPARE(p->model != nullptr, versioned);
        QCOMPARE(p->pnlBottom != nullptr, versioned);
        QCOMPARE(bool(p->versionSwitch), versioned);
        QVERIFY(p->mnuLinks);

        // Before the first layout every part stands at its design place.
        const DocumentDesign &d = p->config().design;
        // The window's size is the design client converted from twips; for procedures that is 9135
        // x 5850 twips.
        QCOMPARE(w->size(), twipsRect(d.client).size());
        if (p->textView)
            QCOMPARE(p->textView->geometry(), twipsRect(d.text));
        if (header)
            QCOMPARE(p->header->logoRect(), twipsRect(d.logo));

        // Form_Resize lays out against the published 9000 x 6000 twips, so the expected client is
        // that size converted to pixels.
        w->Form_Resize();
        const QRect client(0, 0, twipsToPixels(9000), twipsToPixels(6000));
        auto *bar = qobject_cast<QToolBar *>(p->ssMnuLinks);
        // Docked, the link bar is a QToolBar in the window's bottom tool bar area; otherwise it is
        // a child widget of the client.
        if (docked) {
            QVERIFY(bar);
            QCOMPARE(w->toolBarArea(bar), Qt::BottomToolBarArea);
        } else {
            // Placed at the client's bottom, across its width.
            QCOMPARE(p->ssMnuLinks->parentWidget(), p->client);
            // QRect::bottom() is the last pixel row, so bottom()+1 is the row just past the part:
            // the strip ends at the client's height, the bottom panel ends where the strip begins,
            // and the text ends where the panel begins.
            QCOMPARE(p->ssMnuLinks->geometry().bottom() + 1, client.height());
            QCOMPARE(p->ssMnuLinks->width(), client.width());
            QCOMPARE(p->pnlBottom->geometry().bottom() + 1, p->ssMnuLinks->y());
            QCOMPARE(p->textView->geometry().bottom() + 1, p->pnlBottom->y());
        }
        if (p->textView)
            QCOMPARE(p->textView->width(), client.width());
        if (header)
            QCOMPARE(p->header->logoRect().right() + 1, client.width());
        if (pageStrip)
            QCOMPARE(p->ssMnu->width(), client.width());
        // Only the pictures window has the scroll container, and it fills the whole client.
        QCOMPARE(p->ssScroll != nullptr, kind == u"pictures");
        if (p->ssScroll)
            QCOMPARE(p->ssScroll->geometry(), client);
        // A page bar without a page strip (the pictures row) puts the page band in the window's
        // top tool bar area.
        if (pageBar && !pageStrip) {
            auto *navBar = p->mnuNav->toolBarWidget(QLatin1String(kPageBand));
            QCOMPARE(w->toolBarArea(navBar), Qt::TopToolBarArea);
        }
    }

    // The advice pane: built hidden where configured, shown and hidden as
    // a whole, placed by the layout; none where not configured. The text
    // box's pointer follows the configured rule.
    void advicePaneAndTextPointer()
    {
        gClientWidth = 9000;
        gClientHeight = 6000;
        // A guide without advicePane builds none of the pane's three parts and reports the pane as
        // hidden.
        auto *plain = new ConfiguredWindow(config(QStringLiteral("guide")));
        QVERIFY(plain->Load());
        QVERIFY(!plain->panes->ssPanel && !plain->panes->rtfTips && !plain->panes->cmdTipsClose);
        QVERIFY(!plain->panes->adviceVisible());

        DocumentPanesConfig c = config(QStringLiteral("guide"));
        c.advicePane = true;
        // The rule gives 14 only on page One with x under 300; everywhere else it gives 1.
        c.textPointer = [](const QString &page, double x) { return page == u"One" && x < 300 ? 14 : 1; };
        auto *w = new ConfiguredWindow(c);
        QVERIFY(w->Load());
        DocumentPanes *p = w->panes;
        QVERIFY(p->ssPanel && p->rtfTips && p->cmdTipsClose);
        QCOMPARE(p->cmdTipsClose->parentWidget(), p->ssPanel);
        QVERIFY(p->rtfTips->isHidden() && p->ssPanel->isHidden() && p->cmdTipsClose->isHidden());
        // While hidden, the advice text still stands at its design place.
        QCOMPARE(p->rtfTips->geometry(), twipsRect(c.design.adviceText));
        p->setAdviceVisible(true);
        QVERIFY(p->adviceVisible());
        QVERIFY(!p->rtfTips->isHidden() && !p->ssPanel->isHidden() && !p->cmdTipsClose->isHidden());
        p->setAdviceVisible(false);
        QVERIFY(!p->adviceVisible());

        auto *box = qobject_cast<RichTextBox *>(p->textView);
        QVERIFY(box);
        // No page tool is checked yet, so the rule sees an empty page name and gives 1 even at x
        // 100.
        QCOMPARE(p->checkedPageName(), QString());
        emit box->MouseMove(0, 0, 100, 10);
        QCOMPARE(box->MousePointer(), 1);
        // Checking the page band's first tool makes One the checked page; after that x 100 gives
        // 14, shown as the what's-this cursor, and x 400 gives 1.
        p->checkPageTool(p->pageBand()->Tools(0));
        QCOMPARE(p->checkedPageName(), QStringLiteral("One"));
        emit box->MouseMove(0, 0, 100, 10);
        QCOMPARE(box->MousePointer(), 14);
        QCOMPARE(box->viewport()->cursor().shape(), Qt::WhatsThisCursor);
        emit box->MouseMove(0, 0, 400, 10);
        QCOMPARE(box->MousePointer(), 1);
    }

    // Thrown from a constructor, this ended the program from the event loop.
    void documentWindowThatCannotBeBuiltFailsItsLoad_data()
    {
        // Each row breaks one bar: either the page bar's file does not exist, or the link file has
        // no link band.
        QTest::addColumn<QString>("navDefinition");
        QTest::addColumn<QString>("linksDefinition");
        QTest::newRow("page bar missing") << ":/content/menu/no-such-bar.json"
                                          << "links";
        QTest::newRow("link band missing") << "nav"
                                           << "nolinks";
    }
    void documentWindowThatCannotBeBuiltFailsItsLoad()
    {
        QFETCH(QString, navDefinition);
        QFETCH(QString, linksDefinition);
        DocumentPanesConfig c = config(QStringLiteral("manual"));
        // The value nav is replaced by the written page bar file's path; the link column picks the
        // written links file for links and the file without a link band for anything else.
        c.navDefinition = navDefinition == u"nav" ? nav : navDefinition;
        c.linksDefinition = linksDefinition == u"links" ? links : noLinkBand;
        // The lambda keeps its own copy of c, so the broken configuration is still there when the
        // set opens later.
        registerDocumentWindow(DocumentSet::Records, [c] { return new ConfiguredWindow(c); });

        bool opened = false;
        // OpenRecords runs from a zero-delay timer, so the failure happens inside the event loop;
        // opened turns true only if OpenRecords returns, and QTRY_VERIFY waits for that.
        QTimer::singleShot(0, [&opened] {
            OpenRecords(QStringLiteral("Emergency Plan"), QStringLiteral("511"));
            opened = true;
        });
        QTRY_VERIFY(opened);
        // Lets queued events run so the message box is recorded before it is counted.
        settle();
        // Exactly one message, and it names a bar; no DocumentWindow is left loaded and the open
        // flag is cleared.
        QCOMPARE(rec.boxes.size(), 1);
        QVERIFY2(rec.boxes.first().text.contains(u"bar"), qPrintable(rec.boxes.first().text));
        QVERIFY(loadedWith<DocumentWindow>().isEmpty());
        QVERIFY(!gDocWindowOpen);
        // The program goes on: the set opens once its window can be built.
        registerDocumentWindow(DocumentSet::Records, [this] { return new ConfiguredWindow(config("records")); });
        OpenRecords(QStringLiteral("Emergency Plan"), QStringLiteral("511"));
        QCOMPARE(loadedWith<DocumentWindow>().size(), 1);
    }

    // The preview stopped the program (a fatal error) when its bar was missing.
    void previewThatCannotBeBuiltFailsItsLoad()
    {
        // The preview's bar file does not exist; cleanup restores it afterwards.
        frmPrint::BarDefinition = QStringLiteral(":/content/menu/no-such-bar.json");
        // Printing has to open the preview, which fails with one message about the preview bar; no
        // preview is left loaded, and exactly one main window stays loaded.
        requestPrint(DocumentSet::EnvironmentManual, 1, QStringLiteral("Section 4.4.7"), QStringLiteral("Heading"));
        settle();
        QCOMPARE(rec.boxes.size(), 1);
        QVERIFY(rec.boxes.first().text.contains(u"preview bar"));
        QVERIFY(loadedWith<frmPrint>().isEmpty());
        QVERIFY(loadedWith<mdiMain>().size() == 1);
    }

    // The main window showed the message and went on without its menu.
    void mainWindowThatCannotBeBuiltFailsItsLoad()
    {
        mdiMain::BarDefinition = QStringLiteral(":/content/menu/no-such-bar.json");
        // With the main bar missing, the default instance comes back without being loaded, and one
        // message names the main menu.
        mdiMain *main = DefaultInstance<mdiMain>();
        QVERIFY(!main->isLoaded());
        settle();
        QCOMPARE(rec.boxes.size(), 1);
        QVERIFY(rec.boxes.first().text.contains(u"main menu"));
        QVERIFY(loadedWith<mdiMain>().isEmpty());
        // Once the definition is restored, the next request for the default instance comes back
        // loaded.
        mdiMain::BarDefinition = QStringLiteral(":/content/menu/mnuMain.json");
        QVERIFY(DefaultInstance<mdiMain>()->isLoaded());
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn; the moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_documentpanes)
#include "tst_documentpanes.moc"
