// The print and preview control: tables, pagination, page events, pictures,
// the printer list, and what the preview and a PDF file show of a document.
#include "platform/printing/PreviewWidget.h"
#include "platform/printing/PrintControl.h"
#include "platform/printing/PrintPage.h"
#include "platform/printing/Printers.h"

#include "tests/support/PdfCheck.h"

#include <QPdfWriter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <limits>

using namespace platform;

Q_DECLARE_METATYPE(QList<BodyLine>)
Q_DECLARE_METATYPE(QList<BodySlice>)

namespace {

// A body of numbered paragraphs, each long enough to wrap over several
// lines; every word is unique, so a lost or repeated line shows.
QByteArray longBody(int paragraphs, QStringList *words)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\pard\\plain\\f0\\fs24 ";
    for (int p = 1; p <= paragraphs; ++p) {
        for (int w = 1; w <= 24; ++w) {
            const QString word =
                QStringLiteral("p%1w%2").arg(p, 3, 10, QLatin1Char('0')).arg(w, 2, 10, QLatin1Char('0'));
            *words << word;
            rtf += word.toLatin1() + ' ';
        }
        rtf += "\\par ";
    }
    return rtf + "}";
}

QStringList wordsOf(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QString writePdf(const PrintControl &vs, const QString &path, int first = 1, int last = 9999)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    return vs.renderPages(writer, first, last) ? path : QString();
}

// Header and footer as a document's page events would draw them.
struct Decorator
{
    PrintControl &vs;
    int headers = 0;
    int footers = 0;
    void attach()
    {
        QObject::connect(&vs, &PrintControl::pageHeader, &vs, [this] {
            ++headers;
            vs.setCurrentY(vs.marginTop() - 800);
            vs.addTable(QStringLiteral("^+2250|^+7000;"), {{QStringLiteral("Org"), QStringLiteral("Title")}});
        });
        QObject::connect(&vs, &PrintControl::pageFooter, &vs, [this] {
            ++footers;
            vs.setCurrentY(vs.pageHeight() - vs.marginBottom());
            vs.addTable(QStringLiteral("<+3500|<+5000;"),
                        {{QStringLiteral("Footer"), QStringLiteral("Page: %1").arg(vs.currentPage())}});
        });
    }
};

// What a page holds, item by item: enough to tell two layouts apart.
QStringList describe(const PrintPage &page)
{
    QStringList items;
    auto rect = [](const QRectF &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    for (const PageItem &item : page.items) {
        if (auto *body = std::get_if<PageBody>(&item))
            items << QStringLiteral("body ") + rect(body->source)
                         + QStringLiteral(" at %1,%2").arg(body->dest.x()).arg(body->dest.y());
        else if (auto *table = std::get_if<PageTable>(&item))
            items << QStringLiteral("table ") + rect(table->rect()) + u' '
                         + (table->rows.isEmpty() ? QString() : table->rows.first().cells.last().lines.value(0).text);
        else
            items << QStringLiteral("picture");
    }
    return items;
}

// The lowest row with ink between two heights of a page picture, as a
// fraction of the page height: where the body's last line ends.
double lastInkRow(const QImage &image, double fromFraction, double toFraction)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const int from = int(gray.height() * fromFraction);
    const int to = int(gray.height() * toFraction);
    for (int y = to; y >= from; --y) {
        const uchar *row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            if (row[x] < 128)
                return double(y) / gray.height();
    }
    return -1;
}

} // namespace

class TestPrintControl : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void cleanup() { setInstalledPrintersProvider({}); }

    void tableFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("firstWidth");
        QTest::addColumn<int>("firstAlign");
        QTest::addColumn<int>("lastWidth");
        QTest::newRow("header") << "^+2250|^+7236;" << 2 << 2250 << int(Qt::AlignHCenter) << 7236;
        QTest::newRow("footer") << "<+3500|<+4234|<+1500;" << 3 << 3500 << int(Qt::AlignLeft) << 1500;
        QTest::newRow("small print") << "<+7536|>+1900;" << 2 << 7536 << int(Qt::AlignLeft) << 1900;
        QTest::newRow("no width") << "^+2250|^+;" << 0 << 0 << 0 << 0;
        QTest::newRow("letters") << "^+abc;" << 0 << 0 << 0 << 0;
    }
    void tableFormat()
    {
        QFETCH(QString, format);
        QFETCH(int, columns);
        const auto parsed = parseTableFormat(format);
        QCOMPARE(parsed.has_value(), columns > 0);
        if (!parsed)
            return;
        QCOMPARE(parsed->size(), columns);
        QTEST(parsed->first().width, "firstWidth");
        QTEST(int(parsed->first().align), "firstAlign");
        QTEST(parsed->last().width, "lastWidth");
    }

    void paginate_data()
    {
        QTest::addColumn<QList<BodyLine>>("lines");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("page");
        QTest::addColumn<QList<BodySlice>>("slices");
        auto run = [](std::initializer_list<double> heights, int blanksAtEnd = 0) {
            QList<BodyLine> lines;
            double y = 0;
            for (double h : heights) {
                lines << BodyLine{y, y + h, false};
                y += h;
            }
            for (int i = 0; i < blanksAtEnd; ++i) {
                lines << BodyLine{y, y + 100, true};
                y += 100;
            }
            return lines;
        };
        QTest::newRow("fits") << run({100, 100, 100}) << 1000.0 << 1000.0 << QList<BodySlice>{{0, 300}};
        QTest::newRow("breaks between lines")
            << run({100, 100, 100, 100, 100}) << 250.0 << 250.0 << QList<BodySlice>{{0, 200}, {200, 400}, {400, 500}};
        QTest::newRow("shorter first page")
            << run({100, 100, 100, 100}) << 150.0 << 300.0 << QList<BodySlice>{{0, 100}, {100, 400}};
        QTest::newRow("no room on the first page")
            << run({100, 100}) << 50.0 << 300.0 << QList<BodySlice>{{0, 0}, {0, 200}};
        QTest::newRow("line taller than a page")
            << run({100, 500, 100}) << 300.0 << 300.0 << QList<BodySlice>{{0, 100}, {100, 600}, {600, 700}};
        QTest::newRow("blank lines at the end start no page")
            << run({100, 100, 100}, 2) << 300.0 << 300.0 << QList<BodySlice>{{0, 300}};
        QTest::newRow("blank lines inside still break")
            << QList<BodyLine>{{0, 100, false}, {100, 200, true}, {200, 300, true}, {300, 400, false}} << 250.0 << 250.0
            << QList<BodySlice>{{0, 200}, {200, 400}};
    }
    void paginate()
    {
        QFETCH(QList<BodyLine>, lines);
        QFETCH(double, first);
        QFETCH(double, page);
        QFETCH(QList<BodySlice>, slices);
        const QList<BodySlice> got = paginateBody(lines, first, page);
        QCOMPARE(got.size(), slices.size());
        for (int i = 0; i < got.size(); ++i) {
            QCOMPARE(got.at(i).top, slices.at(i).top);
            QCOMPARE(got.at(i).bottom, slices.at(i).bottom);
        }
    }

    // A long body over several pages: every word once, in order, the same
    // header and footer on every page with only the page number changing,
    // A4 portrait throughout, and no blank page at the end.
    void longBodyToPdf()
    {
        PrintControl vs;
        Decorator decorate{vs};
        decorate.attach();
        vs.setHeaderText(QStringLiteral(" "));
        vs.setFooterText(QStringLiteral(" "));
        QStringList words;
        vs.startDoc();
        vs.renderRtf(longBody(60, &words) + "\\par \\par \\par }");
        vs.endDoc();
        const int pages = vs.pageCount();
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QCOMPARE(decorate.headers, pages);
        QCOMPARE(decorate.footers, pages);

        const QString pdf = writePdf(vs, dir.filePath(QStringLiteral("long.pdf")));
        QVERIFY(!pdf.isEmpty());
        const QList<QSizeF> sizes = pdfPageSizes(pdf);
        QCOMPARE(sizes.size(), pages);
        for (const QSizeF &s : sizes) {
            QCOMPARE(qRound(s.width()), qRound(kA4WidthPts));
            QCOMPARE(qRound(s.height()), qRound(kA4HeightPts));
        }
        QStringList printed;
        for (int p = 1; p <= pages; ++p) {
            const QStringList pageWords = wordsOf(pdfPageText(pdf, p));
            QCOMPARE(pageWords.mid(0, 2), (QStringList{QStringLiteral("Org"), QStringLiteral("Title")}));
            QCOMPARE(pageWords.mid(pageWords.size() - 3),
                     (QStringList{QStringLiteral("Footer"), QStringLiteral("Page:"), QString::number(p)}));
            const QStringList body = pageWords.mid(2, pageWords.size() - 5);
            QVERIFY2(!body.isEmpty(), qPrintable(QStringLiteral("page %1 is blank").arg(p)));
            printed << body;
        }
        QCOMPARE(printed, words);
    }

    // A body that ends the document in steps: page 1 is there at once, the
    // others come through the event loop with their page events, and the
    // document is the one made at once. The page shown, or the whole
    // document, asked for early is laid out then; a new document drops
    // what is left of the old, and so does the control's end.
    void bodyInSteps()
    {
        QStringList words;
        const QByteArray rtf = longBody(60, &words) + "\\par \\par \\par }";
        PrintControl atOnce;
        Decorator reference{atOnce};
        reference.attach();
        atOnce.setHeaderText(QStringLiteral(" "));
        atOnce.setFooterText(QStringLiteral(" "));
        atOnce.startDoc();
        atOnce.renderRtf(rtf);
        atOnce.endDoc();
        const int pages = atOnce.pageCount();
        QVERIFY2(pages >= 4, qPrintable(QString::number(pages)));

        PrintControl vs;
        Decorator decorate{vs};
        decorate.attach();
        vs.setHeaderText(QStringLiteral(" "));
        vs.setFooterText(QStringLiteral(" "));
        QSignalSpy added(&vs, &PrintControl::pagesAdded);
        vs.startDoc();
        vs.endDocWithRtf(rtf);
        QCOMPARE(vs.readyPageCount(), 1);
        QVERIFY(vs.morePagesComing());
        QCOMPARE(decorate.headers, 1);
        QCOMPARE(vs.previewPage(), 1);
        QTRY_VERIFY(!vs.morePagesComing());
        QCOMPARE(vs.readyPageCount(), pages);
        QCOMPARE(decorate.headers, pages);
        QCOMPARE(decorate.footers, pages);
        QCOMPARE(added.size(), pages - 1);
        QCOMPARE(vs.previewPage(), 1);
        for (int p = 0; p < pages; ++p)
            QCOMPARE(describe(vs.pages()->at(p)), describe(atOnce.pages()->at(p)));

        // Asked for early: the page shown, then the whole document.
        vs.startDoc();
        vs.endDocWithRtf(rtf);
        vs.setPreviewPage(3);
        QCOMPARE(vs.previewPage(), 3);
        QCOMPARE(vs.readyPageCount(), 3);
        QCOMPARE(vs.pageCount(), pages);
        QVERIFY(!vs.morePagesComing());
        QCOMPARE(vs.previewPage(), 3);
        QCOMPARE(vs.pages()->size(), pages);

        // A new document while pages are coming: none of the old follows.
        vs.startDoc();
        vs.endDocWithRtf(rtf);
        const int headers = decorate.headers;
        vs.startDoc();
        vs.newPage();
        vs.endDoc();
        QTest::qWait(50);
        QCOMPARE(vs.pageCount(), 2);
        QCOMPARE(decorate.headers, headers + 2);

        // The control goes while pages are coming: nothing runs for it.
        auto *gone = new PrintControl;
        gone->setHeaderText(QStringLiteral(" "));
        int late = 0;
        QObject::connect(gone, &PrintControl::pageHeader, gone, [&late, gone] {
            ++late;
            gone->addTable(QStringLiteral("^+2250;"), {{QStringLiteral("Org")}});
        });
        gone->startDoc();
        gone->endDocWithRtf(rtf);
        QVERIFY(gone->morePagesComing());
        delete gone;
        QTest::qWait(50);
        QCOMPARE(late, 1);
    }

    // A bulleted item that wraps hangs its further lines where its text
    // starts after the bullet, in print as on screen (283 twips here).
    void wrappedListItemsHangInPrint()
    {
        PrintControl vs;
        vs.startDoc();
        QByteArray item = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset2 Symbol;}"
                          "{\\f2\\froman Times New Roman;}}\\deflang1033\\pard\\plain\\f2\\fs24 Before"
                          "\\par \\pard\\li283\\fi-283{\\*\\pn\\pnlvlblt\\pnf1\\pnindent283{\\pntxtb\\'b7}}"
                          "\\plain\\f2\\fs24 {\\pntext\\f1\\'b7\\tab}";
        for (int i = 0; i < 40; ++i)
            item += "words that wrap ";
        vs.renderRtf(item + "\\par }");
        vs.endDoc();
        const auto *body = std::get_if<PageBody>(&vs.pages()->first().items.first());
        QVERIFY(body);
        const QTextBlock block = body->document->begin().next();
        QTextLayout *layout = block.layout();
        QVERIFY(layout->lineCount() >= 2);
        const double textStart = layout->lineAt(0).cursorToX(block.text().indexOf(QLatin1Char('\t')) + 1);
        QVERIFY2(qAbs(textStart - 283) < 2, qPrintable(QString::number(textStart)));
        QVERIFY2(qAbs(layout->lineAt(1).x() - 283) < 2, qPrintable(QString::number(layout->lineAt(1).x())));
    }

    // A range of pages prints those pages alone; a range outside the
    // document prints nothing.
    void pageRange()
    {
        PrintControl vs;
        QStringList words;
        vs.startDoc();
        vs.renderRtf(longBody(60, &words));
        vs.endDoc();
        QVERIFY(vs.pageCount() >= 3);
        const QString all = writePdf(vs, dir.filePath(QStringLiteral("all.pdf")));
        const QString range = writePdf(vs, dir.filePath(QStringLiteral("range.pdf")), 2, 3);
        QCOMPARE(pdfPageSizes(range).size(), 2);
        QCOMPARE(pdfPageText(range, 1), pdfPageText(all, 2));
        QCOMPARE(pdfPageText(range, 2), pdfPageText(all, 3));
        QPdfWriter none(dir.filePath(QStringLiteral("none.pdf")));
        QVERIFY(!vs.renderPages(none, vs.pageCount() + 1, vs.pageCount() + 2));
    }

    // Text in a cell is shown as it stands: separators of the format split nothing.
    void tableCellsArePlainText()
    {
        PrintControl vs;
        vs.startDoc();
        vs.addTable(QStringLiteral("^+2250|^+7000;"), {{QStringLiteral("A|B;C"), QStringLiteral("<b>x</b>")}});
        vs.endDoc();
        const PageTable &t = std::get<PageTable>(vs.pages()->first().items.first());
        QCOMPARE(t.rows.size(), 1);
        QCOMPARE(t.rows.first().cells.size(), 2);
        const QString pdf = writePdf(vs, dir.filePath(QStringLiteral("cells.pdf")));
        const QString text = pdfPageText(pdf, 1);
        QVERIFY2(text.contains(QStringLiteral("A|B;C")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("<b>x</b>")), qPrintable(text));
    }

    // A long cell wraps in its column and makes its row taller; tableHeight
    // says so before the table is added.
    void tableRowsGrowWithWrappedText()
    {
        PrintControl vs;
        const QString format = QStringLiteral("^+2250|^+7000;");
        const double one = vs.tableHeight(format, {{QStringLiteral("Org"), QStringLiteral("T")}});
        const double three = vs.tableHeight(
            format, {{QStringLiteral("A very long organisation name that wraps"), QStringLiteral("T")}});
        QVERIFY(one > 0);
        QVERIFY2(three > 2.5 * (one - 2 * kCellPadY), qPrintable(QStringLiteral("%1 %2").arg(one).arg(three)));
    }

    // The page events run only while their texts are not empty.
    void pageEventsFollowTheTexts()
    {
        PrintControl vs;
        Decorator decorate{vs};
        decorate.attach();
        vs.startDoc();
        vs.newPage();
        vs.endDoc();
        QCOMPARE(vs.pageCount(), 2);
        QCOMPARE(decorate.headers + decorate.footers, 0);
        vs.setHeaderText(QStringLiteral(" "));
        vs.startDoc();
        vs.newPage();
        vs.endDoc();
        QCOMPARE(decorate.headers, 2);
        QCOMPARE(decorate.footers, 0);
    }

    // A document started while another is open replaces it, and a second end
    // changes nothing: the pages come once.
    void nestedStartGivesOneDocument()
    {
        PrintControl vs;
        vs.startDoc();
        vs.newPage();
        vs.startDoc();
        vs.drawPicture(QImage(10, 10, QImage::Format_RGB32), QRectF(1440, 1440, 1440, 1440));
        vs.endDoc();
        vs.endDoc();
        QCOMPARE(vs.pageCount(), 1);
        QCOMPARE(vs.pages()->first().items.size(), 1);
    }

    void paperChangedDuringADocument_data()
    {
        QTest::addColumn<bool>("inSteps");
        QTest::newRow("laid out at once") << false;
        QTest::newRow("pages coming") << true;
    }
    // Orientation and paper set while a document is generated are the next
    // document's: every page of one document has the paper it started on,
    // and its body stays inside that page's margins.
    void paperChangedDuringADocument()
    {
        QFETCH(bool, inSteps);
        QStringList words;
        const QByteArray rtf = longBody(40, &words);
        PrintControl vs;
        vs.setOrientation(1);
        vs.startDoc();
        const QSizeF started(vs.pageWidth(), vs.pageHeight());
        QVERIFY(started.width() > started.height());
        vs.setOrientation(0);
        vs.setPaperSize(QPageSize(QPageSize::Letter));
        if (inSteps) {
            vs.endDocWithRtf(rtf);
            QVERIFY(vs.morePagesComing());
            QTRY_VERIFY(!vs.morePagesComing());
        } else {
            vs.renderRtf(rtf);
            vs.endDoc();
        }
        const auto pages = vs.pages();
        QVERIFY2(pages->size() >= 3, qPrintable(QString::number(pages->size())));
        for (const PrintPage &page : *pages) {
            QCOMPARE(page.size, started);
            for (const PageItem &item : page.items)
                if (auto *body = std::get_if<PageBody>(&item)) {
                    QVERIFY(body->dest.x() + body->source.width() <= page.size.width() - vs.marginRight() + 1);
                    QVERIFY(body->dest.y() + body->source.height() <= page.size.height() - vs.marginBottom() + 1);
                }
        }

        // The next document takes them.
        vs.startDoc();
        vs.endDoc();
        QCOMPARE(vs.pages()->first().size, QSizeF(12240, 15840)); // Letter, portrait
    }

    // Pictures on landscape pages, stretched over the rectangle; the PDF
    // keeps the orientation.
    void landscapePictures()
    {
        PrintControl vs;
        vs.setOrientation(1);
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        vs.startDoc();
        const QRectF area(vs.marginLeft(), vs.marginTop(), vs.pageWidth() - 2880, vs.pageHeight() - 2880);
        vs.drawPicture(red, area);
        vs.newPage();
        vs.drawPicture(red, area);
        vs.endDoc();
        QVERIFY(vs.pages()->first().size.width() > vs.pages()->first().size.height());
        const QString pdf = writePdf(vs, dir.filePath(QStringLiteral("pictures.pdf")));
        const QList<QSizeF> sizes = pdfPageSizes(pdf);
        QCOMPARE(sizes.size(), 2);
        QCOMPARE(qRound(sizes.last().width()), qRound(kA4HeightPts));
        const QImage page = pdfPageImage(pdf, 2, 36);
        const QColor middle = page.pixelColor(page.width() / 2, page.height() / 2);
        QVERIFY(middle.red() > 240 && middle.green() < 16 && middle.blue() < 16);
        QCOMPARE(page.pixelColor(5, 5), QColor(Qt::white)); // the margins stay clear
    }

    void printerList()
    {
        PrintControl vs;
        QVERIFY(installedPrinters().contains(pdfPrinterName()));
        QVERIFY(vs.printerCount() >= 1);
        setInstalledPrintersProvider([] { return QStringList(); });
        QCOMPARE(vs.printerCount(), 0);
    }

    void previewGeometry_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("shown");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("sheets");
        // Paper 12000 x 15000 twips, viewport 6300 x 8100 twips (420 x 540 px).
        QTest::newRow("percent") << 0 << 3 << 1 << 75.0 << 1;
        QTest::newRow("page width") << 4 << 3 << 0 << 50.0 << 1;
        QTest::newRow("whole page") << 3 << 3 << 0 << 50.0 << 1;
        QTest::newRow("two pages") << 2 << 3 << 1 << 24.375 << 2;
        QTest::newRow("two pages at the last") << 2 << 3 << 2 << 24.375 << 1;
        QTest::newRow("two pages without pages") << 2 << 0 << 0 << 24.375 << 0;
        QTest::newRow("two pages without pages, any page asked")
            << 2 << 0 << std::numeric_limits<int>::max() << 24.375 << 0;
        QTest::newRow("thumbnails") << 1 << 4 << 0 << 24.375 << 4;
        QTest::newRow("thumbnails keep 10 %") << 1 << 200 << 0 << 10.0 << 200;
    }
    void previewGeometry()
    {
        QFETCH(int, mode);
        QFETCH(int, pages);
        QFETCH(int, shown);
        QFETCH(double, zoom);
        QFETCH(int, sheets);
        const PreviewGeometry g = platform::previewGeometry(QSizeF(12000, 15000), QSize(6300, 8100), ZoomMode(mode), 75,
                                                            pages, shown);
        QCOMPARE(g.zoom, zoom);
        QCOMPARE(g.pages.size(), sheets);
        if (sheets)
            QCOMPARE(g.pages.first().first, mode == 1 ? 0 : shown);
        for (const auto &[index, sheet] : g.pages) {
            QCOMPARE(sheet.width(), qRound(12000 * zoom / 100));
            QVERIFY(QRect(QPoint(0, 0), g.content).contains(sheet));
        }
        if (sheets == 2)
            QVERIFY(g.pages.at(0).second.right() < g.pages.at(1).second.left());
    }

    // Whatever number the page box gives, a page of the document is shown.
    void shownPageOfAnyNumber_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("shown");
        QTest::newRow("inside") << 3 << 2 << 2;
        QTest::newRow("0") << 3 << 0 << 1;
        QTest::newRow("above the count") << 3 << 4 << 3;
        QTest::newRow("smallest int") << 3 << std::numeric_limits<int>::min() << 1;
        QTest::newRow("largest int") << 3 << std::numeric_limits<int>::max() << 3;
        QTest::newRow("no pages") << 0 << std::numeric_limits<int>::min() << 0;
    }
    void shownPageOfAnyNumber()
    {
        QFETCH(int, pages);
        QFETCH(int, asked);
        PrintControl vs;
        vs.resize(400, 300);
        if (pages) {
            vs.startDoc();
            for (int i = 1; i < pages; ++i)
                vs.newPage();
            vs.endDoc();
            vs.setPreviewPage(2);
        }
        vs.setPreviewPage(asked);
        QTEST(vs.previewPage(), "shown");
        vs.setZoomMode(ZoomMode::TwoPages);
        QCOMPARE(int(vs.previewWidget()->geometry().pages.size()),
                 std::min(2, pages - std::max(0, vs.previewPage() - 1)));
    }

    // A page is rendered only when it comes into view, and once per zoom.
    void previewRendersWhatIsSeen()
    {
        PrintControl vs;
        vs.resize(600, 500);
        vs.startDoc();
        vs.newPage();
        vs.newPage();
        vs.endDoc();
        vs.setZoom(50);
        PreviewWidget *view = vs.previewWidget();
        QCOMPARE(view->renderCount(), 0);
        vs.grab();
        QCOMPARE(view->renderCount(), 1);
        vs.grab();
        QCOMPARE(view->renderCount(), 1);
        vs.setPreviewPage(3);
        QCOMPARE(vs.previewPage(), 3);
        vs.grab();
        QCOMPARE(view->renderCount(), 2);
        vs.setPreviewPage(9);
        QCOMPARE(vs.previewPage(), 3);
        QSignalSpy zoomed(&vs, &PrintControl::zoomChanged);
        vs.setZoomMode(ZoomMode::Thumbnails);
        QCOMPARE(zoomed.size(), 1);
        vs.grab();
        QCOMPARE(view->renderCount(), 5);
        vs.setZoom(5000);
        QCOMPARE(vs.zoom(), kMaxZoom);
    }

    // The preview at two zooms breaks the pages where the PDF does: on
    // every page the body's last line ends at the same height.
    void previewMatchesPdf()
    {
        PrintControl vs;
        QStringList words;
        vs.startDoc();
        vs.renderRtf(longBody(40, &words));
        vs.endDoc();
        const QString pdf = writePdf(vs, dir.filePath(QStringLiteral("match.pdf")));
        QVERIFY(vs.pageCount() >= 2);
        for (double zoom : {50.0, 100.0}) {
            vs.setZoom(zoom);
            for (int p = 1; p <= vs.pageCount(); ++p) {
                const QImage shown = vs.previewWidget()->pageImage(p - 1);
                const QImage printed = pdfPageImage(pdf, p, 96);
                const double a = lastInkRow(shown, 0.05, 0.95);
                const double b = lastInkRow(printed, 0.05, 0.95);
                QVERIFY2(a > 0 && qAbs(a - b) < 0.004,
                         qPrintable(QStringLiteral("zoom %1 page %2: %3 vs %4").arg(zoom).arg(p).arg(a).arg(b)));
            }
        }
    }
};

QTEST_MAIN(TestPrintControl)
#include "tst_printcontrol.moc"
