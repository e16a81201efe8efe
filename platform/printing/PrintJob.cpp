#include "platform/printing/PrintJob.h"

#include "platform/printing/PrintHeap.h"
#include "platform/printing/PrintSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>

namespace platform {

QStringList printProgressLines(int page, const QString &document, const QString &printer, const QString &port)
{
    return {QStringLiteral("Now printing Page %1 of").arg(page), document,
            QStringLiteral("on the %1 on %2").arg(printer, port)};
}

PrintProgressWindow::PrintProgressWindow(const QString &document, const QString &printer, const QString &port,
                                         QWidget *parent)
    : QDialog(parent), m_document(document), m_printer(printer), m_port(port)
{
    setWindowTitle(QStringLiteral("Printing..."));
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        auto *line = new QLabel(this);
        line->setTextFormat(Qt::PlainText); // names come from the user and the print system
        line->setAlignment(Qt::AlignHCenter);
        layout->addWidget(line);
        m_lines << line;
    }
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setAutoDefault(false);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, &PrintProgressWindow::cancelRequested);
    showPage(1);
}

void PrintProgressWindow::showPage(int page)
{
    const QStringList texts = printProgressLines(page, m_document, m_printer, m_port);
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        m_lines.at(i)->setText(texts.value(i));
}

QStringList PrintProgressWindow::lines() const
{
    QStringList texts;
    for (const QLabel *line : m_lines)
        texts << line->text();
    return texts;
}

void PrintProgressWindow::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (m_painted)
        return;
    m_painted = true;
    // The children paint and the frame reaches the screen after this
    // returns; the next turn of the event loop finds it there.
    QTimer::singleShot(0, this, &PrintProgressWindow::firstPainted);
}

// Esc and the close box ask to cancel; the run closes the window itself.
void PrintProgressWindow::reject()
{
    emit cancelRequested();
}

PrintJob::PrintJob(std::shared_ptr<const QList<PrintPage>> document, QList<int> pages, QString documentName,
                   PrintTarget target, QWidget *window, QObject *parent)
    : QObject(parent), m_document(std::move(document)), m_pages(std::move(pages)), m_name(std::move(documentName)),
      m_target(std::move(target)), m_window(window)
{
    // A call queued with singleShot(0) would be handled before input that
    // arrived while the page was drawn, and a click on Cancel would come
    // only after one more page; a timer fires once that input is handled.
    m_nextPage.setSingleShot(true);
    m_nextPage.setInterval(0);
    connect(&m_nextPage, &QTimer::timeout, this, &PrintJob::drawNext);
}

PrintJob::~PrintJob()
{
    if (m_running)
        stop();
    delete m_progress;
}

namespace {
// A file whose writes are each checked. The PDF writer does not look at
// what its writes return, and a write the disk cuts short (full, or over a
// size limit) would otherwise leave a cut file that still commits.
template <class File>
class CheckedFile final : public File
{
public:
    CheckedFile(const QString &name, bool &cutShort) : File(name), m_cutShort(cutShort) {}

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        const qint64 written = File::writeData(data, len);
        if (written != len)
            m_cutShort = true;
        return written;
    }

private:
    bool &m_cutShort;
};

QString notWritten(const QString &file, const QString &why)
{
    return QStringLiteral("The file \"%1\" could not be written (%2).").arg(file, why);
}
QString notSent(const QString &printer, const QString &why)
{
    return why.isEmpty() ? QStringLiteral("The pages could not be sent to the printer \"%1\".").arg(printer)
                         : QStringLiteral("The pages could not be sent to the printer \"%1\": %2").arg(printer, why);
}
} // namespace

bool PrintJob::open(QString &reason)
{
    const bool toFile = !m_target.pdfFile.isEmpty();
    // A queue's pages are drawn into a file of the run's own, which goes to
    // the print system only once complete: a cancelled or failed run never
    // reaches it.
    const QString path = toFile ? m_target.pdfFile
                                : QDir(QDir::tempPath()).filePath(QStringLiteral("marlven-print-XXXXXX.pdf"));
    const auto failed = [&](const QString &why) {
        reason = toFile ? notWritten(path, why) : notSent(m_target.printerName, why);
        return false;
    };
    m_cutShort = false;
    if (!toFile) {
        m_file = std::make_unique<CheckedFile<QTemporaryFile>>(path, m_cutShort);
    } else {
        const QFileInfo info(path);
        if (info.isDir())
            return failed(QStringLiteral("it is a folder"));
        // A file is written beside the old one and put in its place once
        // complete, so a failure keeps the old file. A device or a pipe the
        // user named is written straight.
        if (info.exists() && !info.isFile())
            m_file = std::make_unique<CheckedFile<QFile>>(path, m_cutShort);
        else
            m_file = std::make_unique<CheckedFile<QSaveFile>>(path, m_cutShort);
    }
    if (!m_file->open(QIODevice::WriteOnly))
        return failed(m_file->errorString());
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setTitle(m_name);
    m_writer->setCreator(QStringLiteral("marlven"));
    setSheetLayout(*m_writer, m_document->at(m_pages.first() - 1));
    if (!m_painter.begin(m_writer.get()))
        return failed(m_file->errorString());
    if (!toFile)
        m_handOver = printSystemJob(*m_target.printer, m_target.printerName, m_name, m_writer->pageLayout());
    return true;
}

void PrintJob::start()
{
    if (m_running)
        return;
    QString reason;
    if (!m_document || m_pages.isEmpty()) {
        finish({PrintOutcome::Failed, QStringLiteral("There are no pages to print.")});
        return;
    }
    for (int page : std::as_const(m_pages))
        if (page < 1 || page > m_document->size()) {
            finish({PrintOutcome::Failed, QStringLiteral("There are no pages to print.")});
            return;
        }
    keepPrintBuffersInHeap();
    if (!open(reason)) {
        stop();
        finish({PrintOutcome::Failed, reason});
        return;
    }
    m_running = true;
    m_progress = new PrintProgressWindow(m_name, m_target.printerName, m_target.port, m_window);
    m_progress->showPage(1);
    connect(m_progress, &PrintProgressWindow::cancelRequested, this, &PrintJob::cancel);
    // The first page, which may take a while, waits until the window is
    // painted; a window the platform does not show at once holds the run
    // up for a second at most.
    connect(m_progress, &PrintProgressWindow::firstPainted, this, &PrintJob::drawFirst);
    QTimer::singleShot(1000, this, &PrintJob::drawFirst);
    m_progress->show();
}

void PrintJob::drawFirst()
{
    if (m_drawing)
        return;
    m_drawing = true;
    // Behind a click that came with the window's first frame, too.
    m_nextPage.start();
}

void PrintJob::drawNext()
{
    if (!m_running)
        return;
    QPdfWriter *device = m_writer.get();
    if (m_next > 0)
        device->newPage();
    paint(m_painter, m_document->at(m_pages.at(m_next) - 1), QRectF(0, 0, device->width(), device->height()));
    ++m_next;
    emit pageDrawn(int(m_next));
    if (!m_running)
        return;
    if (m_next < m_pages.size()) {
        // The line counts the sheets, every copy's: with many copies of one
        // page the page's own number would stand still.
        if (m_progress)
            m_progress->showPage(int(m_next) + 1);
        m_nextPage.start();
    } else {
        complete();
    }
}

void PrintJob::complete()
{
    m_running = false;
    const bool ended = m_painter.end();
    m_writer.reset();
    // Every write and the last flush must have gone through before the file
    // may take the place of an older one or go to the print system.
    bool written = ended && m_file->flush() && !m_cutShort && m_file->error() == QFileDevice::NoError;
    QString why = m_file->error() != QFileDevice::NoError ? m_file->errorString()
                                                          : QStringLiteral("not all of it fits on the disk");
    if (auto *save = dynamic_cast<QSaveFile *>(m_file.get())) {
        if (written && !save->commit()) {
            written = false;
            why = save->errorString();
        }
        if (!written)
            save->cancelWriting();
    }
    if (m_target.pdfFile.isEmpty()) {
        if (!written)
            why = QStringLiteral("The pages could not be written for it (%1).").arg(why);
        else if (sendToPrintSystem(m_handOver, m_file->fileName(), why) != 0)
            why.clear();
        else
            written = false;
        m_file.reset();
        finish(written ? PrintOutcome{PrintOutcome::Printed, QString()}
                       : PrintOutcome{PrintOutcome::Failed, notSent(m_target.printerName, why)});
        return;
    }
    m_file.reset();
    finish(written ? PrintOutcome{PrintOutcome::Printed, QString()}
                   : PrintOutcome{PrintOutcome::Failed, notWritten(m_target.pdfFile, why)});
}

void PrintJob::cancel()
{
    if (!m_running)
        return;
    stop();
    finish({PrintOutcome::Cancelled, QString()});
}

// Stops the run so that nothing is printed: the file is discarded (an older
// PDF file of the name stays); a queue's pages never left the program.
void PrintJob::stop()
{
    m_running = false;
    m_nextPage.stop();
    if (auto *save = dynamic_cast<QSaveFile *>(m_file.get()))
        save->cancelWriting();
    if (m_painter.isActive())
        m_painter.end();
    m_writer.reset();
    m_file.reset();
}

void PrintJob::finish(PrintOutcome outcome)
{
    if (m_progress) {
        m_progress->hide();
        m_progress->deleteLater();
    }
    deleteLater();
    emit finished(outcome);
}

} // namespace platform
