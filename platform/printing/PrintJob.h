#pragma once
// A print run: the pages of a finished document drawn one per turn of the
// event loop onto a PDF file or a print queue, with the progress window
// and its Cancel button open meanwhile. Either way the pages are drawn
// into a PDF file, for a queue one of the run's own that goes to the print
// system only once complete. The outcome is known only at the end: a PDF
// file counts when it was committed in place, a queue's job when the print
// system accepted it; a cancelled run leaves neither and sends nothing.

#include "platform/printing/PrintPage.h"
#include "platform/printing/PrintSystem.h"

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class QFileDevice;
class QLabel;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace platform {

struct PrintOutcome
{
    enum Kind { Printed, Cancelled, Failed };
    Kind kind = Printed;
    QString reason; // why nothing was printed (Failed)
};

// The progress window's lines while page `page` is printed, the pages
// counted in the order they are drawn, every copy's.
QStringList printProgressLines(int page, const QString &document, const QString &printer, const QString &port);

// The progress window: caption "Printing...", the lines above, a "Cancel"
// button. Cancel (or closing it) asks the run to stop.
class PrintProgressWindow : public QDialog
{
    Q_OBJECT
public:
    PrintProgressWindow(const QString &document, const QString &printer, const QString &port, QWidget *parent);
    void showPage(int page);
    QStringList lines() const;
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void cancelRequested();
    // Once, after its first frame was painted with its text and Cancel.
    void firstPainted();

protected:
    void reject() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_document, m_printer, m_port;
    QList<QLabel *> m_lines;
    QPushButton *m_cancel = nullptr;
    bool m_painted = false;
};

// Where a run goes: a PDF file, or a printer of the print system.
struct PrintTarget
{
    QString printerName;
    QString port;
    QString pdfFile;                   // not empty: write this file
    std::shared_ptr<QPrinter> printer; // otherwise: print here
};

class PrintJob : public QObject
{
    Q_OBJECT
public:
    // pages: the page numbers (1-based) in the order they are printed.
    PrintJob(std::shared_ptr<const QList<PrintPage>> document, QList<int> pages, QString documentName,
             PrintTarget target, QWidget *window, QObject *parent = nullptr);
    // A run still going is stopped as a cancelled one is, without a word.
    ~PrintJob() override;

    // Opens the output and the progress window and queues the first page;
    // finished() comes later, or at once when the output cannot be opened.
    void start();
    void cancel();
    bool isRunning() const { return m_running; }
    PrintProgressWindow *progressWindow() const { return m_progress; }

signals:
    void finished(const platform::PrintOutcome &outcome);
    // A page was drawn; `drawn` counts the pages drawn so far, every copy's.
    void pageDrawn(int drawn);

private:
    bool open(QString &reason);
    void drawFirst();
    void drawNext();
    void complete();
    void stop();
    void finish(PrintOutcome outcome);

    std::shared_ptr<const QList<PrintPage>> m_document;
    QList<int> m_pages;
    QString m_name;
    PrintTarget m_target;
    QPointer<QWidget> m_window;
    QPointer<PrintProgressWindow> m_progress;
    std::unique_ptr<QFileDevice> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    // Queues the next page behind the input already waiting, a click on
    // Cancel among it.
    QTimer m_nextPage;
    qsizetype m_next = 0;
    bool m_drawing = false;    // the first page was asked for
    bool m_cutShort = false;   // a write to the file did not go through whole
    PrintSystemJob m_handOver; // what a queue's job is sent with
    bool m_running = false;
};

} // namespace platform
