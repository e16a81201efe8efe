#include "viewers/common/DocumentRequests.h"

#include "platform/forms/Form.h"
#include "tour/StepTargets.h"

void requestPrint(DocumentSet set, qint32 version, const QString &section, const QString &title)
{
    Q_UNUSED(set);
    Q_UNUSED(version);
    Q_UNUSED(section);
    Q_UNUSED(title);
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
