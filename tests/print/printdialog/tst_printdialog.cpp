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

#include "tests/support/FaultInjection.h"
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
        QTest::newRow("another printer") << two << "Plotter" << 0 << 0 << 1 << 1 << true << 1 << 5 << "Plotter" << 1
                                         << 1;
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

    // Printing while the preview's pages are still coming prints every
    // page of the document, and the dialog offers them all.
    void printWhilePagesAreComing()
    {
        frmPrint::BodyOverride = &dozenPagesBody;
        frmPrint *w = frmPrint::instance();
        w->PrintPreview(2, QStringLiteral("1"), 1, 1, QStringLiteral("4.4.7"),
                        QStringLiteral("Emergency Preparedness and Response"));
        frmPrint::BodyOverride = nullptr;
        QVERIFY(w->vs->morePagesComing());
        const QString file = dir.filePath(QStringLiteral("coming.pdf"));
        DialogAnswer answer;
        answer.choose = [&](PrintDialogChoice &c) { c.printer = named(pdfPrinterName(), file); };
        answer.install();

        QVERIFY(printShownAndWait(w));

        const int pages = w->vs->pageCount();
        QVERIFY2(pages >= 10, qPrintable(QString::number(pages)));
        QCOMPARE(answer.offered.size(), 1);
        QCOMPARE(answer.offered.first().toPage, pages);
        QVERIFY(rec.boxes.isEmpty());
        QCOMPARE(pdfPageSizes(file).size(), pages);
        QVERIFY(pdfPageText(file, pages).contains(QStringLiteral("Page: %1").arg(pages)));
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
            QVERIFY2(size.width() > size.height(),
                     qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }

    void nextDocumentAfterLandscape_data()
    {
        QTest::addColumn<bool>("record"); // printed first: a record, else the manual
        QTest::newRow("landscape chosen for the manual") << false;
        QTest::newRow("record's landscape kept") << true;
    }
    // Landscape chosen in the Print dialog reaches the current printer and
    // the control; the next document of a set is still portrait on every
    // page, in the preview and in the file it prints to.
    void nextDocumentAfterLandscape()
    {
        QFETCH(bool, record);
        frmPrint *w = nullptr;
        if (record) {
            w = frmPrint::instance();
            w->PrintRecord(filled(Qt::red), filled(Qt::blue));
        } else {
            w = previewManualOnSeveralPages();
        }
        DialogAnswer answer;
        answer.choose = [&](PrintDialogChoice &c) {
            c.printer = named(pdfPrinterName(), dir.filePath(QStringLiteral("first-%1.pdf").arg(record)));
            c.printer.orientation = OrientationLandscape;
        };
        answer.install();
        QVERIFY(printShownAndWait(w));
        QVERIFY(rec.boxes.isEmpty());
        QCOMPARE(Printer().orientation, int(OrientationLandscape));
        QCOMPARE(w->vs->orientation(), 1);

        w = previewManualOnSeveralPages();
        const auto pages = w->vs->pages();
        QVERIFY2(pages->size() >= 3, qPrintable(QString::number(pages->size())));
        for (const PrintPage &page : *pages) {
            QCOMPARE(page.size, pages->first().size);
            QVERIFY(page.size.width() < page.size.height());
        }

        const QString file = dir.filePath(QStringLiteral("next-%1.pdf").arg(record));
        answer.choose = [&](PrintDialogChoice &c) {
            const int offered = c.printer.orientation;
            c.printer = named(pdfPrinterName(), file);
            c.printer.orientation = offered;
        };
        QVERIFY(printShownAndWait(w));
        QVERIFY(rec.boxes.isEmpty());
        QCOMPARE(answer.offered.last().printer.orientation, int(OrientationPortrait));
        const QList<QSizeF> sizes = pdfPageSizes(file);
        QCOMPARE(sizes.size(), pages->size());
        for (const QSizeF &size : sizes)
            QVERIFY2(size.width() < size.height(),
                     qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }

    void failureShownOnce_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("PDF file in a missing folder") << pdfPrinterName() << "missing/folder/out.pdf"
                                                      << "could not be written";
        QTest::newRow("PDF printer without a file") << pdfPrinterName() << ""
                                                    << "No file";
        QTest::newRow("printer the platform does not have") << "Laser"
                                                            << ""
                                                            << "not available";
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
        answer.choose = [&](PrintDialogChoice &c) { c.printer = named(printer, path); };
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

    void pdfFailureKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("target"); // "": a file in the test's folder
        QTest::addColumn<bool>("diskFull");  // writing beyond a few bytes fails
        QTest::addColumn<QString>("reason");
        QTest::newRow("full device") << "/dev/full" << false << "No space left on device";
        QTest::newRow("a folder") << "folder" << false << "it is a folder";
        QTest::newRow("full disk, older file of the name") << "" << true << "could not be written";
    }
    // A PDF file that cannot be written whole is reported in one message,
    // and whatever stood at the path stays as it was.
    void pdfFailureKeepsTheOldFile()
    {
        QFETCH(QString, target);
        QFETCH(bool, diskFull);
        QFETCH(QString, reason);
        QTemporaryDir here;
        QString path = target.startsWith(u'/') ? target : here.filePath(target.isEmpty() ? "out.pdf" : target);
        const QByteArray old("an older file of this name");
        if (target == QLatin1String("folder"))
            QVERIFY(QDir(here.path()).mkdir(target));
        else if (target.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        frmPrint *w = previewManualOnSeveralPages();
        DialogAnswer answer;
        answer.choose = [&](PrintDialogChoice &c) { c.printer = named(pdfPrinterName(), path); };
        answer.install();

        {
            testsupport::FileSizeLimit limit(diskFull ? 4096 : -1);
            QVERIFY(printShownAndWait(w));
        }

        QCOMPARE(rec.boxes.size(), 1);
        QCOMPARE(rec.boxes.first().style, int(vbExclamation));
        const QString text = rec.boxes.first().text;
        QVERIFY2(text.startsWith(
                     QStringLiteral("The document was not printed. The file \"%1\" could not be written").arg(path)),
                 qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        if (target == QLatin1String("folder"))
            QVERIFY(QFileInfo(path).isDir());
        if (target.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), old);
            // Nothing half-written is left beside it either.
            QCOMPARE(QDir(here.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.pdf")});
        }
        if (target.startsWith(u'/'))
            QVERIFY(!QFileInfo(path).isFile());
    }

    void pdfCutShortKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("lacking"); // bytes the disk lacks for the whole file
        QTest::newRow("20 bytes short") << 20;
        QTest::newRow("2,000 bytes short") << 2000;
        QTest::newRow("12,000 bytes short") << 12000;
    }
    // A disk that runs out just before the end of the file: the last bytes
    // are lost as the file is closed, and the cut file must still neither
    // count as printed nor replace the older one.
    void pdfCutShortKeepsTheOldFile()
    {
        QFETCH(int, lacking);
        QTemporaryDir here;
        const QString whole = here.filePath(QStringLiteral("whole.pdf"));
        const QString path = here.filePath(QStringLiteral("out.pdf"));
        QString target = whole;
        frmPrint *w = previewManualOnSeveralPages();
        DialogAnswer answer;
        answer.choose = [&](PrintDialogChoice &c) { c.printer = named(pdfPrinterName(), target); };
        answer.install();
        QVERIFY(printShownAndWait(w));
        QVERIFY(rec.boxes.isEmpty());
        const qint64 size = QFileInfo(whole).size();
        QVERIFY2(size > 12000 + 4096, qPrintable(QString::number(size)));
        QVERIFY(QFile::remove(whole));

        const QByteArray old("an older file of this name");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        target = path;
        {
            testsupport::FileSizeLimit limit(size - lacking);
            QVERIFY(limit.set);
            QVERIFY(printShownAndWait(w));
        }

        QCOMPARE(rec.boxes.size(), 1);
        QCOMPARE(rec.boxes.first().style, int(vbExclamation));
        QVERIFY2(rec.boxes.first().text.startsWith(
                     QStringLiteral("The document was not printed. The file \"%1\" could not be written").arg(path)),
                 qPrintable(rec.boxes.first().text));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        QCOMPARE(QDir(here.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.pdf")});
    }

    // A PDF file printed over an older one replaces it once complete.
    void pdfReplacesTheOldFile()
    {
        const QString path = dir.filePath(QStringLiteral("replaced.pdf"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        frmPrint *w = previewManualOnSeveralPages();
        DialogAnswer answer;
        answer.choose = [&](PrintDialogChoice &c) { c.printer = named(pdfPrinterName(), path); };
        answer.install();
        QVERIFY(printShownAndWait(w));
        QVERIFY(rec.boxes.isEmpty());
        QCOMPARE(pdfPageSizes(path).size(), w->vs->pageCount());
    }

    // Cancel after the first page of three: no file is left, an older file
    // of the name is kept, and the user is told it was cancelled.
    void pdfCancelAfterTheFirstPage()
    {
        QTemporaryDir here;
        const QString path = here.filePath(QStringLiteral("cancelled.pdf"));
        frmPrint *w = previewManualOnSeveralPages();
        QVERIFY(w->vs->pageCount() >= 3);
        DialogAnswer answer;
        answer.choose = [&](PrintDialogChoice &c) {
            c.printer = named(pdfPrinterName(), path);
            c.allPages = false;
            c.fromPage = 1;
            c.toPage = 3;
        };
        answer.install();
        PrintShownDocument(w, w->vs);
        QCOMPARE(w->vs->printJob()->progressWindow()->lines(),
                 printProgressLines(1, QStringLiteral("Environment Manual"), pdfPrinterName(), path));
        QVERIFY(cancelAfterFirstPage(w));
        QVERIFY(!w->vs->isPrinting());
        QCOMPARE(rec.boxes.size(), 1);
        QCOMPARE(rec.boxes.first().style, int(vbInformation));
        QVERIFY2(rec.boxes.first().text.contains(QLatin1String("cancelled")), qPrintable(rec.boxes.first().text));
        QCOMPARE(QDir(here.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // 150 copies of a two-page record, page by page: the page line counts
    // the pages drawn across the copies (the record's own page number would
    // stand at 1 for half the print), and Cancel stops the run where it is
    // clicked: no page is drawn after the click. The click comes while a
    // page is drawn, or as the window system's input arrives: once the
    // window is painted or a page's step is done, with the next waiting.
    void manyCopiesCountedAndCancelled_data()
    {
        QTest::addColumn<int>("clickAfter"); // pages drawn
        QTest::addColumn<bool>("queued");
        QTest::newRow("clicked while the fifth page is drawn") << 5 << false;
        QTest::newRow("click waiting behind the sixth page") << 5 << true;
        QTest::newRow("click waiting behind the first page") << 0 << true;
    }
    void manyCopiesCountedAndCancelled()
    {
        QFETCH(int, clickAfter);
        QFETCH(bool, queued);
        QTemporaryDir here;
        const QString path = here.filePath(QStringLiteral("copies.pdf"));
        frmPrint *w = frmPrint::instance();
        w->PrintRecord(filled(Qt::red), filled(Qt::blue));
        DialogAnswer answer;
        answer.choose = [&](PrintDialogChoice &c) {
            c.printer = named(pdfPrinterName(), path);
            c.printer.copies = 150;
            c.printer.collate = false;
        };
        answer.install();
        PrintShownDocument(w, w->vs);
        QPointer<PrintJob> job = w->vs->printJob();
        QVERIFY(job && job->progressWindow());
        QPointer<PrintProgressWindow> progress = job->progressWindow();
        struct PaintSeen : QObject
        {
            bool seen = false;
            bool eventFilter(QObject *, QEvent *event) override
            {
                seen = seen || event->type() == QEvent::Paint;
                return false;
            }
        } painted;
        progress->installEventFilter(&painted);
        QStringList pageLines{progress->lines().value(0)};
        int drawnBeforeClick = 0;
        int drawnAfterClick = 0;
        bool clicked = false;
        connect(job, &PrintJob::pageDrawn, this, [&](int drawn) {
            if (clicked) {
                ++drawnAfterClick;
                return;
            }
            drawnBeforeClick = drawn;
            if (drawn < clickAfter || queued)
                return;
            clicked = true;
            QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
        });
        while (w->vs->isPrinting()) {
            QCoreApplication::processEvents();
            if (progress && progress->lines().value(0) != pageLines.last())
                pageLines << progress->lines().value(0);
            if (queued && !clicked && painted.seen && drawnBeforeClick >= clickAfter && progress) {
                clicked = true;
                postClick(progress->cancelButton());
            }
        }
        QVERIFY(clicked);
        QCOMPARE(drawnBeforeClick, clickAfter);
        QCOMPARE(drawnAfterClick, 0);
        QStringList expected;
        // A click that waits finds the line already on the next page.
        for (int page = 1; page <= clickAfter + int(queued); ++page)
            expected << QStringLiteral("Now printing Page %1 of").arg(page);
        QCOMPARE(pageLines, expected);
        QCOMPARE(rec.boxes.size(), 1);
        QVERIFY2(rec.boxes.first().text.contains(QLatin1String("cancelled")), qPrintable(rec.boxes.first().text));
        QCOMPARE(QDir(here.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The progress window is painted, with its text and its Cancel, before
    // the first page is drawn: the user never looks at an empty frame
    // while that page takes its time.
    void progressPaintedBeforeTheFirstPage()
    {
        QTemporaryDir here;
        frmPrint *w = frmPrint::instance();
        w->PrintRecord(filled(Qt::red), filled(Qt::blue));
        DialogAnswer answer;
        answer.choose = [&](PrintDialogChoice &c) { c.printer = named(pdfPrinterName(), here.filePath("r.pdf")); };
        answer.install();
        struct PaintCount : QObject
        {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                paints += event->type() == QEvent::Paint;
                return false;
            }
        } dialogPaints, buttonPaints;
        PrintShownDocument(w, w->vs);
        QPointer<PrintJob> job = w->vs->printJob();
        QVERIFY(job && job->progressWindow());
        job->progressWindow()->installEventFilter(&dialogPaints);
        job->progressWindow()->cancelButton()->installEventFilter(&buttonPaints);
        QList<int> paintsAtFirstPage;
        connect(job, &PrintJob::pageDrawn, this, [&](int drawn) {
            if (drawn == 1)
                paintsAtFirstPage = {dialogPaints.paints, buttonPaints.paints};
        });
        QVERIFY(QTest::qWaitFor([&] { return !w->vs->isPrinting(); }, 30000));
        QCOMPARE(paintsAtFirstPage.size(), 2);
        QVERIFY2(paintsAtFirstPage.at(0) > 0 && paintsAtFirstPage.at(1) > 0,
                 qPrintable(QStringLiteral("%1 %2").arg(paintsAtFirstPage.at(0)).arg(paintsAtFirstPage.at(1))));
        QVERIFY(rec.boxes.isEmpty());
    }

    // The preview unloaded while it prints: the print stops with it, leaves
    // no file and tells nothing to a window that is gone.
    void unloadedWhilePrinting()
    {
        QTemporaryDir here;
        const QString path = here.filePath(QStringLiteral("unloaded.pdf"));
        frmPrint *w = previewManualOnSeveralPages();
        DialogAnswer answer;
        answer.choose = [&](PrintDialogChoice &c) { c.printer = named(pdfPrinterName(), path); };
        answer.install();
        PrintShownDocument(w, w->vs);
        QPointer<PrintJob> job = w->vs->printJob();
        QPointer<PrintProgressWindow> progress = job ? job->progressWindow() : nullptr;
        QVERIFY(job && job->isRunning() && progress);
        QVERIFY(w->Unload());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!LoadedInstance<frmPrint>());
        QVERIFY(!job);
        QVERIFY(!progress);
        settle();
        QVERIFY(rec.boxes.isEmpty());
        QCOMPARE(QDir(here.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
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
