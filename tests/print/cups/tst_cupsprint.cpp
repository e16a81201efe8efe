// Printing for real: a private CUPS server with one queue, and the print
// tool's path sending the manual's pages 2 to 3 with 2 copies and a
// landscape record to it. What reaches the queue's device is read back; the
// progress window, Cancel, and jobs the print system refuses.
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
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cups/cups.h>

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

// The states of the queue's jobs, finished ones included, as the print
// system tells them to this program.
QList<int> jobStates(const QString &queue)
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toLocal8Bit().constData(), 0, CUPS_WHICHJOBS_ALL);
    QList<int> states;
    for (int i = 0; i < count; ++i)
        states << int(jobs[i].state);
    cupsFreeJobs(count, jobs);
    return states;
}
} // namespace

class TestCupsPrint : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    CupsServer cups;

    // The Print dialog answered with the queue and this range and copies.
    void answerDialog(int from, int to, int copies, const QString &queue = kQueue)
    {
        setPrintDialogHandler([=](PrintDialogChoice &c, QWidget *) {
            const int orientation = c.printer.orientation;
            c.printer = PrinterSettings();
            c.printer.deviceName = queue;
            c.printer.orientation = orientation;
            c.printer.copies = copies;
            c.allPages = from == 0;
            c.fromPage = from;
            c.toPage = to;
            return true;
        });
    }

    // Prints what the preview shows through the print tool's path, the
    // dialog answered with the queue and this range and copies.
    CupsServer::Job printShown(frmPrint *w, int from, int to, int copies)
    {
        answerDialog(from, to, copies);
        if (!printShownAndWait(w))
            return {};
        return cups.waitForNextJob();
    }

private slots:
    void initTestCase()
    {
        // Only a machine without the print system's server skips; where it
        // is installed, a server that does not come up is a failure.
        if (!cups.installed())
            QSKIP(qPrintable(cups.failure()));
        QVERIFY2(cups.start() && cups.addQueue(kQueue), qPrintable(cups.failure()));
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

    // The progress window of a two-page record to the queue: its caption,
    // its button, and its lines for each page as it is drawn, the queue's
    // device standing as the port.
    void progressWindowTexts()
    {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        frmPrint *w = frmPrint::instance();
        w->PrintRecord(picture, picture);
        answerDialog(0, 0, 1);
        PrintShownDocument(w, w->vs);
        QPointer<PrintProgressWindow> progress = w->vs->printJob() ? w->vs->printJob()->progressWindow() : nullptr;
        QVERIFY(progress);
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->windowTitle(), QStringLiteral("Printing..."));
        QCOMPARE(progress->cancelButton()->text(), QStringLiteral("Cancel"));
        QList<QStringList> shown{progress->lines()};
        while (w->vs->isPrinting()) {
            QCoreApplication::processEvents();
            if (progress && progress->lines() != shown.last())
                shown << progress->lines();
        }
        const QString onQueue = QStringLiteral("on the MarlvenTestQueue on testjobs:/MarlvenTestQueue");
        QCOMPARE(shown,
                 (QList<QStringList>{{QStringLiteral("Now printing Page 1 of"), QStringLiteral("Record"), onQueue},
                                     {QStringLiteral("Now printing Page 2 of"), QStringLiteral("Record"), onQueue}}));
        QVERIFY2(!cups.waitForNextJob().document.isEmpty(), qPrintable(cups.log()));
        QVERIFY(rec.boxes.isEmpty());
        settle();
        QVERIFY(!progress);
    }

    // Cancel after the first page of three, while another program of the
    // same user has sent a job to the queue meanwhile: the print never
    // reaches the print system (no job of ours, not even a cancelled one),
    // the other job is left alone and prints, and the user is told.
    void cancelAfterTheFirstPage()
    {
        frmPrint *w = previewManualOnSeveralPages();
        QVERIFY(w->vs->pageCount() >= 3);
        QTemporaryDir dir;
        const QString foreign = dir.filePath(QStringLiteral("foreign.txt"));
        {
            QFile file(foreign);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("another program's page\n") > 0);
        }
        // Held in the queue, jobs can be looked at before they print.
        QVERIFY2(cups.disable(kQueue), qPrintable(cups.failure()));
        const qsizetype jobsBefore = jobStates(kQueue).size();
        answerDialog(1, 3, 1);
        PrintShownDocument(w, w->vs);
        QVERIFY2(cups.submit(kQueue, foreign, QStringLiteral("Foreign")), qPrintable(cups.failure()));
        QVERIFY(cancelAfterFirstPage(w));
        QVERIFY(!w->vs->isPrinting());
        settle();
        QCOMPARE(rec.boxes.size(), 1);
        QCOMPARE(rec.boxes.first().style, int(vbInformation));
        QVERIFY2(rec.boxes.first().text.contains(QLatin1String("cancelled")), qPrintable(rec.boxes.first().text));
        const QList<int> states = jobStates(kQueue).mid(jobsBefore);
        QVERIFY(cups.enable(kQueue));
        QStringList shown;
        for (int state : states)
            shown << QString::number(state);
        // The other program's job alone, still waiting (3); not cancelled (7).
        QVERIFY2(states == QList<int>{IPP_JSTATE_PENDING}, qPrintable(shown.join(u' ')));
        const CupsServer::Job job = cups.waitForNextJob();
        QCOMPARE(job.arguments.value(2), QStringLiteral("Foreign"));
        QVERIFY(cups.waitForNextJob(2000).document.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(cups.pendingJobs(), QString(), 10000);
    }

    void refusedJobReported_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<bool>("removed"); // else: told to reject jobs
        QTest::addColumn<QString>("reason");
        QTest::newRow("queue rejecting jobs") << "MarlvenRejecting" << false << "not accepting jobs";
        QTest::newRow("queue deleted while printing") << "MarlvenDeleted" << true << "MarlvenDeleted";
    }
    // The print system refuses the job as it is handed over: the user is
    // told why, in one message, and nothing counts as printed.
    void refusedJobReported()
    {
        QFETCH(QString, queue);
        QFETCH(bool, removed);
        QFETCH(QString, reason);
        QVERIFY2(cups.addQueue(queue), qPrintable(cups.failure()));
        frmPrint *w = previewManualOnSeveralPages();
        answerDialog(0, 0, 1, queue);
        PrintShownDocument(w, w->vs);
        QVERIFY(w->vs->isPrinting());
        QVERIFY2(removed ? cups.removeQueue(queue) : cups.reject(queue), qPrintable(cups.failure()));
        QTRY_VERIFY_WITH_TIMEOUT(!w->vs->isPrinting(), 30000);
        if (!removed)
            QVERIFY(cups.removeQueue(queue));
        QCOMPARE(rec.boxes.size(), 1);
        QCOMPARE(rec.boxes.first().style, int(vbExclamation));
        const QString text = rec.boxes.first().text;
        QVERIFY2(text.startsWith(
                     QStringLiteral("The document was not printed. The pages could not be sent to the printer \"%1\"")
                         .arg(queue)),
                 qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("No such file or directory")), qPrintable(text));
        QVERIFY(cups.waitForNextJob(2000).document.isEmpty());
    }

    // The print server stopped while the pages were drawn: reported as the
    // refused jobs are. (Last: no test after it has a server.)
    void stoppedServerReported()
    {
        frmPrint *w = previewManualOnSeveralPages();
        answerDialog(0, 0, 1);
        PrintShownDocument(w, w->vs);
        QVERIFY(w->vs->isPrinting());
        cups.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!w->vs->isPrinting(), 60000);
        QCOMPARE(rec.boxes.size(), 1);
        QCOMPARE(rec.boxes.first().style, int(vbExclamation));
        QCOMPARE(rec.boxes.first().text,
                 QStringLiteral("The document was not printed. The pages could not be sent to the printer \"%1\": "
                                "The print system could not be reached.")
                     .arg(kQueue));
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
