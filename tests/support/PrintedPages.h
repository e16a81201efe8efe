#pragma once
// What the printing tests share: the manual's printed document over several
// pages in the preview, the text a page of it has when written alone, and an
// answer to the platform's own Print dialog.

#include "platform/printing/PrintControl.h"
#include "print/PrintDialog.h"
#include "print/frmPrint.h"

#include "tests/support/PdfCheck.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// The manual's document in the preview, spread over pages 1 to 4 or more by
// the wide margins a page setup could give.
inline frmPrint *previewManualOnSeveralPages()
{
    frmPrint *w = frmPrint::instance();
    w->vs->setMargins(QMarginsF(1440, 5000, 1440, 8500));
    w->PrintPreview(2, QStringLiteral("1"), 1, 1, QStringLiteral("4.4.7"),
                    QStringLiteral("Emergency Preparedness and Response"));
    return w;
}

// A body of numbered paragraphs that fills about a dozen pages of the
// preview's document: long enough that its pages come after the first.
inline QByteArray dozenPagesBody()
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\pard\\plain\\f0\\fs24 ";
    for (int p = 1; p <= 280; ++p)
        rtf += QByteArray::number(p)
               + ". Emergency planning defines the response to accidents and emergency "
                 "situations and the measures that prevent or mitigate their environmental impact.\\par ";
    return rtf + "}";
}

// Prints what the preview shows through the print tool's path and waits,
// as the user does while the progress window is open, until the print has
// ended. False when it is still running after the timeout.
inline bool printShownAndWait(frmPrint *w, int timeoutMs = 30000)
{
    PrintShownDocument(w, w->vs);
    QElapsedTimer clock;
    clock.start();
    while (w->vs->isPrinting() && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    return !w->vs->isPrinting();
}

// Waits until the first page of the running print was drawn, then presses
// Cancel in its progress window. False when there was no progress window or
// the print ended first.
inline bool cancelAfterFirstPage(frmPrint *w)
{
    QPointer<platform::PrintJob> job = w->vs->printJob();
    if (!job || !job->progressWindow())
        return false;
    QPointer<platform::PrintProgressWindow> progress = job->progressWindow();
    const QString first = progress->lines().value(0);
    QElapsedTimer clock;
    clock.start();
    while (job && job->isRunning() && progress && progress->lines().value(0) == first && clock.elapsed() < 10000)
        QCoreApplication::processEvents();
    if (!job || !job->isRunning() || !progress)
        return false;
    QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
    return true;
}

// A click on the button posted as the window system's input arrives: it
// is handled when the event loop comes to it, behind what is already queued.
inline void postClick(QWidget *button)
{
    const QPointF at = QRectF(button->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            button, new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton,
                                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
}

// The text of one page of the control's document, as a PDF of it reads.
inline QString pageTextAlone(const platform::PrintControl &vs, int page)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        if (!vs.renderPages(writer, page, page))
            return QString();
    }
    return pdfPageText(path, 1);
}

// Answers the platform's Print dialog whenever it is open, as a user would:
// looks at it and sets it up (act), then confirms or cancels it.
struct PrintDialogUser
{
    std::function<void(QPrintDialog &)> act;
    bool confirm = true;
    int answered = 0;
    QTimer poll;

    PrintDialogUser()
    {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++answered;
            if (act)
                act(*dialog);
            confirm ? dialog->accept() : dialog->reject();
        });
        poll.start(50);
    }
};
