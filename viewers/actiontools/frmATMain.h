#pragma once
// The Action Tools window: one instance per open document. It shows the one
// action tool with content, T1.C11, whatever code it was opened with; its
// link bar at the bottom opens the related documents of the other sets,
// asks the preview for the tool's printout and closes the window.

#include "core/StepTargets.h"
#include "viewers/common/DocumentWindow.h"

#include <QByteArray>
#include <QString>

namespace platform {
class RichTextBox;
}

// Link tools carry a leading 1 before their target's three-digit code
// (1219 opens 219). The target of a code of four digits or more: its
// second to fourth characters; empty for one of one to three characters,
// which is one of the window's own commands.
QString linkTargetCode(qint32 toolCode);
// A link tool's code while its target opens is the target's; afterwards
// it is a link code again: a code of fewer than four characters gets its
// leading 1 back, any other stays as it is.
qint32 restoredLinkCode(qint32 toolCode);

class frmATMain : public DocumentWindow, public LinkBarWindow
{
    Q_OBJECT
public:
    frmATMain();

    platform::BarControl *mnuLinks = nullptr;
    platform::RichTextBox *rtfData = nullptr;
    // The action tool's RTF document, built at Load.
    QByteArray mPageRtf;

    platform::BarControl *linkBar() override { return mnuLinks; }

public slots:
    void mnuLinks_Click(platform::BarTool *Tool) override;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
};
