#pragma once
// The controls' sans-serif face. Where "MS Sans Serif" is missing, the face
// of Arial's widths stands in: the fontconfig default for it (DejaVu Sans)
// is a fifth wider, and captions laid out for the original width would clip.

#include <QFont>
#include <QFontDatabase>

namespace platform {

// The first of those faces that is installed, alone. Given several families,
// Qt asks the desktop for the fallbacks of the first before it tries the
// next, and again for the one it takes, on the first use of each: some
// milliseconds on the way to the first windows. Where none is installed the
// whole list stays, and the desktop's fallbacks decide as before.
inline const QStringList &controlFamilies()
{
    static const QStringList families = [] {
        const QStringList wanted{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                                 QStringLiteral("Arial")};
        // A family installed from several foundries is listed as "Name [Foundry]".
        QStringList installed = QFontDatabase::families();
        for (QString &name : installed)
            name = name.section(QStringLiteral(" ["), 0, 0);
        for (const QString &family : wanted)
            if (installed.contains(family, Qt::CaseInsensitive))
                return QStringList{family};
        return wanted;
    }();
    return families;
}

inline QFont sansSerifFont(double pointSize, bool bold = false)
{
    QFont font;
    font.setFamilies(controlFamilies());
    // The hint documents give their sans-serif faces: Qt keys its font
    // engines by it too, so text in the same face and size shares one.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// The designed Arial face, asked for with the sans-serif hint documents give
// it: drawn in the same face and size as their text or the controls', it
// shares their font engine.
inline QFont arialFont(double pointSize, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace platform
