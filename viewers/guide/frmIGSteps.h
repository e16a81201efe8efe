#pragma once
// The Implementation Guide window: one guide page, chosen by the document
// code it was opened with (the four introductory sections, or the step page
// read in four views), the advice pane that the action points of the
// Implementation view open, and a link bar to the related documents, the
// printout and Close. One instance per open document; the tour drives its
// bars, its text and its pane through the capabilities below.

#include "core/StepTargets.h"
#include "viewers/common/DocumentWindow.h"

namespace platform {
class RichTextBox;
}

class frmIGSteps : public DocumentWindow,
                   public NavBarWindow,
                   public LinkBarWindow,
                   public TextClickWindow,
                   public TipsWindow
{
    Q_OBJECT
public:
    frmIGSteps();

    // The advice pane's title before any action point was chosen.
    static inline const QString DefaultAdviceTitle = QStringLiteral("marlven Advice");

    platform::BarControl *navBar() override { return mnuNav; }
    platform::BarControl *linkBar() override { return mnuLinks; }

    // The code the window was opened with, and the RTF of the page last
    // built for it.
    QString mDocCode;
    QByteArray mPageRtf;

    platform::BarControl *mnuNav = nullptr;
    platform::BarControl *mnuLinks = nullptr;
    platform::RichTextBox *rtfData = nullptr;

    // The advice pane's title (ssPanel's caption) and whether it is shown.
    QString adviceTitle() const;
    bool adviceShown() const;

public slots:
    void mnuNav_Click(platform::BarTool *Tool) override;
    void mnuLinks_Click(platform::BarTool *Tool) override;
    // Only the button counts: the action point comes from the caret.
    void rtfData_MouseUp(int Button, int Shift, double x, double y) override;
    void cmdTipsClose_Click() override;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void ShowGuidePage();
    void PrintOptionClick(platform::BarTool *Tool);
    void showAdvicePane();
    void setPageText(const QByteArray &rtf);
};
