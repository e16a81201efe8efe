#include "print/PrintedDocuments.h"

#include "core/DocumentText.h"

#include <QList>

namespace {
// Ends a list: paragraph formats back to the default, an empty line.
constexpr char kEndList[] = "\\par \\pard\\plain\\f2\\fs24";
constexpr char kOpening[] = "\\deflang1033\\pard";
constexpr char kBullet[] = "{\\pntext\\f1\\'b7\\tab}";

// A page's opening heading as the heading of a later section: a paragraph
// of its own in the same format.
QByteArray asLaterHeading(const QByteArray &opening)
{
    QByteArray heading = opening;
    heading.replace(0, qsizetype(sizeof kOpening) - 1, "\\par ");
    return heading;
}

// A one-item page (heading, empty line, bulleted item) as a later section
// of a printed document: its heading a paragraph of its own, the empty line
// as on screen, the item's text replaced by the printed one.
QByteArray laterSection(const QString &pageName, const QByteArray &printedItem)
{
    const QList<QByteArray> f = BuiltInFragments(ManualPageFile(pageName));
    if (f.size() < 6 || !f.at(2).startsWith(kOpening) || !f.at(4).contains(kBullet))
        return {};
    const QByteArray heading = asLaterHeading(f.at(2));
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

QByteArray ManagementProceduresPrintText()
{
    static const char *const sections[] = {"Aim", "Responsibility", "Method", "Records", "References"};
    QByteArray out;
    QByteArray closing;
    bool endedInList = false;
    for (const char *name : sections) {
        QList<QByteArray> f = BuiltInFragments(ProcedureSectionFile(QLatin1String(name)));
        // Prologue, colour table, opening heading, at least one line, closing.
        if (f.size() < 5 || !f.at(2).startsWith(kOpening))
            return {};
        // A blank that ends a line of the window's text is not printed.
        for (QByteArray &fragment : f)
            while (fragment.endsWith(' '))
                fragment.chop(1);
        closing = f.takeLast();
        if (out.isEmpty()) {
            out = f.join();
        } else {
            // One empty line between sections: a list's end makes it, or a
            // blank line of its own.
            out += endedInList ? QByteArray(kEndList) : QByteArray("\\par");
            out += asLaterHeading(f.at(2));
            out += f.mid(3).join();
        }
        endedInList = f.last().contains(kBullet);
    }
    return out + closing;
}

namespace {
// A heading of the guide's printout between empty 12-point lines; the first
// of them also ends any list or indent before it.
QByteArray guideHeading(const QByteArray &heading)
{
    return QByteArray(kEndList) + "\\par " + heading + "\\par \\plain\\f2\\fs24";
}

// A window's text as a later part of one document: no prologue and no
// closing, its opening a paragraph of its own. Empty when it is missing.
QByteArray laterPart(const QList<QByteArray> &f)
{
    if (f.size() < 4 || !f.at(2).startsWith(kOpening))
        return {};
    QByteArray body = f.mid(2, f.size() - 3).join();
    body.replace(0, qsizetype(sizeof "\\deflang1033") - 1, "\\par ");
    return body;
}

QByteArray guideView(const char *view)
{
    return laterPart(BuiltInFragments(GuideViewFile(QLatin1String(view))));
}
} // namespace

QByteArray ImplementationGuidePrintText()
{
    const QList<QByteArray> requirement = BuiltInFragments(GuideViewFile(QStringLiteral("Requirement")));
    const QByteArray views[] = {guideView("Requirement"), guideView("Procedure"), guideView("Implementation"),
                                guideView("Tips")};
    if (requirement.size() < 4)
        return {};
    for (const QByteArray &view : views)
        if (view.isEmpty())
            return {};

    // The seven advice texts under one hanging indent: the first keeps its
    // paragraph format, the others continue it.
    constexpr char kAdviceFormat[] = "\\par \\pard\\li360\\fi-360\\tx360";
    QByteArray advice;
    for (int point = 1; point <= 7; ++point) {
        QByteArray text = laterPart(BuiltInFragments(GuideAdviceFile(point)));
        if (!text.startsWith(kAdviceFormat))
            return {};
        if (point > 1)
            text.replace(0, qsizetype(sizeof kAdviceFormat) - 1, "\\par ");
        advice += text;
    }

    QByteArray rtf = requirement.at(0) + requirement.at(1);
    rtf += "\\deflang1033\\pard\\plain\\f2\\fs30\\b Step 17\\tab Emergency Preparedness and Response";
    rtf += guideHeading("\\plain\\f2\\fs28\\b\\i The Requirement in brief.......") + views[0];
    rtf += guideHeading("\\plain\\f2\\fs28\\b\\i Do I need a Procedure?\\'85\\'85.") + views[1];
    rtf += guideHeading("\\plain\\f2\\fs28\\b\\i Implementation action\\'85\\'85") + views[2];
    rtf += guideHeading("\\plain\\f2\\fs30\\b marlven\\plain\\f2\\fs32  \\plain\\f2\\fs28\\b\\i advice\\'85\\'85")
           + advice;
    rtf += guideHeading("\\plain\\f2\\fs28\\b\\i HOT TIPS!!\\'85..") + views[3];
    rtf += guideHeading("\\plain\\f2\\fs28\\b\\i Related topics\\'85\\'85.");
    rtf +=
        "\\par \\pard\\li360\\fi-360\\tx360{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'b7}}\\plain\\f2\\fs24\\b "
        "{\\pntext\\f1\\'b7\\tab}Environment Manual, Emergency Preparedness and Response (Section 4.4.7)"
        "\\par {\\pntext\\f1\\'b7\\tab}Management Procedure for Emergency Planning (C11)"
        "\\par {\\pntext\\f1\\'b7\\tab}Action Tool for Key Points to Include in Emergency Plans (T1.C11)"
        "\\par {\\pntext\\f1\\'b7\\tab}Record, Emergency Plan (R1.C11)";
    rtf += "\\par }";
    return rtf;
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
