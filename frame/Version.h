#pragma once
// The program's version as the windows show it.

#include <QString>

// "Version " followed by the major and minor version numbers.
QString versionLine();
