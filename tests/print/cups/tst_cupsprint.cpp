// Printing for real: a private CUPS server with one queue, and the print
// tool's path sending the manual's pages 2 to 3 with 2 copies and a
// landscape record to it. What reaches the queue's device is read back.
#include "platform/printing/CurrentPrinter.h"
#include "platform/printing/PrintControl.h"
#include "platform/printing/PrinterDialog.h"
#include "platform/printing/Printers.h"
#include "print/PrintDialog.h"
#include "print/frmPrint.h"

#include "tests/support/CupsServer.h"
#include "tests/support/PdfCheck.h"
#include "tests/support/PrintedPages.h"
#include "tests/support/WindowTestSupport.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform;

namespace {
const QString kQueue = QStringLiteral("MarlvenTestQueue");

// The job's argument lines: id, user, title, copies, options, file.
QString copiesOf(const CupsServer::Job &job)
{
    return job.arguments.value(3);
}
QString optionsOf(const CupsServer::Job &job)
{
    return job.arguments.value(4);
}
} // namespace

class TestCupsPrint : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    CupsServer cups;

    // Prints what the preview shows through the print tool's path, the
    // dialog answered with the queue and this range and copies.
    CupsServer::Job printShown(frmPrint *w, int from, int to, int copies)
    {
        setPrintDialogHandler([=](PrintDialogChoice &c, QWidget *) {
            const int orientation = c.printer.orientation;
            c.printer = PrinterSettings();
            c.printer.deviceName = kQueue;
            c.printer.orientation = orientation;
            c.printer.copies = copies;
            c.allPages = from == 0;
            c.fromPage = from;
            c.toPage = to;
            return true;
        });
        if (!printShownAndWait(w))
            return {};
        return cups.waitForNextJob();
    }

private slots:
    void initTestCase()
    {
        if (!cups.start() || !cups.addQueue(kQueue)) {
            if (qEnvironmentVariable("CI") != QLatin1String("true"))
                QSKIP(qPrintable(QStringLiteral("no private CUPS server here: ") + cups.failure()));
            QFAIL(qPrintable(cups.failure()));
        }
        // Before anything asks the print support for printers.
        qputenv("CUPS_SERVER", cups.socketPath().toLocal8Bit());
        QVERIFY2(QPrinterInfo::availablePrinterNames().contains(kQueue), qPrintable(cups.log()));
    }
    void init()
    {
        rec.start();
        ResetCurrentPrinter();
    }
    void cleanup()
    {
        setPrintDialogHandler({});
        ResetCurrentPrinter();
        rec.stop();
    }
    void cleanupTestCase() { cups.stop(); }

    // The queue is the default printer here, and the current printer with it.
    void queueIsTheCurrentPrinter()
    {
        QCOMPARE(installedPrinters(), (QStringList{kQueue, pdfPrinterName()}));
        QCOMPARE(Printer().deviceName, kQueue);
    }

    // Pages 2 to 3, 2 copies: the device gets those two pages once, the
    // copies asked of the printer, and nothing is left in the queue.
    void manualPagesWithCopies()
    {
        frmPrint *w = previewManualOnSeveralPages();
        QVERIFY(w->vs->pageCount() >= 3);
        const CupsServer::Job job = printShown(w, 2, 3, 2);
        QVERIFY2(!job.document.isEmpty(), qPrintable(cups.log()));
        QVERIFY(rec.boxes.isEmpty());
        QCOMPARE(copiesOf(job), QStringLiteral("2"));
        QCOMPARE(job.arguments.value(2), QStringLiteral("Environment Manual"));
        QCOMPARE(pdfPageSizes(job.document).size(), 2);
        QCOMPARE(pdfPageText(job.document, 1), pageTextAlone(*w->vs, 2));
        QCOMPARE(pdfPageText(job.document, 2), pageTextAlone(*w->vs, 3));
        QVERIFY(pdfPageText(job.document, 2).contains(QLatin1String("Page: 3")));
        QTRY_COMPARE_WITH_TIMEOUT(cups.pendingJobs(), QString(), 10000);
    }

    // A record reaches the device landscape, both its pages, one copy; a
    // PDF file printed before on the same preview is not written again.
    void recordLandscapeAfterPdf()
    {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        frmPrint *w = frmPrint::instance();
        w->PrintRecord(picture, picture);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("record.pdf"));
        setPrintDialogHandler([&](PrintDialogChoice &c, QWidget *) {
            c.printer.deviceName = pdfPrinterName();
            c.printer.outputFile = file;
            return true;
        });
        QVERIFY(printShownAndWait(w));
        QCOMPARE(pdfPageSizes(file).size(), 2);
        QFile::remove(file);

        const CupsServer::Job job = printShown(w, 0, 0, 1);
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY2(!job.document.isEmpty(), qPrintable(cups.log()));
        QCOMPARE(copiesOf(job), QStringLiteral("1"));
        const QList<QSizeF> sizes = pdfPageSizes(job.document);
        QCOMPARE(sizes.size(), 2);
        for (const QSizeF &size : sizes)
            QVERIFY(size.width() > size.height());
    }

    // Pages typed as a list in the platform's own dialog are the print
    // system's to pick: the job carries the list with all offered pages.
    // The next job, confirmed as offered, carries no list.
    void realDialogPageList()
    {
        setPrintDialogHandler({});
        frmPrint *w = previewManualOnSeveralPages();
        QString typed = QStringLiteral("1,3");
        PrintDialogUser user;
        user.act = [&](QPrintDialog &dialog) {
            auto *pages = dialog.findChild<QRadioButton *>(QStringLiteral("pagesRadioButton"));
            auto *list = dialog.findChild<QLineEdit *>(QStringLiteral("pagesLineEdit"));
            if (pages && list && !typed.isEmpty()) {
                pages->setChecked(true);
                list->setText(typed);
            }
        };

        QVERIFY(printShownAndWait(w));
        const CupsServer::Job listed = cups.waitForNextJob();
        typed.clear();
        QVERIFY(printShownAndWait(w));
        const CupsServer::Job offered = cups.waitForNextJob();

        QCOMPARE(user.answered, 2);
        QVERIFY2(!listed.document.isEmpty() && !offered.document.isEmpty(), qPrintable(cups.log()));
        QVERIFY2(optionsOf(listed).contains(QLatin1String("page-ranges=1,3")), qPrintable(optionsOf(listed)));
        QCOMPARE(pdfPageSizes(listed.document).size(), w->vs->pageCount());
        QVERIFY2(!optionsOf(offered).contains(QLatin1String("page-ranges")), qPrintable(optionsOf(offered)));
        QCOMPARE(pdfPageSizes(offered.document).size(), w->vs->pageCount());
    }

    // The platform's own dialog, confirmed as offered: the queue and the
    // copies it was seeded with reach the device, all pages printed.
    void realDialogToQueue()
    {
        setPrintDialogHandler({});
        frmPrint *w = previewManualOnSeveralPages();
        Printer().copies = 2;
        QString shownPrinter;
        PrintDialogUser user;
        user.act = [&](QPrintDialog &dialog) { shownPrinter = dialog.printer()->printerName(); };
        QVERIFY(printShownAndWait(w));
        QCOMPARE(user.answered, 1);
        QCOMPARE(shownPrinter, kQueue);
        const CupsServer::Job job = cups.waitForNextJob();
        QVERIFY2(!job.document.isEmpty(), qPrintable(cups.log()));
        QCOMPARE(copiesOf(job), QStringLiteral("2"));
        QCOMPARE(pdfPageSizes(job.document).size(), w->vs->pageCount());
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
