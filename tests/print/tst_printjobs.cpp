// Print jobs: the preview window's documents and records, the page header
// and footer, and the manual's printed document, read back from the
// preview's pages and from PDF files.
#include "core/DocumentText.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/printing/PrintControl.h"
#include "platform/printing/Printers.h"
#include "platform/rtf/RtfReader.h"
#include "platform/settings/Settings.h"
#include "print/PageDecoration.h"
#include "print/PrintedDocuments.h"
#include "print/frmPrint.h"

#include "tests/support/PdfCheck.h"
#include "tests/support/WindowTestSupport.h"

#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

using namespace platform;

namespace {

QString cellText(const TableCell &cell)
{
    QStringList lines;
    for (const TextLine &line : cell.lines)
        lines << line.text;
    return lines.join(QLatin1Char(' '));
}

// The rows of every table on a page, each row as its cells' texts.
QList<QStringList> tableRows(const PrintPage &page)
{
    QList<QStringList> rows;
    for (const PageItem &item : page.items)
        if (auto *table = std::get_if<PageTable>(&item))
            for (const TableRow &row : table->rows) {
                QStringList cells;
                for (const TableCell &cell : row.cells)
                    cells << cellText(cell);
                rows << cells;
            }
    return rows;
}

int countItems(const PrintPage &page, std::size_t kind)
{
    return int(std::count_if(page.items.begin(), page.items.end(),
                             [kind](const PageItem &item) { return item.index() == kind; }));
}

QString writePdf(frmPrint *w, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    return w->vs->renderPages(writer, 1, w->vs->pageCount()) ? path : QString();
}

QStringList wordsOf(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

void storeCompany(const QString &company)
{
    const auto saved = SaveSetting(QStringLiteral("Draftwell"), QStringLiteral("Registration"),
                                   QStringLiteral("Company"), company);
    QVERIFY2(bool(saved), qPrintable(saved.reason));
}

QImage filled(QColor colour)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

const QString kTitle = QStringLiteral("Emergency Preparedness and Response");

} // namespace

class TestPrintJobs : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    QTemporaryDir dir;

private slots:
    void init()
    {
        rec.start();
        QFile::remove(settingsFile(QStringLiteral("Draftwell")));
    }
    void cleanup()
    {
        setInstalledPrintersProvider({});
        rec.stop();
    }

    void organisation_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        const QString acme = QStringLiteral("Acme Works");
        for (const QString &stored : {acme, QString()}) {
            const char *s = stored.isEmpty() ? "none stored" : "stored";
            QTest::addRow("guide master, %s", s) << 1 << 1 << stored << "marlven";
            QTest::addRow("guide own, %s", s) << 1 << 2 << stored << stored;
            QTest::addRow("manual master, %s", s) << 2 << 1 << stored << "Fenwold Inc";
            QTest::addRow("manual own, %s", s) << 2 << 2 << stored << stored;
            QTest::addRow("procedures master, %s", s) << 3 << 1 << stored << "Fenwold Inc";
            QTest::addRow("procedures own, %s", s) << 3 << 2 << stored << stored;
            QTest::addRow("action tools master, %s", s) << 4 << 1 << stored << "marlven";
            QTest::addRow("action tools own, %s", s) << 4 << 2 << stored << stored;
        }
    }
    // Header row 1: the organisation by set, version and stored setting,
    // then the set's title; row 2 the caller's number and heading.
    void organisation()
    {
        QFETCH(int, set);
        QFETCH(int, version);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        if (!stored.isEmpty())
            storeCompany(stored);
        frmPrint *w = frmPrint::instance();
        w->PrintPreview(set, QStringLiteral("1"), 1, version, QStringLiteral("4.4.7"), kTitle);
        const QList<QStringList> rows = tableRows(w->vs->pages()->first());
        QVERIFY(rows.size() >= 2);
        QCOMPARE(rows.at(0).at(0), expected.isEmpty() ? QString() : expected);
        QCOMPARE(rows.at(0).at(1), w->DocTitle);
        QCOMPARE(rows.at(1), (QStringList{QStringLiteral("4.4.7"), kTitle}));
    }

    // The manual's document over several pages (page setup gave it wide
    // margins): the same header rows and footer on every page, only the page
    // number changing, every word of the body once, A4 portrait throughout.
    void manualOnSeveralPages()
    {
        frmPrint *w = frmPrint::instance();
        w->vs->setMargins(QMarginsF(1440, 5000, 1440, 8500));
        w->PrintPreview(2, QStringLiteral("1"), 1, 1, QStringLiteral("4.4.7"), kTitle);
        const int pages = w->vs->pageCount();
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QCOMPARE(w->DocTitle, QStringLiteral("Environment Manual"));
        QCOMPARE(w->vs->documentName(), QStringLiteral("Environment Manual"));

        const QString pdf = writePdf(w, dir.filePath(QStringLiteral("manual.pdf")));
        const QList<QSizeF> sizes = pdfPageSizes(pdf);
        QCOMPARE(sizes.size(), pages);
        for (const QSizeF &s : sizes)
            QVERIFY(s.height() > s.width());

        const QStringList header = wordsOf(QStringLiteral("Fenwold Inc Environment Manual 4.4.7 ") + kTitle);
        QStringList body;
        for (int p = 1; p <= pages; ++p) {
            const QStringList words = wordsOf(pdfPageText(pdf, p));
            QCOMPARE(words.mid(0, header.size()), header);
            const QStringList footer = wordsOf(QStringLiteral("Issue: Authorized by: Page: %1 ").arg(p)
                                               + smallPrintRow().join(QLatin1Char(' ')));
            QCOMPARE(words.mid(words.size() - footer.size()), footer);
            const QStringList pageBody = words.mid(header.size(), words.size() - header.size() - footer.size());
            QVERIFY2(!pageBody.isEmpty(), qPrintable(QStringLiteral("page %1 has no body").arg(p)));
            body << pageBody;
        }
        QCOMPARE(body, wordsOf(RtfReader::plainText(EnvironmentManualPrintText())));
    }

    void footerStyles_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QStringList>("row");
        QTest::newRow("guide") << 1 << QStringList{" ", " ", "Page: "};
        QTest::newRow("manual") << 2 << QStringList{"Issue:   ", "Authorized by:", "Page: "};
        QTest::newRow("procedures") << 3 << QStringList{"Issue:   ", "Authorized by:", "Page: "};
        QTest::newRow("action tools") << 4 << QStringList{" ", " ", "Page: "};
    }
    void footerStyles()
    {
        QFETCH(int, set);
        QFETCH(QStringList, row);
        frmPrint *w = frmPrint::instance();
        w->PrintPreview(set, QStringLiteral("1"), 1, 1, QStringLiteral("1"), kTitle);
        // The last page's footer, with that page's number.
        row.last() += QString::number(w->vs->pageCount());
        const QList<QStringList> rows = tableRows(w->vs->pages()->last());
        QCOMPARE(rows.size(), 5); // two header rows, the footer, a blank line, the small print
        QCOMPARE(rows.at(2), row);
        QCOMPARE(rows.at(3), (QStringList{" ", " "}));
        QCOMPARE(rows.at(4), smallPrintRow());
    }

    // An organisation with the table's separators stays one cell, shown as
    // it stands.
    void organisationShownLiterally()
    {
        storeCompany(QStringLiteral("A|B;C"));
        frmPrint *w = frmPrint::instance();
        w->PrintPreview(2, QStringLiteral("1"), 1, 2, QStringLiteral("4.4.7"), kTitle);
        const QList<QStringList> rows = tableRows(w->vs->pages()->first());
        QCOMPARE(rows.at(0), (QStringList{QStringLiteral("A|B;C"), QStringLiteral("Environment Manual")}));
        QCOMPARE(rows.at(1).size(), 2);
        const QString pdf = writePdf(w, dir.filePath(QStringLiteral("literal.pdf")));
        QVERIFY(pdfPageText(pdf, 1).contains(QStringLiteral("A|B;C")));
    }

    // The header starts at the top of its band (or the paper's edge) and
    // grows down; the body starts at the top margin, or below a header that
    // needs more room than that.
    void headerPlaces()
    {
        auto place = [](double margin, double height) {
            const HeaderPlace p = headerPlace(margin, height);
            return QPointF(p.top, p.bodyTop);
        };
        QCOMPARE(place(1440, 700), QPointF(640, 1440));
        QCOMPARE(place(1440, 800), QPointF(640, 1440));
        QCOMPARE(place(1440, 1000), QPointF(640, 1640 + kHeaderGap));
        QCOMPARE(place(1440, 3000), QPointF(640, 3640 + kHeaderGap));
        QCOMPARE(place(500, 700), QPointF(0, 700 + kHeaderGap));
        QCOMPARE(place(500, 400), QPointF(0, 500));
    }

    // However long the organisation, the header stays in its place on the
    // paper and the body starts below it, on every page alike: read back
    // from the words' boxes in the PDF, no body word under the header on any
    // page, and no word off the paper or above the header's band.
    void headerNeverCoversTheBody_data()
    {
        QTest::addColumn<int>("length");
        for (int length : {20, 60, 100, 250})
            QTest::addRow("%d characters", length) << length;
    }
    void headerNeverCoversTheBody()
    {
        QFETCH(int, length);
        // Words of the organisation, the section and the heading all begin
        // with "Zq", which no body word does.
        QStringList words;
        int used = -1;
        for (char c = 'a'; used + 9 <= length; ++c, used += 9)
            words << QStringLiteral("Zq") + QString(6, QLatin1Char(c));
        words.last() += QString(length - used, QLatin1Char('x'));
        const QString organisation = words.join(QLatin1Char(' '));
        QCOMPARE(organisation.size(), length);
        storeCompany(organisation);
        frmPrint *w = frmPrint::instance();
        w->PrintPreview(3, QStringLiteral("1"), 1, 2, QStringLiteral("ZqC11"),
                        QStringLiteral("Zqemergency Zqplanning"));
        const QString pdf = writePdf(w, dir.filePath(QStringLiteral("header.pdf")));
        QVERIFY(!pdf.isEmpty());
        const QList<PdfPageWords> pages = pdfWords(pdf);
        QCOMPARE(pages.size(), w->vs->pageCount());
        const double band = (w->vs->marginTop() - kHeaderBand) / 20;
        const double footer = (w->vs->pageHeight() - w->vs->marginBottom()) / 20;
        QList<double> bodyTops;
        for (int p = 0; p < pages.size(); ++p) {
            const PdfPageWords &page = pages.at(p);
            QRectF header, body;
            QString organisationRead;
            for (const PdfWord &word : page.words) {
                QVERIFY2(QRectF(QPointF(0, 0), page.size).contains(word.box), qPrintable(word.text));
                if (word.text.startsWith(QLatin1String("Zq"))) {
                    header = header.united(word.box);
                    if (word.text != QLatin1String("ZqC11") && !word.text.startsWith(QLatin1String("Zqemergency"))
                        && !word.text.startsWith(QLatin1String("Zqplanning")))
                        organisationRead += word.text + QLatin1Char(' ');
                }
            }
            QCOMPARE(organisationRead.trimmed(), organisation);
            QVERIFY2(header.top() >= band - 0.5, qPrintable(QString::number(header.top())));
            // The document title stands beside the organisation's first line.
            for (const PdfWord &word : page.words) {
                const bool title = (word.text == QLatin1String("Management")
                                    || word.text == QLatin1String("Procedures"))
                                   && std::abs(word.box.top() - header.top()) < 2;
                if (!word.text.startsWith(QLatin1String("Zq")) && !title && word.box.top() < footer)
                    body = body.united(word.box);
            }
            QVERIFY2(!body.isEmpty(), qPrintable(QStringLiteral("no body on page %1").arg(p + 1)));
            QVERIFY2(body.top() >= header.bottom(),
                     qPrintable(QStringLiteral("page %1: body from %2, header down to %3")
                                    .arg(p + 1)
                                    .arg(body.top())
                                    .arg(header.bottom())));
            bodyTops << body.top();
            QVERIFY(pdfPageText(pdf, p + 1).contains(QStringLiteral("Page: %1").arg(p + 1)));
        }
        // Every page's body starts at the same place (the words may start
        // lower, below a blank line).
        QList<double> sliceTops;
        for (const PrintPage &page : *w->vs->pages())
            for (const PageItem &item : page.items)
                if (auto *slice = std::get_if<PageBody>(&item))
                    sliceTops << slice->dest.y();
        QCOMPARE(sliceTops.size(), pages.size());
        QCOMPARE(sliceTops.count(sliceTops.first()), sliceTops.size());
        for (double top : bodyTops)
            QVERIFY(top >= bodyTops.first() - 0.5);
        // The document's first heading comes first in the body.
        QVERIFY(pdfPageText(pdf, 1).contains(QStringLiteral("Aim")));
    }

    // One or two pictures give as many landscape pages without header or
    // footer; the control is portrait afterwards.
    void records_data()
    {
        QTest::addColumn<bool>("twoPages");
        QTest::newRow("one page") << false;
        QTest::newRow("two pages") << true;
    }
    void records()
    {
        QFETCH(bool, twoPages);
        frmPrint *w = frmPrint::instance();
        w->PrintRecord(filled(Qt::red), twoPages ? filled(Qt::blue) : QImage());
        QCOMPARE(w->PrintedSet, 5);
        QCOMPARE(w->vs->pageCount(), twoPages ? 2 : 1);
        QCOMPARE(w->RecordPageCount, qint16(twoPages ? 2 : 1));
        QCOMPARE(w->vs->orientation(), 0);
        QCOMPARE(w->vs->documentName(), QStringLiteral("Record"));
        for (const PrintPage &page : *w->vs->pages()) {
            QCOMPARE(page.items.size(), 1);
            QCOMPARE(countItems(page, 2), 1); // the picture, nothing around it
        }
        const QString pdf = writePdf(w, dir.filePath(QStringLiteral("record.pdf")));
        const QList<QSizeF> sizes = pdfPageSizes(pdf);
        QCOMPARE(sizes.size(), twoPages ? 2 : 1);
        for (const QSizeF &s : sizes)
            QVERIFY(s.width() > s.height());
        QVERIFY(pdfPageText(pdf, 1).trimmed().isEmpty());
        QCOMPARE(w->previewTool("Next")->Enabled(), twoPages);
        QVERIFY(!w->previewTool("Prev")->Enabled());
    }

    // A rebuild (as after page setup) gives the record's pages once, without
    // decoration, from the pictures kept by value, however the supplier's
    // images changed or went meanwhile.
    void recordRebuildKeepsItsPictures()
    {
        frmPrint *w = frmPrint::instance();
        {
            QImage first = filled(Qt::red);
            QImage second = filled(Qt::blue);
            w->PrintRecord(first, second);
            first.fill(Qt::green);
            second = QImage();
        }
        w->BuildDocument();
        QCOMPARE(w->vs->pageCount(), 2);
        for (const PrintPage &page : *w->vs->pages())
            QCOMPARE(page.items.size(), 1);
        const auto &picture = std::get<PagePicture>(w->vs->pages()->first().items.first());
        QCOMPARE(picture.image.pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(w->vs->pages()->first().size.width() > w->vs->pages()->first().size.height());
        QCOMPARE(w->vs->orientation(), 0);
    }

    // Generation runs to its end without turning the event loop: work queued
    // before the request runs only afterwards.
    void noEventLoopDuringGeneration()
    {
        frmPrint *w = frmPrint::instance();
        int ran = 0;
        QTimer::singleShot(0, [&ran] { ++ran; });
        w->PrintRecord(filled(Qt::red), filled(Qt::blue));
        w->PrintPreview(2, QStringLiteral("1"), 1, 1, QStringLiteral("4.4.7"), kTitle);
        QCOMPARE(ran, 0);
        settle();
        QCOMPARE(ran, 1);
    }

    // With no printer the message shows and nothing else changes.
    void noPrinter()
    {
        frmPrint *w = frmPrint::instance();
        w->PrintPreview(2, QStringLiteral("1"), 1, 1, QStringLiteral("4.4.7"), kTitle);
        const auto pages = w->vs->pages();
        const QString company = w->HeaderCompany;
        setInstalledPrintersProvider([] { return QStringList(); });
        storeCompany(QStringLiteral("Acme Works"));
        w->PrintPreview(2, QStringLiteral("1"), 1, 2, QStringLiteral("4.4.7"), kTitle);
        QCOMPARE(rec.boxes.size(), 1);
        QCOMPARE(rec.boxes.first().text,
                 QStringLiteral("There are no printers installed on your computer.  This view is unavailable"));
        QCOMPARE(rec.boxes.first().style, int(vbInformation));
        QCOMPARE(rec.boxes.first().title, QString::fromLatin1(kApplicationTitle));
        QCOMPARE(w->vs->pages(), pages);
        QCOMPARE(w->HeaderCompany, company);
        QVERIFY(!w->isHidden());
    }

    // A set outside 1 to 5 gives an empty decorated page and resets the page tools.
    void unknownSetGivesEmptyDocument()
    {
        frmPrint *w = frmPrint::instance();
        w->PrintRecord(filled(Qt::red), filled(Qt::blue));
        w->vs->setPreviewPage(2);
        w->PrintPreview(9, QStringLiteral("1"), 1, 1, QStringLiteral("x"), QStringLiteral("y"));
        QCOMPARE(w->vs->pageCount(), 1);
        QCOMPARE(w->vs->previewPage(), 1);
        QCOMPARE(w->previewTool("PageNumber")->Text(), QStringLiteral("1"));
        QVERIFY(!w->previewTool("Prev")->Enabled());
        QVERIFY(!w->previewTool("Next")->Enabled());
        QCOMPARE(countItems(w->vs->pages()->first(), 0), 0); // no body
        QVERIFY(w->vs->pages()->first().size.height() > w->vs->pages()->first().size.width());
    }

    // Unloading the preview asks for the tour page of the set it showed; a
    // record's asks for none.
    void unloadAsksForTheSetsPage_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("guide") << 1 << QStringList{"127"};
        QTest::newRow("manual") << 2 << QStringList{"206"};
        QTest::newRow("procedures") << 3 << QStringList{"311"};
        QTest::newRow("action tools") << 4 << QStringList{"406"};
        QTest::newRow("record") << 5 << QStringList{};
    }
    void unloadAsksForTheSetsPage()
    {
        QFETCH(int, set);
        DefaultInstance<mdiMain>()->Show();
        frmPrint *w = frmPrint::instance();
        if (set == 5)
            w->PrintRecord(filled(Qt::red));
        else
            w->PrintPreview(set, QStringLiteral("1"), 1, 1, QStringLiteral("1"), kTitle);
        BarControl *menu = DefaultInstance<mdiMain>()->mnuMain;
        QTRY_VERIFY(menu->Bands(QStringLiteral("mnuWindow"))->Tools(QStringLiteral("Print Preview")));
        rec.pages.clear();
        QVERIFY(w->Unload());
        QTEST(rec.pages, "pages");
        QVERIFY(!menu->Bands(QStringLiteral("mnuWindow"))->Tools(QStringLiteral("Print Preview")));
        settle();
        QVERIFY(!LoadedInstance<frmPrint>());
        QVERIFY(frmPrint::instance() != nullptr); // the next request loads it afresh
    }

    // Other windows find the preview by its capability: the openers'
    // UnloadPrintPreviews unloads it.
    void foundByCapability()
    {
        frmPrint *w = frmPrint::instance();
        w->PrintPreview(2, QStringLiteral("1"), 1, 1, QStringLiteral("4.4.7"), kTitle);
        QVERIFY(dynamic_cast<PreviewBarWindow *>(static_cast<FormBase *>(w)));
        UnloadPrintPreviews();
        QCOMPARE(rec.pages, QStringList{QStringLiteral("206")});
        settle();
        QVERIFY(!LoadedInstance<frmPrint>());
    }

    // The manual's printed text: the three pages in one, the items with a
    // tabbed dash, one empty line between sections and after each heading.
    void manualPrintText()
    {
        const QByteArray rtf = EnvironmentManualPrintText();
        // The Commitment page exactly as the window shows it, then the rest.
        QVERIFY(rtf.startsWith(ManualPageText(QStringLiteral("Commitment")).chopped(6)));
        QVERIFY(rtf.endsWith("\\par }"));
        QCOMPARE(rtf.count("\\deflang1033"), 1);
        QString error;
        QTextDocument doc;
        QVERIFY2(RtfReader::read(rtf, &doc, &error), qPrintable(error));
        const QStringList lines = RtfReader::plainText(rtf).split(QLatin1Char('\n'));
        const QString bullet = QString(QChar(0x2022)) + QLatin1Char('\t');
        const int procedures = int(lines.indexOf(QStringLiteral("Procedures")));
        const int references = int(lines.indexOf(QStringLiteral("References")));
        QCOMPARE(lines.first(), QStringLiteral("Commitment"));
        QVERIFY(procedures > 0 && references > procedures);
        QVERIFY(lines.at(procedures - 2).startsWith(bullet + QStringLiteral("any accident")));
        QCOMPARE(lines.at(procedures - 1), QString());
        QCOMPARE(lines.at(procedures + 1), QString());
        QCOMPARE(lines.at(procedures + 2), bullet + QStringLiteral("Management Procedure C11\t-\tEmergency Planning"));
        QCOMPARE(lines.at(procedures + 3), QString());
        QCOMPARE(lines.at(references + 1), QString());
        QCOMPARE(lines.at(references + 2),
                 bullet
                     + QStringLiteral("ISO 14001 : 1996, requirement 4.4.7\t-\tEmergency preparedness and response"));
    }

    // The procedure's printed text: its five sections in one document, each
    // later heading a paragraph of its own after one empty line and before
    // another, every section's text as its window shows it.
    void procedurePrintText()
    {
        const QByteArray rtf = ManagementProceduresPrintText();
        QVERIFY(rtf.startsWith(ProcedureSectionText(QStringLiteral("Aim")).chopped(6)));
        QVERIFY(rtf.endsWith("\\par }"));
        QCOMPARE(rtf.count("\\deflang1033"), 1);
        QCOMPARE(rtf.count("{\\rtf1"), 1);
        // A list's end makes the empty line before the next heading; after a
        // paragraph a blank line of its own does.
        QVERIFY(rtf.contains("\\par \\pard\\plain\\f2\\fs24\\par \\plain\\f2\\fs28\\b Responsibility"));
        QVERIFY(rtf.contains("\\par \\pard\\plain\\f2\\fs24\\par \\plain\\f2\\fs28\\b Method"));
        QVERIFY(rtf.contains("schedules.\\par\\par \\plain\\f2\\fs28\\b Records"));
        QVERIFY(rtf.contains("\\par \\pard\\plain\\f2\\fs24\\par \\plain\\f2\\fs28\\b References"));
        // No blank ends a line of the window's text in print.
        QVERIFY(rtf.contains("Maintenance Manager\\par"));

        QString error;
        QTextDocument doc;
        QVERIFY2(RtfReader::read(rtf, &doc, &error), qPrintable(error));
        const QString printed = RtfReader::plainText(rtf);
        const QStringList lines = printed.split(QLatin1Char('\n'));
        const QStringList sections = {QStringLiteral("Aim"), QStringLiteral("Responsibility"), QStringLiteral("Method"),
                                      QStringLiteral("Records"), QStringLiteral("References")};
        int previous = -1;
        for (const QString &section : sections) {
            const int at = int(lines.indexOf(section));
            QVERIFY2(at > previous, qPrintable(section));
            if (at > 0)
                QCOMPARE(lines.at(at - 1), QString());
            QCOMPARE(lines.at(at + 1), QString());
            previous = at;
            QString shown = RtfReader::plainText(ProcedureSectionText(section));
            shown.replace(QStringLiteral("Manager \n"), QStringLiteral("Manager\n"));
            QVERIFY2(printed.contains(shown), qPrintable(section));
        }
        QCOMPARE(lines.count(QStringLiteral("Records")), 1);
    }
};

QTEST_MAIN(TestPrintJobs)
#include "tst_printjobs.moc"
