#pragma once
// What the tour's step actions need of the windows they drive. A window
// offers a capability by implementing its interface; the tour finds it with
// dynamic_cast, and a window without it is left alone.

#include <QRect>

namespace platform {
class BarControl;
class BarTool;
class FormBase;
} // namespace platform

// Document windows with a page bar ("mn").
class NavBarWindow
{
public:
    virtual ~NavBarWindow() = default;
    virtual platform::BarControl *navBar() = 0;
    virtual void mnuNav_Click(platform::BarTool *Tool) = 0;
};

// Document windows with a link bar ("ml", and the user details' print request).
class LinkBarWindow
{
public:
    virtual ~LinkBarWindow() = default;
    virtual platform::BarControl *linkBar() = 0;
    virtual void mnuLinks_Click(platform::BarTool *Tool) = 0;
};

// The preview window ("pp"). Offering it is what makes a window the preview:
// UnloadPrintPreviews unloads it, and Back and Next close it when the tour
// was off.
class PreviewBarWindow
{
public:
    virtual ~PreviewBarWindow() = default;
    virtual platform::BarControl *previewBar() = 0;
    virtual void mnuPrintPreview_Click(platform::BarTool *Tool) = 0;
};

// The guide window's text and advice pane ("rc", "cb").
class TextClickWindow
{
public:
    virtual ~TextClickWindow() = default;
    virtual void rtfData_MouseUp(int Button, int Shift, double x, double y) = 0;
};
class TipsWindow
{
public:
    virtual ~TipsWindow() = default;
    virtual void cmdTipsClose_Click() = 0;
};

// The Command Center's tabs ("cc"): press tab 1 to 5.
class TabWindow
{
public:
    virtual ~TabWindow() = default;
    virtual void pressTab(int tab) = 0;
};

// The user details dialog's OK ("po").
class ConfirmWindow
{
public:
    virtual ~ConfirmWindow() = default;
    virtual void cmdOK_Click() = 0;
};
// The dialog, loaded when it is not open; set by the dialog's own code.
using ConfirmWindowProvider = ConfirmWindow *(*)();
void setUserDetailsProvider(ConfirmWindowProvider provider);

// The Command Center's diagram: the welcome screen places the tour window
// beside its first diagram panel.
class DiagramWindow
{
public:
    virtual ~DiagramWindow() = default;
    // The first diagram panel's rectangle in global (screen) pixels.
    virtual QRect diagramPanelScreenRect() const = 0;
};

// The Command Center as the document windows' Close tools see it: they clear
// gDocWindowOpen, then bring it back maximised (laid out in full).
class HubWindow
{
public:
    virtual ~HubWindow() = default;
    virtual void showHubMaximised() = 0;
};
