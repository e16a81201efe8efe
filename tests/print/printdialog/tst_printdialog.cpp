// The printer dialog and the print tool's path: the current printer seeded
// from the default printer, what the dialog is offered and what its outcome
// does to the current printer, the control and the page range; the real
// Print dialog opened and answered; the chosen pages printed once.
#include "platform/printing/CurrentPrinter.h"
#include "platform/printing/PrintControl.h"
#include "platform/printing/PrinterDialog.h"
#include "platform/printing/Printers.h"
#include "print/PrintDialog.h"
#include "print/frmPrint.h"

#include "tests/support/PdfCheck.h"
#include "tests/support/PrintedPages.h"
#include "tests/support/WindowTestSupport.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QtTest>

using namespace platform;

namespace {

// A printer as the user picks it in the dialog, with its defaults.
PrinterSettings named(const QString &device, const QString &file = QString())
{
    PrinterSettings settings;
    settings.deviceName = device;
    settings.outputFile = file;
    return settings;
}

QImage filled(QColor colour)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Answers the next Print dialog: remembers what it was offered, applies the
// user's choice, and confirms or cancels.
struct DialogAnswer
{
    std::function<void(PrintDialogChoice &)> choose;
    bool confirm = true;
    QList<PrintDialogChoice> offered;

    void install()
    {
        setPrintDialogHandler([this](PrintDialogChoice &choice, QWidget *) {
            offered << choice;
            if (choose)
                choose(choice);
            return confirm;
        });
    }
};

} // namespace

class TestPrintDialog : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    QTemporaryDir dir;

    void usePrinters(const QStringList &names)
    {
        setInstalledPrintersProvider([names] { return names; });
        ResetCurrentPrinter();
    }

private slots:
    void init()
    {
        rec.start();
        usePrinters({QStringLiteral("Laser"), QStringLiteral("Plotter"), pdfPrinterName()});
    }
    void cleanup()
    {
        setPrintDialogHandler({});
        setInstalledPrintersProvider({});
        ResetCurrentPrinter();
        rec.stop();
    }

    // The first printer of the list stands for the default printer; on a
    // machine with no other printer it is the PDF file printer.
    void seededFromDefaultPrinter()
    {
        QCOMPARE(Printer().deviceName, QStringLiteral("Laser"));
        QCOMPARE(Printer().orientation, int(OrientationPortrait));
        QCOMPARE(Printer().copies, 1);
        usePrinters({pdfPrinterName()});
        QCOMPARE(Printer().deviceName, pdfPrinterName());
        QVERIFY(!SetCurrentPrinter(QStringLiteral("Gone")));
        QCOMPARE(Printer().deviceName, pdfPrinterName());
    }

    void outcomes_data()
    {
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<QString>("chosenPrinter"); // empty: the one offered
        QTest::addColumn<int>("from");              // 0: all pages
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("expectFirst");
        QTest::addColumn<int>("expectLast");
        QTest::addColumn<QString>("expectPrinter");
        QTest::addColumn<int>("expectOrientation");
        QTest::addColumn<int>("expectCopies");

        const QStringList two{QStringLiteral("Laser"), QStringLiteral("Plotter")};
        QTest::newRow("pages 2-3") << two << "" << 2 << 3 << 1 << 1 << true << 2 << 3 << "Laser" << 1 << 1;
        QTest::newRow("all pages") << two << "" << 0 << 0 << 1 << 1 << true << 1 << 5 << "Laser" << 1 << 1;
        QTest::newRow("landscape") << two << "" << 0 << 0 << 2 << 1 << true << 1 << 5 << "Laser" << 2 << 1;
        QTest::newRow("copies") << two << "" << 0 << 0 << 1 << 3 << true << 1 << 5 << "Laser" << 1 << 3;
        QTest::newRow("another printer") << two << "Plotter" << 0 << 0 << 1 << 1 << true << 1 << 5 << "Plotter" << 1 << 1;
        QTest::newRow("names differing in case, later taken")
            << QStringList{QStringLiteral("Laser"), QStringLiteral("plotter"), QStringLiteral("Plotter")} << "plotter"
            << 0 << 0 << 1 << 1 << true << 1 << 5 << "Plotter" << 1 << 1;
        QTest::newRow("names differing in case, other order")
            << QStringList{QStringLiteral("Laser"), QStringLiteral("Plotter"), QStringLiteral("plotter")} << "Plotter"
            << 0 << 0 << 1 << 1 << true << 1 << 5 << "plotter" << 1 << 1;
        QTest::newRow("printer not installed: settings still applied")
            << two << "Gone" << 2 << 4 << 2 << 2 << true << 2 << 4 << "Laser" << 2 << 2;
        QTest::newRow("copies refused, the rest applied")
            << two << "" << 2 << 3 << 2 << 0 << true << 2 << 3 << "Laser" << 2 << 1;
        QTest::newRow("cancel") << two << "Plotter" << 2 << 3 << 2 << 4 << false << 1 << 5 << "Laser" << 1 << 1;
    }
    // Offered: the current printer and pages 1 to 5; what comes back goes
    // to the current printer and the control, the range to the caller.
    void outcomes()
    {
        QFETCH(QStringList, printers);
        QFETCH(QString, chosenPrinter);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, orientation);
        QFETCH(int, copies);
        QFETCH(bool, confirm);
        usePrinters(printers);
        DialogAnswer answer;
        answer.confirm = confirm;
        answer.choose = [&](PrintDialogChoice &c) {
            if (!chosenPrinter.isEmpty())
                c.printer = named(chosenPrinter);
            c.allPages = from == 0;
            if (from) {
                c.fromPage = from;
                c.toPage = to;
            }
            c.printer.orientation = orientation;
            c.printer.copies = copies;
            c.printer.paperSize = QPageSize(QPageSize::Letter);
        };
        answer.install();

        PrintControl vs;
        qint16 first = 1, last = 5;
        bool cancelled = false;
        ShowPrintDialog(nullptr, &vs, first, last, cancelled, 0);

        QCOMPARE(answer.offered.size(), 1);
        const PrintDialogChoice &offered = answer.offered.first();
        QCOMPARE(offered.printer.deviceName, QStringLiteral("Laser"));
        QCOMPARE(offered.fromPage, 1);
        QCOMPARE(offered.toPage, 5);
        QCOMPARE(offered.minPage, 1);
        QCOMPARE(offered.maxPage, 5);
        QVERIFY(offered.allPages);

        QCOMPARE(cancelled, !confirm);
        QTEST(int(first), "expectFirst");
        QTEST(int(last), "expectLast");
        QTEST(Printer().deviceName, "expectPrinter");
        QTEST(Printer().orientation, "expectOrientation");
        QTEST(Printer().copies, "expectCopies");
        QFETCH(int, expectOrientation);
        if (confirm) {
            QCOMPARE(vs.orientation(), expectOrientation - 1);
            QCOMPARE(vs.deviceName(), Printer().deviceName);
            QCOMPARE(vs.paperSize().id(), QPageSize::Letter);
            QCOMPARE(Printer().paperSize.id(), QPageSize::Letter);
        } else {
            QCOMPARE(vs.orientation(), 0);
            QCOMPARE(vs.deviceName(), QString());
            QCOMPARE(vs.paperSize().id(), QPageSize::A4);
            QCOMPARE(Printer().paperSize.id(), QPageSize::A4);
        }
    }

    void realDialog_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("accepted") << true;
        QTest::newRow("rejected") << false;
    }
    // The platform's own Print dialog, opened offscreen and answered: it is
    // offered the current printer and the range, and an unchanged OK gives
    // back all pages and the same printer and settings.
    void realDialog()
    {
        QFETCH(bool, confirm);
        setPrintDialogHandler({});
        usePrinters({pdfPrinterName()});
        const QString file = dir.filePath(QStringLiteral("real-%1.pdf").arg(confirm));
        Printer().outputFile = file;
        Printer().orientation = OrientationLandscape;
        Printer().copies = 2;

        QWidget owner;
        int shownMin = 0, shownMax = 0, shownFrom = 0, shownTo = 0;
        bool shownPdf = false;
        PrintDialogUser user;
        user.confirm = confirm;
        user.act = [&](QPrintDialog &dialog) {
            shownMin = dialog.minPage();
            shownMax = dialog.maxPage();
            shownFrom = dialog.fromPage();
            shownTo = dialog.toPage();
            shownPdf = dialog.printer()->outputFormat() == QPrinter::PdfFormat
                && dialog.printer()->outputFileName() == file;
        };

        PrintControl vs;
        qint16 first = 1, last = 5;
        bool cancelled = !confirm;
        ShowPrintDialog(&owner, &vs, first, last, cancelled, 0);

        QCOMPARE(user.answered, 1);
        QCOMPARE(shownMin, 1);
        QCOMPARE(shownMax, 5);
        QCOMPARE(shownFrom, 1);
        QCOMPARE(shownTo, 5);
        QVERIFY(shownPdf);
        QCOMPARE(cancelled, !confirm);
        QCOMPARE(int(first), 1);
        QCOMPARE(int(last), 5);
        QCOMPARE(Printer().deviceName, pdfPrinterName());
        QCOMPARE(Printer().outputFile, file);
        QCOMPARE(Printer().orientation, int(OrientationLandscape));
        QCOMPARE(Printer().copies, 2);
        QCOMPARE(vs.orientation(), confirm ? 1 : 0);
        QCOMPARE(vs.deviceName(), confirm ? pdfPrinterName() : QString());
    }

    void pdfWritesTheCopies_data()
    {
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("collated") << true << QList<int>{2, 3, 2, 3};
        QTest::newRow("not collated") << false << QList<int>{2, 2, 3, 3};
    }
    // Pages 2 to 3 with 2 copies on the PDF printer: the dialog offers the
    // copies, so the file holds them, in sets or page by page.
    void pdfWritesTheCopies()
    {
        QFETCH(bool, collate);
        QFETCH(QList<int>, pages);
        frmPrint *w = previewManualOnSeveralPages();
        QVERIFY(w->vs->pageCount() >= 3);
        const QString file = dir.filePath(QStringLiteral("pages-%1.pdf").arg(collate));
        DialogAnswer answer;
        answer.choose = [&](PrintDialogChoice &c) {
            c.printer = named(pdfPrinterName(), file);
            c.printer.copies = 2;
            c.printer.collate = collate;
            c.allPages = false;
            c.fromPage = 2;
            c.toPage = 3;
        };
        answer.install();

        QVERIFY(printShownAndWait(w));

        QCOMPARE(answer.offered.size(), 1);
        QCOMPARE(answer.offered.first().toPage, w->vs->pageCount());
        QVERIFY(rec.boxes.isEmpty());
        QCOMPARE(Printer().copies, 2);
        QCOMPARE(pdfPageSizes(file).size(), pages.size());
        for (qsizetype i = 0; i < pages.size(); ++i)
            QCOMPARE(pdfPageText(file, int(i) + 1), pageTextAlone(*w->vs, pages.at(i)));
        QVERIFY(pdfPageText(file, 1).contains(QLatin1String("Page: 2")));
    }

    // A record is laid out landscape and the control set back to portrait
    // after it; the dialog is still offered landscape, and the pages print so.
    void recordKeepsLandscape()
    {
        frmPrint *w = frmPrint::instance();
        w->PrintRecord(filled(Qt::red), filled(Qt::blue));
        QCOMPARE(w->vs->orientation(), 0);
        const QString file = dir.filePath(QStringLiteral("record.pdf"));
        DialogAnswer answer;
        answer.choose = [&](PrintDialogChoice &c) {
            const int offered = c.printer.orientation;
            c.printer = named(pdfPrinterName(), file);
            c.printer.orientation = offered;
        };
        answer.install();

        QVERIFY(printShownAndWait(w));

        QCOMPARE(answer.offered.first().printer.orientation, int(OrientationLandscape));
        QCOMPARE(Printer().orientation, int(OrientationLandscape));
        QCOMPARE(w->vs->orientation(), 1);
        const QList<QSizeF> sizes = pdfPageSizes(file);
        QCOMPARE(sizes.size(), 2);
        for (const QSizeF &size : sizes)
            QVERIFY2(size.width() > size.height(), qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }

    void failureShownOnce_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("PDF file in a missing folder")
            << pdfPrinterName() << "missing/folder/out.pdf" << "could not be written";
        QTest::newRow("PDF printer without a file") << pdfPrinterName() << "" << "No file";
        QTest::newRow("printer the platform does not have") << "Laser" << "" << "not available";
    }
    // A job that did not print says so, in one message; the window carries on.
    void failureShownOnce()
    {
        QFETCH(QString, printer);
        QFETCH(QString, file);
        QFETCH(QString, reason);
        frmPrint *w = previewManualOnSeveralPages();
        const QString path = file.isEmpty() ? QString() : dir.filePath(file);
        DialogAnswer answer;
        answer.choose = [&](PrintDialogChoice &c) {
            c.printer = named(printer, path);
        };
        answer.install();

        QVERIFY(printShownAndWait(w));

        QCOMPARE(rec.boxes.size(), 1);
        QCOMPARE(rec.boxes.first().style, int(vbExclamation));
        QVERIFY(rec.boxes.first().text.startsWith(QLatin1String("The document was not printed.")));
        QVERIFY2(rec.boxes.first().text.contains(reason), qPrintable(rec.boxes.first().text));
        QVERIFY(!path.isEmpty() ? !QFileInfo::exists(path) : true);
        QVERIFY(w->isLoaded());
        QVERIFY(w->vs->pageCount() >= 3);
    }

    // No printer: the message, no dialog. Cancel: nothing printed, no message.
    void noPrinterAndCancel()
    {
        frmPrint *w = previewManualOnSeveralPages();
        DialogAnswer answer;
        answer.confirm = false;
        answer.install();
        QVERIFY(printShownAndWait(w));
        QVERIFY(rec.boxes.isEmpty());
        QCOMPARE(answer.offered.size(), 1);

        usePrinters({});
        QVERIFY(printShownAndWait(w));
        QCOMPARE(answer.offered.size(), 1);
        QCOMPARE(rec.boxes.size(), 1);
        QCOMPARE(rec.boxes.first().text, QString::fromLatin1(NoPrinterMessage));
        QCOMPARE(rec.boxes.first().style, int(vbInformation));
    }
};

QTEST_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"
