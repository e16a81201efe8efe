/*
 * The build may define the numbers; otherwise the line reads "Version 2.0".
 */
#include "frame/Version.h"

#ifndef MARLVEN_VERSION_MAJOR
#define MARLVEN_VERSION_MAJOR 2
#define MARLVEN_VERSION_MINOR 0
#endif

QString versionLine()
{
    return QStringLiteral("Version %1.%2").arg(MARLVEN_VERSION_MAJOR).arg(MARLVEN_VERSION_MINOR);
}
