#include "print/PrintedDocuments.h"

#include "core/DocumentText.h"

#include <QList>

namespace {
// Ends a list: paragraph formats back to the default, an empty line.
constexpr char kEndList[] = "\\par \\pard\\plain\\f2\\fs24";
constexpr char kOpening[] = "\\deflang1033\\pard";
constexpr char kBullet[] = "{\\pntext\\f1\\'b7\\tab}";

// A one-item page (heading, empty line, bulleted item) as a later section
// of a printed document: its heading a paragraph of its own, the empty line
// as on screen, the item's text replaced by the printed one.
QByteArray laterSection(const QString &pageName, const QByteArray &printedItem)
{
    const QList<QByteArray> f = BuiltInFragments(ManualPageFile(pageName));
    if (f.size() < 6 || !f.at(2).startsWith(kOpening) || !f.at(4).contains(kBullet))
        return {};
    QByteArray heading = f.at(2);
    heading.replace(0, qsizetype(sizeof kOpening) - 1, "\\par ");
    const QByteArray item = f.at(4).left(f.at(4).indexOf(kBullet) + qsizetype(sizeof kBullet) - 1);
    return kEndList + heading + f.at(3) + item + printedItem;
}
} // namespace

QByteArray EnvironmentManualPrintText()
{
    const QList<QByteArray> commitment = BuiltInFragments(ManualPageFile(QStringLiteral("Commitment")));
    const QByteArray procedures = laterSection(QStringLiteral("Procedures"),
                                               "Management Procedure C11\\tab -\\tab Emergency Planning");
    const QByteArray references = laterSection(QStringLiteral("References"),
                                               "ISO 14001 : 1996, requirement 4.4.7\\tab -\\tab "
                                               "Emergency preparedness and response");
    if (commitment.size() < 4 || procedures.isEmpty() || references.isEmpty())
        return {};
    // The Commitment page as the window shows it, without its closing, then
    // the two later sections and the closing.
    return commitment.mid(0, commitment.size() - 1).join() + procedures + references + commitment.last();
}

QByteArray ActionToolsPrintText()
{
    QList<QByteArray> fragments = BuiltInFragments(ActionToolFile());
    // The window's copies end a few fragments in a blank (sub-headings,
    // paragraph resets); the printout has none. Every fragment starts with a
    // control word or a group, so no word joins across two of them.
    for (QByteArray &fragment : fragments)
        while (fragment.endsWith(' '))
            fragment.chop(1);
    return fragments.join();
}
