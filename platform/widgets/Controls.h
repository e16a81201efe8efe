#pragma once
// Plain controls placed the way the windows lay out their fixed controls:
// named, at a pixel rectangle, on their parent.

#include <QPushButton>
#include <QRect>
#include <QString>

namespace platform {

inline QPushButton *placedButton(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(place);
    return b;
}

} // namespace platform
