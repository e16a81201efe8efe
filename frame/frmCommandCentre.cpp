/*
 * Builds and lays out the hub window: a gradient background, a header panel, five ribbon tabs in
 * one tab group, and five diagram panels. Each panel holds a frame of buttons and arrow pictures,
 * created from static tables. Layout is split in two. layoutCommandCentre is a pure function from
 * a HubLayoutInput in twips to a HubLayout. Form_Resize gathers that input, stores the returned
 * sizes and flag, and hands the result to applyLayout, which moves the widgets. Tab clicks show
 * the matching panel. Button clicks open documents, show tour pages or pop up bands of the main
 * menu, keyed by the index each button was stored under.
 */
#include "frame/frmCommandCentre.h"

#include "core/DocumentLayout.h"
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "frame/StartupMarks.h"
#include "frame/WindowMenu.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Runtime.h"
#include "platform/widgets/CaptionedPanel.h"
#include "platform/widgets/GradientWidget.h"
#include "platform/widgets/HoverButton.h"
#include "platform/widgets/Pictures.h"
#include "platform/widgets/RibbonTabGroup.h"
#include "platform/widgets/WidgetFonts.h"
#include "tour/TourRoutine.h"
#include "tour/frmDemo.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>

using namespace platform;

// ---- layout ------------------------------------------------------------------

namespace {
// A move to a negative width or height cannot be made; that step is left out.
std::optional<HubRect> movable(const HubRect &r)
{
    // Zero is accepted; only a negative width or height drops the step.
    if (r.width < 0 || r.height < 0)
        return std::nullopt;
    return r;
}
} // namespace

// Example with a 10050 by 7965 client and the design panel at left 240, top 2040. The tabs start
// at (10050 - 9105) / 2 = 472.5 and step by 1920. The panel becomes {240, 2040, 9570, 5685}. The
// first frame (5295 by 1815) then sits at (2137.5, 1935).
HubLayout layoutCommandCentre(const HubLayoutInput &in)
{
    HubLayout out;
    // The size comes from layoutClientSize, whatever the source; width and height are returned
    // even when nothing is laid out, so LastWidth always follows the latest resize.
    const QSize client = layoutClientSize(in.lastWidth, {in.publishedWidth, in.publishedHeight},
                                          {in.ownWidth, in.ownHeight});
    out.width = client.width();
    out.height = client.height();
    out.docWindowOpen = in.docWindowOpen;
    // A document window was just opened in front: this layout only clears the flag.
    if (in.docWindowOpen) {
        out.docWindowOpen = false;
        return out;
    }
    // Minimised: laidOut stays false and the flag, already false here, is returned unchanged.
    if (in.minimised)
        return out;
    out.laidOut = true;
    const double W = out.width;
    const double H = out.height;
    out.gradient = movable({0, 0, W, H});
    double left = (W - kHubTabRowWidth) / 2;
    for (double &tab : out.tabLeft) {
        tab = left;
        left += kHubTabStep;
    }
    const double L = in.panel.left;
    const double T = in.panel.top;
    // The left margin is reused as the bottom margin, so the panel is W - 2L wide and H - T - L
    // tall; it is dropped when W < 2L or H < T + L.
    out.panel = movable({L, T, W - 2 * L, H - T - L});
    // The frames are centred in their panel as it now is.
    const HubRect panel = out.panel.value_or(in.panel);
    for (std::size_t i = 0; i < out.frame.size(); ++i)
        out.frame[i] = QPointF((panel.width - kHubFrameSizes[i].width()) / 2,
                               (panel.height - kHubFrameSizes[i].height()) / 2);
    return out;
}

// ---- the window --------------------------------------------------------------

namespace {
// Colours are stored in BGR order and turned into QColor by colorFromBgr.
constexpr quint32 kHeaderBack = 0x008E7100;  // &H008E7100
constexpr quint32 kGradientBeg = 0x00F2F0E5; // &H00F2F0E5
constexpr quint32 kGradientEnd = 0x008B6F00; // &H008B6F00
constexpr quint32 kHoverColour = 0x00FF0000; // &H00FF0000, blue
// Button size in twips; every diagram button gets the same box.
constexpr int kButtonWidth = 1395;
constexpr int kButtonHeight = 615;
constexpr int kTabTop = 600;
constexpr int kTabHeight = 1140;
const QString kCaption = QStringLiteral("Command Center");
const QString kPictures = QStringLiteral(":/content/pictures/hub/");

QFont sansSerif(bool bold = false)
{
    return sansSerifFont(8.25, bold);
}

// Sharp on high-density screens too.
QPixmap picture(const QString &name, int widthPx, int heightPx)
{
    return svgPixmap(kPictures + name, QSize(widthPx, heightPx), qApp->devicePixelRatio());
}

// Null when the window is not (yet) inside an MDI subwindow; callers test for that before using
// the result.
QMdiSubWindow *subWindowOf(const QWidget *w)
{
    return qobject_cast<QMdiSubWindow *>(w->parentWidget());
}
} // namespace

frmCommandCentre::frmCommandCentre() : Form(QStringLiteral("frmCommandCentre"))
{
    setCaption(kCaption);
    // The icon from the picture cache, like every other picture of the hub.
    setWindowIcon(pictureIcon(kPictures + QStringLiteral("commandcentre.svg"), {16, 32}));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The design client area.
    resize(twipsToPixels(10050), twipsToPixels(7965));

    // Created first, so every later child is stacked above it; it initially covers the design
    // client area set by the resize above.
    velGradient = new GradientWidget(this);
    velGradient->setObjectName(QStringLiteral("velGradient"));
    velGradient->setColorBeg(kGradientBeg);
    velGradient->setColorEnd(kGradientEnd);
    velGradient->setGradient(GradientWidget::Horizontal);
    velGradient->setGeometry(rect());
    connect(velGradient, &GradientWidget::clicked, this, &frmCommandCentre::velGradient_Click);

    pnlHeader = new CaptionedPanel(this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    pnlHeader->setCaption(kCaption);
    pnlHeader->setFont(sansSerif(true));
    pnlHeader->setForeColor(palette().color(QPalette::HighlightedText));
    pnlHeader->setBackColor(colorFromBgr(kHeaderBack));
    // The header takes the design width once; applyLayout never moves or resizes it.
    pnlHeader->resize(width(), twipsToPixels(375));
    pnlHeader->setAlignTop(true);

    // Tabs must exist before buildDiagrams, whose hover wiring collects every entry of SSRibbon1.
    buildTabs();
    buildDiagrams();
    startupmarks::markFirstPaint(this, "hub");
}

void frmCommandCentre::buildTabs()
{
    // The table's left values follow the 1920-twip step; applyLayout later replaces each tab's x
    // with the centred row and keeps its y.
    static const struct
    {
        const char *caption;
        const char *tag;
        int left;
        int width;
        const char *picture;
        int picWidth;
    } tabs[] = {
        {"Implementation Guide", "102", 0, 1455, "tab-guide.svg", 36},
        {"Environment Manual", "109", 1920, 1455, "tab-manual.svg", 36},
        {"Management Procedures", "300", 3840, 1455, "tab-procedures.svg", 36},
        {"Action Tools", "400", 5760, 1455, "tab-actiontools.svg", 36},
        {"Records", "500", 7680, 1425, "tab-records.svg", 35},
    };
    tabGroup = new RibbonTabGroup(this);
    int index = 1;
    for (const auto &t : tabs) {
        auto *tab = new RibbonButton(this);
        tab->setObjectName(QStringLiteral("SSRibbon1(%1)").arg(index));
        tab->setCaption(QLatin1String(t.caption));
        tab->setToolTip(QLatin1String(t.caption));
        tab->setTag(QLatin1String(t.tag));
        tab->setFont(sansSerif());
        tab->setPicture(picture(QLatin1String(t.picture), t.picWidth, 45));
        tab->setGeometry(twipsRect(t.left, kTabTop, t.width, kTabHeight));
        // Tabs are keyed 1 to 5 in both the map and the group, so a Click's index is a key into
        // SSRibbon1 and pnlDiag.
        SSRibbon1.insert(index, tab);
        tabGroup->addTab(index, tab);
        ++index;
    }
    connect(tabGroup, &RibbonTabGroup::Click, this, &frmCommandCentre::SSRibbon1_Click);
}

void frmCommandCentre::buildDiagrams()
{
    const QPixmap strip = picture(QStringLiteral("strip.svg"), 1280, 35);
    // All five panels start hidden at the design rectangle; Form_Load shows the first, and the
    // layout moves them all to one shared rectangle.
    for (int i = 1; i <= 5; ++i) {
        auto *panel = new CaptionedPanel(this);
        panel->setObjectName(QStringLiteral("pnlDiag(%1)").arg(i));
        panel->setBackColor(Qt::white);
        panel->setBevel(true);
        // The strip runs along the bottom and ends in its emblem at the right.
        panel->setPicture(strip, Qt::AlignRight | Qt::AlignBottom);
        panel->setGeometry(
            twipsRect(kHubDesignPanel.left, kHubDesignPanel.top, kHubDesignPanel.width, kHubDesignPanel.height));
        panel->hide();
        pnlDiag.insert(i, panel);

        auto *frame = new QWidget(panel);
        frame->setObjectName(QStringLiteral("fraButtons(%1)").arg(i));
        frame->setAutoFillBackground(true);
        QPalette pal = frame->palette();
        pal.setColor(QPalette::Window, Qt::white);
        frame->setPalette(pal);
        const QSize size = kHubFrameSizes[i - 1];
        // The frame sits at the panel's corner until the first layout centres it.
        frame->setGeometry(twipsRect(0, 0, size.width(), size.height()));
        fraButtons.insert(i, frame);
    }

    using Click = void (frmCommandCentre::*)(int);
    struct Row
    {
        int panel;
        QMap<int, HoverCommandButton *> frmCommandCentre::*array;
        const char *arrayName;
        Click click;
        int index;
        const char *caption;
        const char *toolTip;
        int left, top;
        bool redDot;
        const char *tag;
    };
    using C = frmCommandCentre;
    // Each row names the map its button goes into (through a member pointer), the frame it is
    // parented to, and the handler its click calls. An index must be unique within its map,
    // because QMap::insert replaces an earlier entry.
    static const Row rows[] = {
        {1, &C::cmdImp, "cmdImp", &C::cmdImp_Click, 0, "Welcome to marlven", "Welcome to marlven", 0, 0, false, "101"},
        {1, &C::cmdImp, "cmdImp", &C::cmdImp_Click, 1, "Using this Guide", "Using this Guide", 1950, 0, false, "102"},
        {1, &C::cmdImp, "cmdImp", &C::cmdImp_Click, 2, "What is ISO14001?", "What is ISO 14001?", 3840, 0, false,
         "104"},
        {1, &C::cmdImpMnu, "cmdImpMnu", &C::cmdImpMnu_Click, 3, "3 Phase Plan", "3 Phase Plan", 1980, 1200, true, ""},
        {2, &C::cmdEnvMnu, "cmdEnvMnu", &C::cmdEnvMnu_Click, 1, "Introduction", "Introduction", 0, 0, false, ""},
        {2, &C::cmdEnv, "cmdEnv", &C::cmdEnv_Click, 2, "Scope", "Scope", 1950, 0, false, "0"},
        {2, &C::cmdEnv, "cmdEnv", &C::cmdEnv_Click, 3, "Definitions", "Definitions", 3915, 0, false, "0"},
        {2, &C::cmdEnvMnuAn, "cmdEnvMnuAn", &C::cmdEnvMnuAn_Click, 4, "Annexes", "Annexes", 0, 960, false, ""},
        {2, &C::cmdEnvMnuMSR, "cmdEnvMnuMSR", &C::cmdEnvMnuMSR_Click, 5, "Management System Requirements",
         "Management System Requirements", 1950, 960, true, ""},
        {2, &C::cmdEnv, "cmdEnv", &C::cmdEnv_Click, 6, "References", "References", 1950, 1920, false, "0"},
        {3, &C::cmdPrc, "cmdPrc", &C::cmdPrc_Click, 0, "Core Procedures", "Core Procedures", 0, 0, true, ""},
        {3, &C::cmdPrc, "cmdPrc", &C::cmdPrc_Click, 1, "Environment Procedures", "Environment Procedures", 1800, 0,
         false, ""},
        {4, &C::cmdAct, "cmdAct", &C::cmdAct_Click, 0, "Environmental Objectives",
         "60 suggestions to set Environmental Objectives", 0, 0, false, "0"},
        {4, &C::cmdAct, "cmdAct", &C::cmdAct_Click, 1, "Environmental Responsibilities",
         "80 Environmental Responsibilities to Assign", 1800, 0, false, "0"},
        {4, &C::cmdAct, "cmdAct", &C::cmdAct_Click, 2, "Training Needs", "60 Environmental Training Needs to Identify",
         3600, 0, false, "0"},
        {4, &C::cmdAct, "cmdAct", &C::cmdAct_Click, 9, "Environmental Aspects and Impacts",
         "100 Environmental Aspects & Impacts to Identify", 5400, 0, false, "0"},
        {4, &C::cmdAct, "cmdAct", &C::cmdAct_Click, 3, "Records to Keep", "20 Environmental Records to Keep", 0, 952,
         false, "0"},
        {4, &C::cmdAct, "cmdAct", &C::cmdAct_Click, 4, "Operational Procedure Titles",
         "30 key activities to consider for Operational Procedures", 1800, 952, false, "0"},
        {4, &C::cmdAct, "cmdAct", &C::cmdAct_Click, 5, "Suppliers and Contractors ",
         "20 Environmental Rules for Suppliers & Contractors", 3600, 952, false, "0"},
        {4, &C::cmdAct, "cmdAct", &C::cmdAct_Click, 10, "Aspects Data", "50 ways to Quantify Environmental Aspects",
         5400, 952, false, "0"},
        {4, &C::cmdAct, "cmdAct", &C::cmdAct_Click, 6, "Audit Questions", "80 Questions to ask at Internal Audit", 0,
         1905, false, "0"},
        {4, &C::cmdAct, "cmdAct", &C::cmdAct_Click, 7, "Emergency Plan Ideas",
         "50 key points to Include in Emergency Plans", 1800, 1905, true, "406"},
        {4, &C::cmdAct, "cmdAct", &C::cmdAct_Click, 8, "Typical Nonconformances",
         "30 Nonconformances to Recognize & Eliminate", 3600, 1905, false, "0"},
        {5, &C::cmdRec, "cmdRec", &C::cmdRec_Click, 0, "Core Records", "Core Records", 0, 0, true, ""},
        {5, &C::cmdRec, "cmdRec", &C::cmdRec_Click, 1, "Environment Records", "Environment Records", 1800, 0, false,
         ""},
    };
    const QPixmap redDot = picture(QStringLiteral("reddot.svg"), 16, 16);
    for (const Row &r : rows) {
        auto *button = new HoverCommandButton(fraButtons.value(r.panel));
        button->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(r.arrayName)).arg(r.index));
        button->setCaption(QLatin1String(r.caption));
        button->setToolTip(QLatin1String(r.toolTip));
        button->setTag(QLatin1String(r.tag));
        button->setFont(sansSerif());
        // Only rows marked with a red dot get a picture; the rest stay caption-only.
        if (r.redDot)
            button->setPicture(redDot);
        button->setGeometry(twipsRect(r.left, r.top, kButtonWidth, kButtonHeight));
        (this->*r.array).insert(r.index, button);
        const Click click = r.click;
        const int index = r.index;
        // The captured index is the row's map key, not its table position; e.g. clicking "Aspects
        // Data" calls cmdAct_Click(10).
        connect(button, &QAbstractButton::clicked, this, [this, click, index] { (this->*click)(index); });
    }

    // Right and left arrows 600 x 165 twips, up and down 165 x 600, the
    // diagonals 450 x 450.
    static const struct
    {
        int panel;
        const char *name;
        const char *picture;
        int left, top, width, height;
    } arrowRows[] = {
        {1, "Image1(0)", "arrow-right", 1365, 225, 600, 165},   {1, "Image2(0)", "arrow-left", 3330, 225, 600, 165},
        {1, "Image3(0)", "arrow-down", 2550, 615, 165, 600},    {2, "Image1(4)", "arrow-right", 1380, 225, 600, 165},
        {2, "Image2(3)", "arrow-left", 3330, 225, 600, 165},    {2, "Image3(5)", "arrow-down", 2565, 375, 165, 600},
        {2, "Image1(3)", "arrow-right", 1365, 1185, 600, 165},  {2, "Image4(1)", "arrow-up", 2565, 1560, 165, 600},
        {4, "Image2(1)", "arrow-left", 1380, 225, 600, 165},    {4, "Image1(2)", "arrow-right", 3015, 225, 600, 165},
        {4, "Image3(2)", "arrow-down", 2415, 360, 165, 600},    {4, "Image3(1)", "arrow-down", 6015, 360, 165, 600},
        {4, "Image2(2)", "arrow-left", 1380, 1185, 600, 165},   {4, "Image1(1)", "arrow-right", 3015, 1185, 600, 165},
        {4, "Image3(3)", "arrow-down", 2415, 1320, 165, 600},   {4, "Image5", "arrow-downleft", 1410, 1470, 450, 450},
        {4, "Image6", "arrow-downright", 3165, 1470, 450, 450},
    };
    for (const auto &a : arrowRows) {
        auto *image = new QLabel(fraButtons.value(a.panel));
        image->setObjectName(QLatin1String(a.name));
        // Clicks pass through the arrow to whatever lies beneath it.
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        image->setPixmap(picture(QLatin1String(a.picture) + QStringLiteral(".svg"), twipsToPixels(a.width),
                                 twipsToPixels(a.height)));
        image->setGeometry(twipsRect(a.left, a.top, a.width, a.height));
        // Pictures lie beneath the buttons; the arrows' ends tuck under them.
        image->lower();
        // Keyed by object name, so two rows with the same name would leave only the later one in
        // the map.
        arrows.insert(QLatin1String(a.name), image);
    }

    // Every button and tab: blue while the pointer is on it, black after.
    QList<HoverButton *> hovering;
    for (auto *tab : SSRibbon1)
        hovering << tab;
    for (auto *array :
         {&cmdImp, &cmdImpMnu, &cmdEnv, &cmdEnvMnu, &cmdEnvMnuAn, &cmdEnvMnuMSR, &cmdPrc, &cmdAct, &cmdRec})
        for (auto *button : *array)
            hovering << button;
    for (HoverButton *b : hovering) {
        // Using the button itself as the connection context ends both connections when that button
        // is destroyed.
        connect(b, &HoverButton::mouseEnter, b, [b] { b->setForeColor(colorFromBgr(kHoverColour)); });
        connect(b, &HoverButton::mouseExit, b, [b] { b->setForeColor(Qt::black); });
    }
}

void frmCommandCentre::Form_Load()
{
    mdiMain *main = DefaultInstance<mdiMain>();
    // A first load puts the form into the main window's MDI area; later loads find the subwindow
    // already there.
    if (!subWindowOf(this)) {
        QMdiSubWindow *sub = main->addChild(this);
        sub->setWindowIcon(windowIcon());
        // Restored (the area restores it behind a maximised document), it
        // takes the design client area.
        sub->resize(size().grownBy(sub->contentsMargins()));
    }
    // Tag "101" is the tour page shown with the first tab down, the same tag as the "Welcome"
    // button.
    ShowDemoPage(QStringLiteral("101"));
    pnlDiag.value(1)->show();
    SSRibbon1.value(1)->setFont(sansSerif(true));
    // Panels 2 to 5 copy the first panel's geometry, so all five share one place before the first
    // layout.
    for (int i = 2; i <= 5; ++i)
        pnlDiag.value(i)->setGeometry(pnlDiag.value(1)->geometry());
    // Shown maximised in the main window; this lays it out the first time.
    showHubMaximised();
}

void frmCommandCentre::showHubMaximised()
{
    if (QMdiSubWindow *sub = subWindowOf(this)) {
        // The subwindow is maximised before the form is shown inside it, so the resulting resize
        // lays out at full size.
        sub->showMaximized();
        show();
    } else {
        showMaximized();
    }
}

void frmCommandCentre::Form_Activate()
{
    QMdiSubWindow *sub = subWindowOf(this);
    // A minimised hub is left minimised, and one already maximised is not maximised again.
    if (sub && !sub->isMaximized() && !sub->isMinimized())
        sub->showMaximized();
    // The window menu entry uses the caption with a leading '&' as its text and the form's Tag.
    AddWindowMenuItem(Caption(), QLatin1Char('&') + Caption(), Tag());
    MarkActiveWindow(Caption(), true, QStringLiteral("CS"));
    UpdateEditMenu();
    frmDemo *tour = DefaultInstance<frmDemo>();
    // The tour window is brought back whenever the hub becomes active and the tour is hidden.
    if (!tour->isVisible())
        tour->showInFront();
}

void frmCommandCentre::Form_Deactivate()
{
    MarkActiveWindow(Caption(), false, QString());
}

void frmCommandCentre::Form_QueryUnload(bool &cancel, UnloadMode mode)
{
    // The user cannot close the hub; the program's own end can.
    if (mode == UnloadMode::FormControlMenu)
        cancel = true;
}

void frmCommandCentre::Form_Resize()
{
    const QMdiSubWindow *sub = subWindowOf(this);
    HubLayoutInput in;
    in.lastWidth = LastWidth;
    in.publishedWidth = gClientWidth;
    in.publishedHeight = gClientHeight;
    // The pixel size is converted to twips by multiplying by kTwipsPerPixel, to match the
    // published sizes.
    in.ownWidth = width() * kTwipsPerPixel;
    in.ownHeight = height() * kTwipsPerPixel;
    in.docWindowOpen = gDocWindowOpen;
    in.minimised = isMinimized() || (sub && sub->isMinimized());
    // The kept twips rectangle, not the rounded pixel geometry, is the base when the panel step is
    // dropped.
    in.panel = m_panel;
    const HubLayout layout = layoutCommandCentre(in);
    LastWidth = layout.width;
    LastHeight = layout.height;
    // The flag is written back in every case, so a layout skipped for an open document window
    // clears it for the next resize.
    gDocWindowOpen = layout.docWindowOpen;
    if (layout.laidOut)
        applyLayout(layout);
}

void frmCommandCentre::applyLayout(const HubLayout &layout)
{
    if (layout.gradient)
        velGradient->setGeometry(
            twipsRect(layout.gradient->left, layout.gradient->top, layout.gradient->width, layout.gradient->height));
    // m_panel changes only when the panel step was made; otherwise the panels keep their last
    // rectangle.
    if (layout.panel)
        m_panel = *layout.panel;
    for (int i = 1; i <= 5; ++i) {
        RibbonButton *tab = SSRibbon1.value(i);
        tab->move(twipsToPixels(layout.tabLeft[i - 1]), tab->y());
        CaptionedPanel *panel = pnlDiag.value(i);
        if (layout.panel)
            panel->setGeometry(
                twipsRect(layout.panel->left, layout.panel->top, layout.panel->width, layout.panel->height));
        // Frame offsets are relative to their panel, which is each frame's parent.
        fraButtons.value(i)->move(twipsToPixels(layout.frame[i - 1].x()), twipsToPixels(layout.frame[i - 1].y()));
    }
}

void frmCommandCentre::SSRibbon1_Click(int Index, bool Value)
{
    RibbonButton *tab = SSRibbon1.value(Index);
    // An index with no tab (one outside 1 to 5) is ignored.
    if (!tab)
        return;
    // The tour page is shown on either Value; Value false un-bolds the tab and hides its panel.
    ShowDemoPage(tab->Tag());
    tab->setFont(sansSerif(Value));
    pnlDiag.value(Index)->setVisible(Value);
}

void frmCommandCentre::pressTab(int tab)
{
    // setValue(true) goes through the tab, so the tab group's usual Click handling follows; an
    // unknown tab does nothing.
    if (RibbonButton *t = SSRibbon1.value(tab))
        t->setValue(true);
}

QRect frmCommandCentre::diagramPanelScreenRect() const
{
    // All five panels share one rectangle, so the first one stands for whichever is showing.
    const CaptionedPanel *panel = pnlDiag.value(1);
    return QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
}

void frmCommandCentre::popUpBand(const char *band)
{
    mdiMain *main = DefaultInstance<mdiMain>();
    // A band that is not found is skipped silently.
    if (BarBand *b = main->mnuMain->Bands(QLatin1String(band)))
        b->PopupMenu(-1, -1);
}

void frmCommandCentre::cmdImp_Click(int Index)
{
    const HoverCommandButton *b = cmdImp.value(Index);
    // The button's caption and tag are what the implementation guide is opened with.
    OpenImplementationGuide(b->Caption(), b->Tag());
}

void frmCommandCentre::cmdImpMnu_Click(int)
{
    popUpBand("sub24Steps");
}

void frmCommandCentre::cmdEnvMnu_Click(int)
{
    popUpBand("subIntroduction");
}

void frmCommandCentre::cmdEnvMnuAn_Click(int)
{
    popUpBand("subAnnexes");
}

void frmCommandCentre::cmdEnvMnuMSR_Click(int)
{
    popUpBand("subManagementSystemRequirements");
}

void frmCommandCentre::cmdPrc_Click(int Index)
{
    // Only indexes 0 and 1 exist in cmdPrc; any other index pops up nothing.
    if (Index == 0)
        popUpBand("CoreProcedures");
    else if (Index == 1)
        popUpBand("EnvironmentProcedures");
}

void frmCommandCentre::cmdRec_Click(int Index)
{
    if (Index == 0)
        popUpBand("CoreRecords");
    else if (Index == 1)
        popUpBand("EnvironmentRecords");
}

void frmCommandCentre::cmdEnv_Click(int Index)
{
    ShowDemoPage(cmdEnv.value(Index)->Tag());
}

void frmCommandCentre::cmdAct_Click(int Index)
{
    const HoverCommandButton *b = cmdAct.value(Index);
    const QString tag = b->Tag();
    // A tag whose leading number is 0 only shows tour page "0". In the table only index 7 (tag
    // "406") opens the action tools, and that index also shows its own tour page.
    if (leadingNumber(tag) == 0) {
        ShowDemoPage(QStringLiteral("0"));
        return;
    }
    OpenActionTools(b->Caption(), tag);
    if (Index == 7)
        ShowDemoPage(tag);
}

void frmCommandCentre::velGradient_Click()
{
    // Lowering the gradient keeps it beneath every sibling, so a click on it cannot leave it
    // covering the hub's controls.
    velGradient->lower();
}
