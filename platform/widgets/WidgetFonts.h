#pragma once
// The controls' sans-serif face. Where "MS Sans Serif" is missing, the face
// of Arial's widths stands in: the fontconfig default for it (DejaVu Sans)
// is a fifth wider, and captions laid out for the original width would clip.

#include <QFont>

namespace platform {

inline QFont sansSerifFont(double pointSize, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace platform
