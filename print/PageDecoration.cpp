/*
 * Pure helpers for the preview's page decoration, with no shared state, so they can be called
 * again on every page. Each table format lists its column widths between "|" and ends with ";";
 * the free column gets whatever text width the fixed columns leave.
 */
#include "print/PageDecoration.h"

#include "core/MakerAddress.h"

#include <algorithm>
#include <cmath>

namespace {
// Rounds halves away from zero, so 7653.5 becomes "7654".
QString width(double w)
{
    return QString::number(std::lround(w));
}
} // namespace

QString headerFormat(double pageWidth, double marginLeft, double marginRight)
{
    // For example, page 11906 with margins 1000 and 1000 gives 11906-2000-2250-2 = 7654 for the
    // second column.
    return QStringLiteral("^+2250|^+") + width(pageWidth - marginLeft - marginRight - 2250 - 2) + QLatin1Char(';');
}

QString footerFormat(double pageWidth, double marginLeft, double marginRight)
{
    return QStringLiteral("<+3500|<+") + width(pageWidth - marginLeft - marginRight - 3500 - 1500 - 2)
           + QStringLiteral("|<+1500;");
}

QString smallPrintFormat(double pageWidth, double marginLeft, double marginRight)
{
    return QStringLiteral("<+") + width(pageWidth - marginLeft - marginRight - 1900 - 2) + QStringLiteral("|>+1900;");
}

HeaderPlace headerPlace(double marginTop, double headerHeight)
{
    // With marginTop 1440, a header 900 high starts at 640 and ends at 1540, below the margin, so
    // the body starts at 1660.
    const double top = std::max(0.0, marginTop - kHeaderBand);
    const double bottom = top + headerHeight;
    // A body pushed down keeps a small gap below the header.
    return {top, bottom > marginTop ? bottom + kHeaderGap : marginTop};
}

QStringList footerRow(int footerStyle, int page)
{
    const QString number = QStringLiteral("Page: ") + QString::number(page);
    if (footerStyle == 2 || footerStyle == 3)
        return {QStringLiteral("Issue:   "), QStringLiteral("Authorized by:"), number};
    return {QStringLiteral(" "), QStringLiteral(" "), number};
}

QStringList smallPrintRow()
{
    return {QStringLiteral("Model document for your own organisation's use. All rights reserved."),
            QString::fromLatin1(MakerWebAddress)};
}

QString headerOrganisation(int set, int version, const QString &storedCompany)
{
    if (version == 2)
        return storedCompany;
    if (version == 1 && (set == 2 || set == 3))
        return QStringLiteral("Fenwold Inc");
    return QStringLiteral("marlven");
}

QRectF recordPageRect(const QRectF &area, const QSize &picture)
{
    if (picture.isEmpty() || area.isEmpty())
        return area;
    // For example, a 200x100 picture in a 1000x800 area becomes 1000x500, offset 150 down.
    const QSizeF fitted = QSizeF(picture).scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.left() + (area.width() - fitted.width()) / 2, area.top() + (area.height() - fitted.height()) / 2,
                  fitted.width(), fitted.height());
}
