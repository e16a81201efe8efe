#pragma once
// The print and preview control: generates a document page by page in
// twips (tables from format texts, pictures, a rich-text body it breaks into
// pages itself), raises a page-header and a page-footer event for every page
// while the header and footer texts are not empty (both when the page is
// finished, inside the call that finishes it), shows the finished
// document in its preview and prints a range of its pages.
//
// Pages are laid out once, against TwipDevice; the preview, a printer and a
// PDF file all draw the same display list through paint().
//
// A document may end with a body laid out in steps (endDocWithRtf): the
// preview shows its first page at once and the others as they come, one per
// turn of the event loop. Whatever needs the whole document (the page count,
// the pages, printing) finishes it first, so that it sees every page.

#include "platform/printing/PreviewWidget.h"
#include "platform/printing/PrintJob.h"
#include "platform/printing/PrintPage.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <memory>

class QPagedPaintDevice;
class QPrinter;

namespace platform {

class PrintControl : public QWidget
{
    Q_OBJECT
public:
    explicit PrintControl(QWidget *parent = nullptr);
    ~PrintControl() override;

    // ---- settings --------------------------------------------------------
    bool preview() const { return m_preview; }
    void setPreview(bool on) { m_preview = on; }
    QString documentName() const { return m_documentName; }
    void setDocumentName(const QString &name) { m_documentName = name; }
    // 0 portrait, 1 landscape. Orientation and paper take effect for the
    // next document: every page of one document has the paper it started on.
    int orientation() const { return m_orientation; }
    void setOrientation(int orientation) { m_orientation = orientation == 1 ? 1 : 0; }
    QPageSize paperSize() const { return m_paper; }
    void setPaperSize(const QPageSize &size);
    // A blank turns the page event on, the empty text off; neither is shown.
    QString headerText() const { return m_header; }
    void setHeaderText(const QString &text) { m_header = text; }
    QString footerText() const { return m_footer; }
    void setFooterText(const QString &text) { m_footer = text; }
    // Font size in points of the control's font (Arial, 11.25 at first).
    double fontSize() const { return m_fontSize; }
    void setFontSize(double points) { m_fontSize = points; }
    QFont font() const;
    // Table border bits (see PageTable); 7 at first.
    int tableBorder() const { return m_border; }
    void setTableBorder(int border) { m_border = border; }
    QString deviceName() const { return m_deviceName; }
    void setDeviceName(const QString &name) { m_deviceName = name; }

    // ---- measures, twips ------------------------------------------------
    double pageWidth() const;
    double pageHeight() const;
    double marginLeft() const { return m_margins.left(); }
    double marginTop() const { return m_margins.top(); }
    double marginRight() const { return m_margins.right(); }
    double marginBottom() const { return m_margins.bottom(); }
    void setMargins(const QMarginsF &margins) { m_margins = margins; }
    // Where the next table, picture or body starts.
    double currentX() const { return m_x; }
    void setCurrentX(double x) { m_x = x; }
    double currentY() const { return m_y; }
    void setCurrentY(double y) { m_y = y; }
    // Where the content of every page of the document being generated
    // starts: the top margin, or lower where the page header needs more room
    // than the margin leaves. The current position moves down to it if it
    // stands above. Each document starts with the top margin.
    double bodyTop() const { return std::max(marginTop(), m_bodyTop); }
    void setBodyTop(double twips);

    int printerCount() const;
    // The page being generated (1-based), while a document is generated.
    int currentPage() const { return int(m_building.size()); }
    // The pages of the whole document (a document still coming is finished).
    int pageCount() const;
    // The pages the preview has so far, without waiting for the others.
    int readyPageCount() const { return m_view->pageCount(); }
    // More pages of the document shown are still to come (at least one).
    bool morePagesComing() const { return m_body && m_inSteps && !m_generating; }
    // Lays pages out until `count` of them are ready or the document is
    // complete; the pages ready then.
    int ensurePages(int count);
    int previewPage() const { return m_view->shownPage(); }
    // A page still to come is laid out first.
    void setPreviewPage(int page);
    double zoom() const { return m_view->zoom(); }
    void setZoom(double percent) { m_view->setZoom(percent); }
    void setZoomMode(ZoomMode mode) { m_view->setZoomMode(mode); }

    // ---- generation -----------------------------------------------------
    // Starts a document on a fresh first page. A document still open is
    // thrown away, so a nested start gives one document, not two.
    void startDoc();
    // Ends the document and shows it; without an open document, nothing.
    void endDoc();
    // renderRtf(rtf) then endDoc(), except that the document shows as soon
    // as its first page is ready; the others follow one per turn of the
    // event loop, their page events raised as each is finished.
    void endDocWithRtf(const QByteArray &rtf);
    void newPage();
    bool isGenerating() const { return m_generating; }
    // Lays the RTF text out from the current position, across as many pages
    // as it needs; the current position ends below its last line.
    void renderRtf(const QByteArray &rtf);
    // Draws the picture stretched into the rectangle (twips).
    void drawPicture(const QImage &picture, const QRectF &rect);
    // A vector picture stays one: sharp at every zoom and on paper.
    void drawPicture(const Picture &picture, const QRectF &rect);
    // Adds a table at the current position, rows of plain-text cells laid
    // out by the format; the current position ends below it. append joins
    // it to the previous table (nothing between them).
    void addTable(const QString &format, const QList<QStringList> &rows, const QColor &bodyShade = QColor(),
                  bool append = false);
    // The height addTable would give these rows.
    double tableHeight(const QString &format, const QList<QStringList> &rows) const;

    // ---- output ---------------------------------------------------------
    // The whole document (a document still coming is finished).
    std::shared_ptr<const QList<PrintPage>> pages() const;
    // Draws pages first to last (1-based) on the device, one sheet each,
    // paper and orientation as generated. False when nothing could be drawn.
    bool renderPages(QPagedPaintDevice &device, int first, int last) const;
    // Starts printing the pages (1-based numbers, in this order) of the
    // document shown to the target, the progress window over `window`; the
    // outcome comes through printFinished, exactly once. While a print
    // runs another one is refused (printFinished says so).
    void printDoc(const QList<int> &pages, const PrintTarget &target, QWidget *window);
    bool isPrinting() const { return m_job && m_job->isRunning(); }
    PrintJob *printJob() const { return m_job; }
    // The printer that printing to the print system uses: the one the Print
    // dialog configured, once it was handed over, else one of the control's.
    QPrinter &printer();
    std::shared_ptr<QPrinter> sharedPrinter();
    void usePrinter(std::shared_ptr<QPrinter> printer);
    PreviewWidget *previewWidget() const { return m_view; }

signals:
    void pageHeader();
    void pageFooter();
    void zoomChanged();
    // More pages of a document laid out in steps are ready.
    void pagesAdded();
    void printFinished(const platform::PrintOutcome &outcome);

private:
    struct Body;

    void beginPage();
    void endPage();
    PrintPage *page();
    // The body of renderRtf: set up, then one slice at a time (false once
    // it is used up).
    void startBody(const QByteArray &rtf);
    bool bodyStep();
    // A document laid out in steps: one more page finished (the document
    // ended after its last), shown in the preview; all that is left.
    void finishPage();
    void showReady();
    void nextStep();
    void complete() const;

    bool m_preview = true;
    QString m_documentName;
    int m_orientation = 0;
    QPageSize m_paper{QPageSize::A4};
    QString m_header;
    QString m_footer;
    double m_fontSize = 11.25;
    int m_border = 7;
    QString m_deviceName;
    QMarginsF m_margins{1440, 1440, 1440, 1440};
    double m_bodyTop = 0;
    double m_x = 1440;
    double m_y = 1440;
    bool m_generating = false;
    bool m_inEvent = false;
    std::unique_ptr<Body> m_body; // the rich-text body being laid out
    bool m_inSteps = false;       // the document ends with that body
    bool m_shownYet = false;      // the preview has pages of this document
    quint64 m_documentSerial = 0; // steps queued for an earlier document drop out
    QSizeF m_docPaper;            // paper of the document being generated, as oriented
    QList<PrintPage> m_building;
    std::shared_ptr<const QList<PrintPage>> m_pages;
    PreviewWidget *m_view = nullptr;
    std::shared_ptr<QPrinter> m_printer;
    QPointer<PrintJob> m_job;
};

} // namespace platform
