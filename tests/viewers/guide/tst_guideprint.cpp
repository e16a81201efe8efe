// The guide's printed document: Step 17 in one text, as the preview
// generates it and as a PDF reads back.
#include "core/DocumentText.h"
#include "platform/printing/PrintControl.h"
#include "platform/printing/PrintPage.h"
#include "platform/rtf/RtfReader.h"
#include "print/PageDecoration.h"
#include "print/PrintedDocuments.h"
#include "print/frmPrint.h"

#include "tests/support/PdfCheck.h"
#include "tests/support/WindowTestSupport.h"

#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using namespace platform;
using namespace Qt::StringLiterals;

namespace {
// The title handed to PrintPreview, expected after the guide's name in every page header.
const QString kHeading = u"Step 17 Emergency Preparedness and Response"_s;

// The headings of the printout, in order, as a reader sees them.
const QStringList kHeadings = {
    u"The Requirement in brief......."_s,
    u"Do I need a Procedure?\u2026\u2026."_s,
    u"Implementation action\u2026\u2026"_s,
    u"marlven advice\u2026\u2026"_s,
    u"HOT TIPS!!\u2026.."_s,
    u"Related topics\u2026\u2026."_s,
};
// In the text each item follows a bullet and a TAB as its own line; in the PDF each item only has
// to appear somewhere.
const QStringList kRelated = {
    u"Environment Manual, Emergency Preparedness and Response (Section 4.4.7)"_s,
    u"Management Procedure for Emergency Planning (C11)"_s,
    u"Action Tool for Key Points to Include in Emergency Plans (T1.C11)"_s,
    u"Record, Emergency Plan (R1.C11)"_s,
};

// Turns every run of whitespace into one space and trims the ends, so "Page:\t3\n" becomes "Page:
// 3"; text read back from a PDF then compares equal whatever line breaks it has.
QString squeezed(QString text)
{
    return text.replace(QRegularExpression(u"\\s+"_s), u" "_s).trimmed();
}
} // namespace

class TestGuidePrint : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    QTemporaryDir dir;

private slots:
    void init() { rec.start(); }
    void cleanup() { rec.stop(); }

    // The text: one document, the title line, every heading between empty
    // lines, the views, the seven advice texts and the related topics.
    void documentText()
    {
        // A single \deflang1033 means the RTF has a single document header, and it must close with
        // "\par }".
        const QByteArray rtf = ImplementationGuidePrintText();
        QVERIFY(!rtf.isEmpty());
        QCOMPARE(rtf.count("\\deflang1033"), 1);
        QVERIFY(rtf.endsWith("\\par }"));
        QTextDocument doc;
        QString error;
        QVERIFY2(RtfReader::read(rtf, &doc, &error), qPrintable(error));
        const QStringList lines = doc.toPlainText().split(u'\n');
        QCOMPARE(lines.first(), u"Step 17\tEmergency Preparedness and Response"_s);
        // The title's first fragment is set at 15 points.
        QCOMPARE(doc.begin().begin().fragment().charFormat().fontPointSize(), 15.0);
        // Each heading must come after the one before it, have an empty line on each side, and be
        // bold in its block's format or in its first fragment.
        int last = 0;
        for (const QString &heading : kHeadings) {
            const int at = int(lines.indexOf(heading));
            QVERIFY2(at > last, qPrintable(heading));
            QCOMPARE(lines.at(at - 1), QString());
            QCOMPARE(lines.at(at + 1), QString());
            const QTextBlock block = doc.findBlockByNumber(at);
            QVERIFY(block.charFormat().font().bold() || block.begin().fragment().charFormat().font().bold());
            last = at;
        }
        // The four views, whole, in their places.
        const auto view = [](const char *name) {
            return RtfReader::plainText(GuideViewText(QLatin1String(name))).split(u'\n', Qt::SkipEmptyParts);
        };
        const auto indexOfLine = [&](const QString &line) { return int(lines.indexOf(line)); };
        const int headings[] = {indexOfLine(kHeadings[0]), indexOfLine(kHeadings[1]), indexOfLine(kHeadings[2]),
                                indexOfLine(kHeadings[3]), indexOfLine(kHeadings[4]), indexOfLine(kHeadings[5])};
        const auto between = [&](int from, int to) {
            QStringList out = lines.mid(from + 1, to - from - 1);
            out.removeAll(QString());
            return out;
        };
        // Each view's own plain text, with empty lines removed, must fill the space between its
        // heading and the next; the advice section, between headings 3 and 4, is checked
        // separately.
        QCOMPARE(between(headings[0], headings[1]), view("Requirement"));
        QCOMPARE(between(headings[1], headings[2]), view("Procedure"));
        QCOMPARE(between(headings[2], headings[3]), view("Implementation"));
        QCOMPARE(between(headings[4], headings[5]), view("Tips"));
        // The seven advice texts, numbered, under one hanging indent.
        QStringList advice;
        for (int point = 1; point <= 7; ++point)
            advice << RtfReader::plainText(GuideAdviceText(point)).section(u'\n', 0, 0);
        QCOMPARE(between(headings[3], headings[4]), advice);
        // This skips the empty line after the advice heading and stops before the empty line above
        // the next one; at 15 twips a pixel, a margin of 24 gives 360 twips, and an indent of
        // minus the margin hangs the number.
        for (int i = headings[3] + 2; i < headings[4] - 1; ++i) {
            const QTextBlockFormat f = doc.findBlockByNumber(i).blockFormat();
            QCOMPARE(qRound(f.leftMargin() * 15), 360);
            QCOMPARE(f.textIndent(), -f.leftMargin());
        }
        QStringList related;
        for (const QString &item : kRelated)
            related << u"\u2022\t"_s + item;
        // The related topics run to the end of the document.
        QCOMPARE(between(headings[5], int(lines.size())), related);
    }

    // The hanging indents of the printed lists stand as in the text: the
    // number at the margin, wrapped lines under the text 360 twips in. Laid
    // out on the preview's twip device, they stood 24 twips in.
    void printedIndents()
    {
        frmPrint *w = frmPrint::instance();
        w->PrintPreview(1, u"1"_s, 1, 1, u"Phase II"_s, kHeading);
        const PageBody *body = nullptr;
        // Takes the body of the first page's first PageBody item.
        for (const PageItem &item : w->vs->pages()->first().items)
            if ((body = std::get_if<PageBody>(&item)))
                break;
        QVERIFY(body);
        int checked = 0;
        for (QTextBlock b = body->document->begin(); b.isValid(); b = b.next()) {
            const QTextLayout *layout = b.layout();
            // Only hanging blocks that actually wrap are measured: a negative indent and at least
            // two lines.
            if (b.blockFormat().textIndent() >= 0 || !layout || layout->lineCount() < 2)
                continue;
            // The layout's position plus a line's x gives that line's place from the body's left
            // edge; the first line must stand at 0 and the wrapped line at 360.
            const double first = layout->position().x() + layout->lineAt(0).x();
            const double wrapped = layout->position().x() + layout->lineAt(1).x();
            QVERIFY2(qAbs(first) < 1, qPrintable(b.text()));
            QVERIFY2(qAbs(wrapped - 360) < 1, qPrintable(QString::number(wrapped) + u' ' + b.text()));
            ++checked;
        }
        // At least three wrapped hanging blocks must have been measured.
        QVERIFY(checked >= 3);
    }

    // The preview's pages read back from a PDF: the guide's header on every
    // page, its text in order, the page number alone in the footer.
    void printedPages()
    {
        frmPrint *w = frmPrint::instance();
        w->PrintPreview(1, u"1"_s, 1, 1, u"Phase II"_s, kHeading);
        QCOMPARE(w->DocTitle, u"ISO14001 - Implementation Guide"_s);
        QCOMPARE(w->FooterStyle, 1);
        QCOMPARE(w->vs->documentName(), w->DocTitle);
        const QString pdf = dir.filePath(u"guide.pdf"_s);
        {
            // The writer is scoped so the PDF is finished before it is read back.
            QPdfWriter writer(pdf);
            writer.setResolution(300);
            QVERIFY(w->vs->renderPages(writer, 1, w->vs->pageCount()));
        }
        const int pages = w->vs->pageCount();
        // Each preview page must give exactly one PDF page.
        QCOMPARE(pdfPageSizes(pdf).size(), pages);
        QString all;
        for (int p = 1; p <= pages; ++p) {
            // Each page must start with the header and end with its number followed by the small
            // print row; page 2, for example, ends "Page: 2" and then that row.
            const QString text = squeezed(pdfPageText(pdf, p));
            QVERIFY2(text.startsWith(u"marlven ISO14001 - Implementation Guide Phase II "_s + kHeading),
                     qPrintable(text.left(120)));
            QVERIFY2(text.endsWith(squeezed(u"Page: %1 "_s.arg(p) + smallPrintRow().join(u' '))),
                     qPrintable(text.right(160)));
            all += text + u' ';
        }
        // Each search starts where the previous heading was found, so the title and headings must
        // appear in this order; a missing heading makes indexOf return -1, which fails found >=
        // at.
        int at = 0;
        QStringList expected = {u"Step 17 Emergency Preparedness and Response"_s};
        expected << kHeadings;
        for (const QString &heading : expected) {
            const int found = int(all.indexOf(squeezed(heading), at));
            QVERIFY2(found >= at, qPrintable(heading));
            at = found;
        }
        const QString advice = all.mid(all.indexOf(squeezed(kHeadings[3])));
        // The first verb of each advice point; "3. Document " must follow "2. Include ", and so on
        // through point 7.
        const QStringList verbs = {"Nominate", "Include", "Document", "Refer", "Prepare", "Describe", "Include"};
        int from = 0;
        for (int n = 1; n <= 7; ++n) {
            const int found = int(advice.indexOf(u"%1. %2 "_s.arg(n).arg(verbs[n - 1]), from));
            QVERIFY2(found >= from, qPrintable(verbs[n - 1]));
            from = found;
        }
        for (const QString &item : kRelated)
            QVERIFY2(all.contains(squeezed(item)), qPrintable(item));
    }
};

// QTEST_MAIN runs each private slot in turn; the moc include is needed because the Q_OBJECT class
// is defined in this .cpp.
QTEST_MAIN(TestGuidePrint)
#include "tst_guideprint.moc"
