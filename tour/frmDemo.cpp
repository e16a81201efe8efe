#include "tour/frmDemo.h"

frmDemo::frmDemo() : platform::Form(QStringLiteral("frmDemo"))
{
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setTag(QStringLiteral("0"));
}
