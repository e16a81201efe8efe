#include "print/PrintedDocuments.h"

#include "viewers/common/DocumentText.h"

namespace {
// The fragments that join the pages into one document.
constexpr char kEndList[] = "\\par \\pard\\plain\\f2\\fs24";
constexpr char kSectionHeading[] = "\\par \\plain\\f2\\fs28\\b ";
constexpr char kOpening[] = "\\deflang1033";
constexpr char kClosing[] = "\\par }";
constexpr char kFirstItem[] = "\\par \\pard\\li360";
constexpr char kBullet[] = "{\\pntext\\f1\\'b7\\tab}";

// The opening of a page's bulleted list up to its first item's text.
QByteArray firstItemOf(const QByteArray &page)
{
    const qsizetype start = page.indexOf(kFirstItem);
    const qsizetype bullet = page.indexOf(kBullet, start);
    if (start < 0 || bullet < 0)
        return {};
    return page.mid(start, bullet + qsizetype(sizeof kBullet) - 1 - start);
}
} // namespace

QByteArray EnvironmentManualPrintText()
{
    const QByteArray commitment = ManualPageText(QStringLiteral("Commitment"));
    const QByteArray item = firstItemOf(ManualPageText(QStringLiteral("Procedures")));
    const qsizetype opening = commitment.indexOf(kOpening);
    const qsizetype closing = commitment.lastIndexOf(kClosing);
    if (opening < 0 || closing < opening || item.isEmpty())
        return {};
    // The prologue and the Commitment page as the window shows it, without
    // its closing; every later section after an empty line.
    QByteArray text = commitment.left(closing);
    text += kEndList;
    text += kSectionHeading;
    text += "Procedures\\par ";
    text += item + "Management Procedure C11\\tab -\\tab Emergency Planning";
    text += kEndList;
    text += kSectionHeading;
    text += "References\\par \\plain\\f2\\fs24 ";
    text += item + "ISO 14001 : 1996, requirement 4.4.7\\tab -\\tab Emergency preparedness and response";
    text += kClosing;
    return text;
}
