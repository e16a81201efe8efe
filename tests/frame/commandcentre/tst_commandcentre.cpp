// The Command Center: its layout, tabs, diagram buttons, hover colours, close
// box and Window-menu entry.
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "frame/frmCommandCentre.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/widgets/CaptionedPanel.h"
#include "platform/widgets/GradientWidget.h"
#include "platform/widgets/HoverButton.h"
#include "platform/widgets/Pictures.h"
#include "platform/widgets/RibbonTabGroup.h"
#include "tour/frmDemo.h"
#include "viewers/common/DocumentWindow.h"

#include <QEnterEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QtTest>

#include "tests/support/WindowTestSupport.h"

using namespace platform;

namespace {
QMdiSubWindow *subOf(QWidget *w)
{
    // Null when the window is not inside an MDI sub-window, since qobject_cast yields null on a
    // mismatch.
    return qobject_cast<QMdiSubWindow *>(w->parentWidget());
}

// "set|caption|code" of every open document window, the set by its abbreviation.
QStringList openDocuments()
{
    QStringList out;
    // Each entry looks like "IG|Welcome to marlven|101", the form buttons_data expects.
    for (DocumentWindow *d : loadedWith<DocumentWindow>())
        out << QLatin1String(documentSetInfo(d->documentSet())->abbreviation) + '|' + d->Caption() + '|'
                   + d->documentCode();
    return out;
}

// The one main-menu band shown as a pop-up, if any.
QString visiblePopup()
{
    BarControl *bar = DefaultInstance<mdiMain>()->mnuMain;
    for (int i = 0; i < bar->BandCount(); ++i) {
        BarBand *band = bar->Bands(i);
        // Only pop-up bands count; the first one whose menu is visible is returned.
        if (band->kind() == BarBand::Popup)
            if (QMenu *menu = bar->menuWidget(band->Name()); menu && menu->isVisible())
                return band->Name();
    }
    return QString();
}

void hideMenus()
{
    // Called from cleanup so that a pop-up left open by one test cannot answer visiblePopup in the
    // next.
    BarControl *bar = DefaultInstance<mdiMain>()->mnuMain;
    for (int i = 0; i < bar->BandCount(); ++i)
        if (QMenu *menu = bar->menuWidget(bar->Bands(i)->Name()))
            menu->hide();
}

HubLayoutInput input(qint32 last, qint32 published, qint32 own, bool docOpen = false, bool minimised = false)
{
    // Heights are fixed at the design 7965 twips and the panel starts at the design rectangle;
    // rows vary only the widths and the two flags.
    HubLayoutInput in;
    in.lastWidth = last;
    in.publishedWidth = published;
    in.publishedHeight = 7965;
    in.ownWidth = own;
    in.ownHeight = 7965;
    in.docWindowOpen = docOpen;
    in.minimised = minimised;
    in.panel = kHubDesignPanel;
    return in;
}
} // namespace

Q_DECLARE_METATYPE(HubLayoutInput)
Q_DECLARE_METATYPE(std::optional<HubRect>)

class TestCommandCentre : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    // Page requests recorded by the recorder, under a shorter name.
    QStringList &pages = rec.pages;

    // The main window shown with the Command Center in it, as after start-up.
    frmCommandCentre *showHub()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        frmCommandCentre *hub = DefaultInstance<frmCommandCentre>();
        main->activateWindow();
        settle();
        // Requests made during start-up are dropped, so each test sees only those its own steps
        // cause.
        pages.clear();
        return hub;
    }

    // Exactly one tab down, its panel the only one shown, its caption bold;
    // every panel on the same rectangle.
    static void checkInvariants(frmCommandCentre *hub, int down)
    {
        // Tabs and panels are indexed 1 to 5.
        for (int i = 1; i <= 5; ++i) {
            QCOMPARE(hub->SSRibbon1[i]->Value(), i == down);
            QCOMPARE(hub->SSRibbon1[i]->font().bold(), i == down);
            QCOMPARE(hub->pnlDiag[i]->isVisibleTo(hub), i == down);
            QCOMPARE(hub->pnlDiag[i]->geometry(), hub->pnlDiag[1]->geometry());
        }
    }

private slots:
    void init() { rec.start(); }
    void cleanup()
    {
        hideMenus();
        rec.stop();
    }

    void layout_data()
    {
        QTest::addColumn<HubLayoutInput>("in");
        QTest::addColumn<bool>("laidOut");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("docWindowOpenAfter");
        QTest::addColumn<double>("tab1Left");
        QTest::addColumn<std::optional<HubRect>>("panel");
        QTest::addColumn<QPointF>("frame1");

        // Margins of 240 twips and a top of 2040 for the 10050 x 7965 client: 10050 - 2 x 240 =
        // 9570 wide and 7965 - 2040 - 240 = 5685 high.
        const HubRect design{240, 2040, 9570, 5685};
        // The tab row is 4 x 1920 + 1425 = 9105 wide, so its left is (10050 - 9105) / 2 = 472.5;
        // frame 1 centres in the panel at ((9570 - 5295) / 2, (5685 - 1815) / 2) = (2137.5, 1935).
        QTest::newRow("first layout: the published client size")
            << input(0, 10050, 4000) << true << 10050 << false << 472.5 << std::optional(design)
            << QPointF(2137.5, 1935);
        // With lastWidth already set, the published width is ignored and the window's own width is
        // used.
        QTest::newRow("later layouts: the window's own size")
            << input(9000, 4000, 10050) << true << 10050 << false << 472.5 << std::optional(design)
            << QPointF(2137.5, 1935);
        // 8105 - 9105 = -1000: the row overhangs both edges by 500.
        QTest::newRow("narrower than the tab row")
            << input(0, 8105, 0) << true << 8105 << false << -500.0 << std::optional(HubRect{240, 2040, 7625, 5685})
            << QPointF((7625 - 5295) / 2.0, 1935);
        // Minimised: laidOut is false and the width stays the own 10050.
        QTest::newRow("minimised: size kept, nothing moves") << input(9000, 0, 10050, false, true) << false << 10050
                                                             << false << 0.0 << std::optional<HubRect>() << QPointF();
        // A document just opened: this layout is skipped and the flag comes back false.
        QTest::newRow("a document window just opened: skipped once, flag cleared")
            << input(9000, 0, 10050, true) << false << 10050 << false << 0.0 << std::optional<HubRect>() << QPointF();
        // 300 - 480 < 0: the panels cannot move; the frames centre in them as they are.
        QTest::newRow("narrower than the margins: panels stay")
            << input(9000, 0, 300) << true << 300 << false << (300 - 9105) / 2.0 << std::optional<HubRect>()
            << QPointF((6975 - 5295) / 2.0, (2775 - 1815) / 2.0);
        HubLayoutInput low = input(9000, 0, 10050);
        // Height 2000 is above even the 2040 top of the panels, so they stay, while the row is
        // still centred on the width.
        low.ownHeight = 2000;
        QTest::newRow("lower than the tab area: panels stay")
            << low << true << 10050 << false << 472.5 << std::optional<HubRect>()
            << QPointF((6975 - 5295) / 2.0, (2775 - 1815) / 2.0);
    }
    void layout()
    {
        QFETCH(HubLayoutInput, in);
        QFETCH(bool, laidOut);
        QFETCH(int, width);
        QFETCH(bool, docWindowOpenAfter);
        QFETCH(double, tab1Left);
        QFETCH(std::optional<HubRect>, panel);
        QFETCH(QPointF, frame1);
        const HubLayout out = layoutCommandCentre(in);
        QCOMPARE(out.laidOut, laidOut);
        QCOMPARE(out.width, width);
        QCOMPARE(out.docWindowOpen, docWindowOpenAfter);
        // A skipped layout is checked only for its flag, width and clearing of docWindowOpen.
        if (!laidOut)
            return;
        QCOMPARE(out.tabLeft[0], tab1Left);
        // Each tab starts 1920 twips right of the one before.
        for (int i = 1; i < 5; ++i)
            QCOMPARE(out.tabLeft[i], out.tabLeft[i - 1] + 1920);
        // The row is centred: as much room (or overhang) left as right.
        QCOMPARE(out.tabLeft[0], double(width) - (out.tabLeft[4] + 1425));
        QCOMPARE(out.gradient.has_value(), true);
        QCOMPARE(out.gradient->width, double(width));
        QCOMPARE(out.panel.has_value(), panel.has_value());
        if (panel)
            QCOMPARE(*out.panel, *panel);
        QCOMPARE(out.frame[0], frame1);
    }

    void layoutAtTheWindow()
    {
        frmCommandCentre *hub = showHub();
        CaptionedPanel *panel = hub->pnlDiag[1];
        // A document window was opened: the next layout changes nothing on
        // screen and only clears the flag.
        subOf(hub)->showNormal();
        const QRect before = panel->geometry();
        // The global flag that marks a document window just opened; the resize triggers a layout
        // that must consume it.
        gDocWindowOpen = true;
        subOf(hub)->resize(700, 560);
        QVERIFY(!gDocWindowOpen);
        QCOMPARE(panel->geometry(), before);
        // The next layout runs in full: margins of 240 twips (16 px), top at 2040 (136 px).
        subOf(hub)->resize(720, 580);
        // LastWidth is kept in twips, 15 per pixel.
        QCOMPARE(hub->LastWidth, hub->width() * 15);
        QCOMPARE(panel->geometry(), QRect(16, 136, hub->width() - 32, hub->height() - 136 - 16));
        QCOMPARE(hub->velGradient->geometry(), hub->rect());
        // The tab row is centred (to the pixel rounding).
        QVERIFY(qAbs(hub->SSRibbon1[1]->x() - (hub->width() - hub->SSRibbon1[5]->geometry().right() - 1)) <= 1);
        // A client too small for the panels leaves them where they were,
        // rather than squeezing them to nothing.
        const QRect laidOut = panel->geometry();
        // The minimum is lowered so that the sub-window can really shrink to 30 pixels.
        subOf(hub)->setMinimumSize(1, 1);
        subOf(hub)->resize(30, 100);
        QVERIFY(hub->width() < 32);
        QCOMPARE(panel->geometry(), laidOut);
        // Minimised: not laid out; restored: laid out again.
        subOf(hub)->showMinimized();
        QCOMPARE(panel->geometry(), laidOut);
        subOf(hub)->showMaximized();
        // QTRY waits for the layout that follows maximising.
        QTRY_COMPARE(panel->geometry(), QRect(16, 136, hub->width() - 32, hub->height() - 136 - 16));
    }

    void tabs_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("down");
        // Pressing another tab records two requests: "102" as tab 1 is released, then the pressed
        // tab's page; the tab already down records none.
        QTest::newRow("click tab 3") << "click" << 3 << QStringList{"102", "300"} << 3;
        QTest::newRow("tour presses tab 3") << "tour" << 3 << QStringList{"102", "300"} << 3;
        QTest::newRow("tour presses tab 5") << "tour" << 5 << QStringList{"102", "500"} << 5;
        QTest::newRow("click the tab already down") << "click" << 1 << QStringList{} << 1;
        QTest::newRow("tour presses the tab already down") << "tour" << 1 << QStringList{} << 1;
    }
    void tabs()
    {
        QFETCH(QString, how);
        QFETCH(int, tab);
        QFETCH(QStringList, pages);
        QFETCH(int, down);
        frmCommandCentre *hub = showHub();
        checkInvariants(hub, 1);
        if (how == "click") {
            QTest::mouseClick(hub->SSRibbon1[tab], Qt::LeftButton);
        } else {
            // As the tour's "cc" step finds it: by capability.
            QCOMPARE(loadedWith<TabWindow>().size(), 1);
            loadedWith<TabWindow>().first()->pressTab(tab);
        }
        QCOMPARE(this->pages, pages);
        checkInvariants(hub, down);
    }

    void tourStepPressesATab()
    {
        frmCommandCentre *hub = showHub();
        frmDemo *tour = DefaultInstance<frmDemo>();
        tour->showInFront();
        // After this step, tab 2 is down and the tour's tag keeps only the part before the first
        // slash.
        tour->setNextTag("109/cc/2");
        tour->cmdGoNext_Click();
        // The tab's own requests (release of tab 1, press of tab 2), then the step's page.
        QCOMPARE(pages, (QStringList{"102", "109", "109"}));
        checkInvariants(hub, 2);
        QCOMPARE(tour->Tag(), QString("109"));
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QStringList>("pages");
        // A row that opens exactly one document, given as "set|title|code", shows no pop-up and
        // may name its last page request.
        auto open = [](const char *name, const char *set, const char *title, const char *code, QStringList pages = {}) {
            QTest::newRow(name) << name << QStringList{QString("%1|%2|%3").arg(set, title, code)} << QString() << pages;
        };
        // A row that opens nothing and shows the named band as a pop-up, with no page requests.
        auto popup = [](const char *name, const char *band) {
            QTest::newRow(name) << name << QStringList{} << band << QStringList{};
        };
        // A row that opens nothing, shows no pop-up and records the single page request "0".
        auto nothing = [](const char *name) {
            QTest::newRow(name) << name << QStringList{} << QString() << QStringList{"0"};
        };
        open("cmdImp(0)", "IG", "Welcome to marlven", "101");
        open("cmdImp(1)", "IG", "Using this Guide", "102");
        open("cmdImp(2)", "IG", "What is ISO14001?", "104");
        popup("cmdImpMnu(3)", "sub24Steps");
        popup("cmdEnvMnu(1)", "subIntroduction");
        popup("cmdEnvMnuAn(4)", "subAnnexes");
        popup("cmdEnvMnuMSR(5)", "subManagementSystemRequirements");
        popup("cmdPrc(0)", "CoreProcedures");
        popup("cmdPrc(1)", "EnvironmentProcedures");
        popup("cmdRec(0)", "CoreRecords");
        popup("cmdRec(1)", "EnvironmentRecords");
        for (const char *b : {"cmdEnv(2)", "cmdEnv(3)", "cmdEnv(6)"})
            nothing(b);
        for (const char *b : {"cmdAct(0)", "cmdAct(1)", "cmdAct(2)", "cmdAct(3)", "cmdAct(4)", "cmdAct(5)", "cmdAct(6)",
                              "cmdAct(8)", "cmdAct(9)", "cmdAct(10)"})
            nothing(b);
        open("cmdAct(7)", "AT", "Emergency Plan Ideas", "406", {"406"});
    }
    void buttons()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, opened);
        QFETCH(QString, popup);
        QFETCH(QStringList, pages);
        frmCommandCentre *hub = showHub();
        auto *b = hub->findChild<HoverCommandButton *>(button);
        QVERIFY(b);
        b->click();
        QCOMPARE(openDocuments(), opened);
        if (popup.isEmpty())
            QCOMPARE(visiblePopup(), QString());
        else
            QTRY_COMPARE(visiblePopup(), popup);
        // Opening documents asks for no page of its own here; the windows'
        // own requests are theirs.
        if (opened.isEmpty())
            QCOMPARE(this->pages, pages);
        else if (!pages.isEmpty())
            QCOMPARE(this->pages.last(), pages.last());
    }

    void buttonTexts()
    {
        frmCommandCentre *hub = showHub();
        QCOMPARE(hub->cmdAct[5]->Caption(), QString("Suppliers and Contractors "));
        QCOMPARE(hub->cmdAct[5]->toolTip(), QString("20 Environmental Rules for Suppliers & Contractors"));
        QCOMPARE(hub->cmdImp[2]->toolTip(), QString("What is ISO 14001?"));
        // The red dot marks the five buttons on the way to the worked example.
        QStringList dotted;
        for (auto *b : hub->findChildren<HoverCommandButton *>())
            if (!b->picture().isNull())
                dotted << b->objectName();
        dotted.sort();
        QCOMPARE(dotted, (QStringList{"cmdAct(7)", "cmdEnvMnuMSR(5)", "cmdImpMnu(3)", "cmdPrc(0)", "cmdRec(0)"}));
        // 25 hover buttons and 17 arrows on the diagrams.
        QCOMPARE(hub->findChildren<HoverCommandButton *>().size(), 25);
        QCOMPARE(hub->arrows.size(), 17);
    }

    void picturesAreNotRenderedAgainWhenPainting()
    {
        frmCommandCentre *hub = showHub();
        // The first grab renders the pictures; the count taken after it must not grow across tab
        // switches and repaints.
        hub->grab();
        const int rendered = svgPixmapRenderCount();
        for (int tab = 1; tab <= 5; ++tab) {
            hub->pressTab(tab);
            hub->grab();
        }
        QCOMPARE(svgPixmapRenderCount(), rendered);
    }

    void popupChoiceOpensTheDocumentLikeTheMainMenu()
    {
        frmCommandCentre *hub = showHub();
        hub->cmdPrc[0]->click();
        QMenu *menu = DefaultInstance<mdiMain>()->mnuMain->menuWidget("CoreProcedures");
        QTRY_VERIFY(menu->isVisible());
        QAction *choice = nullptr;
        // The last action with that text wins if there are several.
        for (QAction *a : menu->actions())
            if (a->text() == "Emergency Planning")
                choice = a;
        QVERIFY(choice);
        choice->trigger();
        menu->hide();
        QCOMPARE(openDocuments(), QStringList{"MP|Emergency Planning|311"});
        // The document's code 311 is the first page asked for.
        QCOMPARE(pages.value(0), QString("311"));
    }

    void hoverColours()
    {
        frmCommandCentre *hub = showHub();
        for (HoverButton *b :
             {static_cast<HoverButton *>(hub->cmdAct[7]), static_cast<HoverButton *>(hub->SSRibbon1[2])}) {
            // The same point (5, 5) is given as local, scene and global position.
            QEnterEvent in(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QCoreApplication::sendEvent(b, &in);
            QCOMPARE(b->ForeColor(), QColor(0, 0, 255));
            QEvent out(QEvent::Leave);
            QCoreApplication::sendEvent(b, &out);
            QCOMPARE(b->ForeColor(), QColor(0, 0, 0));
        }
    }

    void closeBoxIsRefusedProgramEndIsNot()
    {
        frmCommandCentre *hub = showHub();
        // close() reports false because the close box is refused.
        QVERIFY(!subOf(hub)->close());
        QVERIFY(hub->isLoaded());
        QVERIFY(hub->isVisible());
        // Unloading through the control menu is refused, while unloading because the MDI form ends
        // is accepted and unloads the hub.
        QVERIFY(!hub->Unload(UnloadMode::FormControlMenu));
        QVERIFY(hub->Unload(UnloadMode::FormMdiForm));
        QVERIFY(!hub->isLoaded());
    }

    void activationRegistersTheWindowAndRefreshesTheEditMenu()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        BarTool *cut = main->mnuMain->Bands("mnuEdit")->Tools("miCut");
        cut->setEnabled(true);
        frmCommandCentre *hub = showHub();
        QTRY_VERIFY(hub->isActive());
        BarBand *windows = main->mnuMain->Bands("mnuWindow");
        // The Window menu holds only the hub's entry, numbered and checked while the hub is
        // active.
        QCOMPARE(windows->Tools().Count(), 1);
        BarTool *entry = windows->Tools("Command Center");
        QVERIFY(entry);
        QCOMPARE(entry->Caption(), QString("&1 Command Center"));
        QVERIFY(entry->Checked());
        QCOMPARE(main->Caption(), QString("marlven"));
        // Activating the hub disables Cut, which was enabled above.
        QVERIFY(!cut->Enabled());
        // The tour window comes up, without taking the focus.
        frmDemo *tour = LoadedInstance<frmDemo>();
        QVERIFY(tour && tour->isVisible());
        QVERIFY(tour->testAttribute(Qt::WA_ShowWithoutActivating));
        // A document in front: the hub's entry is no longer checked.
        hub->cmdImp[0]->click();
        QTRY_VERIFY(!hub->isActive());
        QVERIFY(!entry->Checked());
        // Opening the guide added a second Window-menu entry.
        QCOMPARE(windows->Tools().Count(), 2);
    }

    void broughtBackAfterADocumentItIsLaidOutForItsSize()
    {
        frmCommandCentre *hub = showHub();
        mdiMain *main = DefaultInstance<mdiMain>();
        hub->cmdImp[0]->click();
        settle();
        auto *guide = dynamic_cast<DocumentWindow *>(main->activeChild());
        QVERIFY(guide);
        QCOMPARE(guide->documentSet(), DocumentSet::ImplementationGuide);
        // The main window grows while the document is in front.
        main->resize(main->width() + 150, main->height() + 90);
        settle();
        // Brought back through its Window-menu entry, as a user would.
        OpenToolDocument(main->mnuMain->Bands("mnuWindow")->Tools("Command Center"));
        settle();
        QCOMPARE(main->activeChild(), hub);
        QVERIFY(subOf(hub)->isMaximized());
        QCOMPARE(hub->pnlDiag[1]->geometry(), QRect(16, 136, hub->width() - 32, hub->height() - 136 - 16));
        // Restored, it takes the design client area (10050 x 7965 twips).
        subOf(hub)->showNormal();
        // 10050 / 15 = 670 and 7965 / 15 = 531.
        QCOMPARE(hub->size(), QSize(670, 531));
    }

    void documentWindowsBringTheHubBackMaximised()
    {
        frmCommandCentre *hub = showHub();
        subOf(hub)->showMinimized();
        QCOMPARE(loadedWith<HubWindow>().size(), 1);
        // Reached through the HubWindow capability, as document windows reach it.
        loadedWith<HubWindow>().first()->showHubMaximised();
        QVERIFY(subOf(hub)->isMaximized());
        // The welcome screen places the tour window beside the first panel.
        auto *diagram = dynamic_cast<DiagramWindow *>(hub);
        // Panel 1's top-left mapped to screen coordinates, with the panel's size.
        QCOMPARE(diagram->diagramPanelScreenRect(),
                 QRect(hub->pnlDiag[1]->mapToGlobal(QPoint(0, 0)), hub->pnlDiag[1]->size()));
    }
};

QTEST_MAIN(TestCommandCentre)
#include "tst_commandcentre.moc"
