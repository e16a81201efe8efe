#include "viewers/common/DocumentRequests.h"

#include "platform/forms/Form.h"
#include "print/frmPrint.h"
#include "tour/StepTargets.h"

void requestPrint(DocumentSet set, qint32 version, const QString &section, const QString &title)
{
    frmPrint::instance()->PrintPreview(qint32(set), QStringLiteral("1"), 1, version, section, title);
}

void showCommandCentreMaximised()
{
    // The lookup that creates nothing: a Close never loads the hub.
    for (platform::FormBase *form : platform::FormBase::loadedForms())
        if (auto *hub = dynamic_cast<HubWindow *>(form)) {
            hub->showHubMaximised();
            return;
        }
}
