#pragma once
// The Records window: a record is an example form shown as full-page
// pictures, completed or blank. The window scrolls the version shown,
// switches between the two, prints either as landscape pages through the
// preview, and closes back to the Command Center. One instance per open
// document.

#include "core/StepTargets.h"
#include "platform/widgets/Pictures.h"
#include "viewers/common/DocumentWindow.h"

namespace platform {
class PictureBox;
class ScrollContainer;
} // namespace platform

// The record pictures, in logical pixels: R1.C11's two pages one above the
// other, each page alone (completed and blank), and R1.E1's one page.
inline constexpr QSize kRecordTwoPages{760, 1177};
inline constexpr QSize kRecordOnePage{760, 582};

class frmRCMain : public DocumentWindow, public LinkBarWindow
{
    Q_OBJECT
public:
    frmRCMain();

    void Form_Resize() override;
    platform::BarControl *linkBar() override { return mnuLinks; }

    // The document code from the hand-over; a two-page record (R1.C11) when
    // its number is 511, else the one-page R1.E1.
    QString RecordDocCode;
    bool mTwoPageRecord = false;

    platform::BarControl *mnuNav = nullptr;
    platform::BarControl *mnuLinks = nullptr;
    platform::ScrollContainer *ssScroll = nullptr;
    // The completed and the blank view.
    platform::PictureBox *picRCF = nullptr;
    platform::PictureBox *picRCB = nullptr;
    // The single pages that print (R1.C11 completed and blank) and R1.E1.
    platform::Picture picf1, picf2, picb1, picb2, picf1a, picb1a;

public slots:
    void mnuLinks_Click(platform::BarTool *Tool) override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool &cancel) override;

private:
    void toggleView(platform::BarTool *Tool);
};
