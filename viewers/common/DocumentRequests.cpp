#include "viewers/common/DocumentRequests.h"

#include "core/StepTargets.h"
#include "core/WindowRegistry.h"
#include "platform/forms/Form.h"

void requestPrint(DocumentSet set, qint32 version, const QString &section, const QString &title)
{
    // A preview that could not be loaded has shown why.
    if (PrintRequestWindow *preview = printRequestWindow())
        preview->PrintPreview(qint32(set), QStringLiteral("1"), 1, version, section, title);
}

void requestRecordPrint(const platform::Picture &pic1, const platform::Picture &pic2)
{
    if (PrintRequestWindow *preview = printRequestWindow())
        preview->PrintRecord(pic1, pic2);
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
