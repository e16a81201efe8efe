#include "viewers/common/DocumentRequests.h"

void requestPrint(DocumentSet set, qint32 version, const QString &section, const QString &title)
{
    Q_UNUSED(set);
    Q_UNUSED(version);
    Q_UNUSED(section);
    Q_UNUSED(title);
}

void showCommandCentreMaximised() {}
