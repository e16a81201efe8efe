#pragma once
// The Command Center: the hub child window of the main window from which
// every document set is reached. A header bar, a row of five tabs (one per
// document set) and, below them, the diagram panel of the tab that is down:
// buttons laid out as a flow diagram and joined by arrows. A button opens a
// document or pops up a band of the main menu.

#include "core/StepTargets.h"
#include "platform/forms/Form.h"

#include <QMap>
#include <QPointF>

#include <array>
#include <optional>

class QLabel;
namespace platform {
class CaptionedPanel;
class GradientWidget;
class HoverButton;
class HoverCommandButton;
class RibbonButton;
class RibbonTabGroup;
} // namespace platform

// ---- layout, in twips ------------------------------------------------------
struct HubRect
{
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const HubRect &) const = default;
};

struct HubLayoutInput
{
    qint32 lastWidth = 0;                           // LastWidth before this layout
    qint32 publishedWidth = 0, publishedHeight = 0; // the main window's client size
    qint32 ownWidth = 0, ownHeight = 0;             // the window's own client size
    bool docWindowOpen = false;                     // gDocWindowOpen
    bool minimised = false;
    HubRect panel; // the panels' current rectangle
};

struct HubLayout
{
    qint32 width = 0, height = 0; // what LastWidth and LastHeight become
    bool docWindowOpen = false;   // the flag after this layout
    bool laidOut = false;         // false: skipped or minimised, nothing moves
    // A step that would give a negative size is left out (nullopt): its
    // control keeps its place, and the next step runs.
    std::optional<HubRect> gradient;
    std::array<double, 5> tabLeft{};
    std::optional<HubRect> panel;
    std::array<QPointF, 5> frame{}; // each frame's place inside its panel
};

// The design values the layout works from.
inline constexpr qint32 kHubTabRowWidth = 9105;
inline constexpr qint32 kHubTabStep = 1920;
inline constexpr HubRect kHubDesignPanel{240, 2040, 6975, 2775};
inline constexpr std::array<QSize, 5> kHubFrameSizes{
    {{5295, 1815}, {5310, 2655}, {3255, 735}, {6855, 2655}, {3255, 735}}};

HubLayout layoutCommandCentre(const HubLayoutInput &in);

// ---- the window ------------------------------------------------------------
class frmCommandCentre : public platform::Form, public TabWindow, public DiagramWindow, public HubWindow
{
    Q_OBJECT
public:
    frmCommandCentre();

    platform::GradientWidget *velGradient = nullptr;
    platform::CaptionedPanel *pnlHeader = nullptr;
    platform::RibbonTabGroup *tabGroup = nullptr;
    QMap<int, platform::RibbonButton *> SSRibbon1;          // 1..5
    QMap<int, platform::CaptionedPanel *> pnlDiag;          // 1..5
    QMap<int, QWidget *> fraButtons;                        // 1..5
    QMap<int, platform::HoverCommandButton *> cmdImp;       // 0, 1, 2
    QMap<int, platform::HoverCommandButton *> cmdImpMnu;    // 3
    QMap<int, platform::HoverCommandButton *> cmdEnv;       // 2, 3, 6
    QMap<int, platform::HoverCommandButton *> cmdEnvMnu;    // 1
    QMap<int, platform::HoverCommandButton *> cmdEnvMnuAn;  // 4
    QMap<int, platform::HoverCommandButton *> cmdEnvMnuMSR; // 5
    QMap<int, platform::HoverCommandButton *> cmdPrc;       // 0, 1
    QMap<int, platform::HoverCommandButton *> cmdAct;       // 0 .. 10
    QMap<int, platform::HoverCommandButton *> cmdRec;       // 0, 1
    QMap<QString, QLabel *> arrows;                         // "Image1(0)", "Image5", ...

    // The client size of the last layout, in twips; 0 until the first.
    qint32 LastWidth = 0;
    qint32 LastHeight = 0;

    // The layout.
    void Form_Resize() override;
    // A tab changed state.
    void SSRibbon1_Click(int Index, bool Value);

    // TabWindow: the tour presses a tab.
    void pressTab(int tab) override;
    // DiagramWindow: where the first diagram panel lies on the screen.
    QRect diagramPanelScreenRect() const override;
    // HubWindow: the document windows' Close tools bring the hub back.
    void showHubMaximised() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(bool &cancel, platform::UnloadMode mode) override;

private:
    void cmdImp_Click(int Index);
    void cmdImpMnu_Click(int Index);
    void cmdEnvMnu_Click(int Index);
    void cmdEnvMnuAn_Click(int Index);
    void cmdEnvMnuMSR_Click(int Index);
    void cmdPrc_Click(int Index);
    void cmdRec_Click(int Index);
    void cmdEnv_Click(int Index);
    void cmdAct_Click(int Index);
    void velGradient_Click();

    void buildTabs();
    void buildDiagrams();
    void popUpBand(const char *band);
    void applyLayout(const HubLayout &layout);

    // The panels' rectangle in twips (kept apart from the rounded pixels).
    HubRect m_panel = kHubDesignPanel;
};
