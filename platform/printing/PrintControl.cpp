#include "platform/printing/PrintControl.h"

#include "platform/forms/Geometry.h"
#include "platform/printing/PrintHeap.h"
#include "platform/printing/Printers.h"
#include "platform/rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <utility>

namespace platform {

namespace {
// The paper as oriented, in twips.
QSizeF paperTwips(const QPageSize &paper, int orientation)
{
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    QSizeF twips(std::round(mm.width() / 25.4 * 1440), std::round(mm.height() / 25.4 * 1440));
    return orientation == 1 ? twips.transposed() : twips;
}
} // namespace

struct PrintControl::Body
{
    std::shared_ptr<QTextDocument> document;
    std::unique_ptr<BodyPaginator> slices;
    double x = 0;
    double width = 0;
    bool first = true;
};

PrintControl::PrintControl(QWidget *parent) : QWidget(parent), m_view(new PreviewWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &PreviewWidget::zoomChanged, this, &PrintControl::zoomChanged);
}

// A print still running stops here, while the control is whole.
PrintControl::~PrintControl()
{
    delete m_job;
}

void PrintControl::setPaperSize(const QPageSize &size)
{
    if (size.isValid())
        m_paper = size;
}

QFont PrintControl::font() const
{
    return fontInTwips(QStringLiteral("Arial"), m_fontSize);
}

double PrintControl::pageWidth() const
{
    return m_generating && !m_building.isEmpty() ? m_building.last().size.width()
                                                 : paperTwips(m_paper, m_orientation).width();
}

double PrintControl::pageHeight() const
{
    return m_generating && !m_building.isEmpty() ? m_building.last().size.height()
                                                 : paperTwips(m_paper, m_orientation).height();
}

int PrintControl::printerCount() const
{
    return int(installedPrinters().size());
}

int PrintControl::pageCount() const
{
    complete();
    return m_generating ? int(m_building.size()) : m_view->pageCount();
}

std::shared_ptr<const QList<PrintPage>> PrintControl::pages() const
{
    complete();
    return m_pages;
}

void PrintControl::setPreviewPage(int page)
{
    ensurePages(page);
    m_view->setShownPage(page);
}

PrintPage *PrintControl::page()
{
    return m_generating && !m_building.isEmpty() ? &m_building.last() : nullptr;
}

void PrintControl::startDoc()
{
    // A document still coming is dropped with the rest of its pages.
    ++m_documentSerial;
    m_body.reset();
    m_inSteps = false;
    m_shownYet = false;
    m_building.clear();
    m_docPaper = paperTwips(m_paper, m_orientation);
    m_bodyTop = 0;
    m_generating = true;
    beginPage();
}

void PrintControl::setBodyTop(double twips)
{
    m_bodyTop = twips;
    if (page())
        m_y = std::max(m_y, bodyTop());
}

void PrintControl::endDoc()
{
    if (!m_generating)
        return;
    endPage();
    m_generating = false;
    m_body.reset();
    m_inSteps = false;
    m_pages = std::make_shared<const QList<PrintPage>>(std::move(m_building));
    m_building.clear();
    showReady();
}

void PrintControl::endDocWithRtf(const QByteArray &rtf)
{
    if (!page())
        return;
    startBody(rtf);
    m_inSteps = true;
    finishPage();
    if (m_body)
        nextStep();
}

void PrintControl::finishPage()
{
    m_generating = true;
    const qsizetype before = m_building.size();
    while (m_building.size() == before)
        if (!bodyStep()) {
            endDoc();
            return;
        }
    m_generating = false;
    // The last page is still open: the next slice may go on it.
    m_pages = std::make_shared<const QList<PrintPage>>(m_building.first(m_building.size() - 1));
    showReady();
}

// The first pages of a document open it at the top of page 1; later ones
// join it where the user is.
void PrintControl::showReady()
{
    if (m_shownYet) {
        m_view->addPages(m_pages);
        emit pagesAdded();
    } else {
        m_view->setPages(m_pages);
    }
    m_shownYet = m_body != nullptr;
}

void PrintControl::nextStep()
{
    QTimer::singleShot(0, this, [this, serial = m_documentSerial] {
        if (serial != m_documentSerial || !morePagesComing())
            return;
        finishPage();
        if (m_body)
            nextStep();
    });
}

int PrintControl::ensurePages(int count)
{
    while (morePagesComing() && m_view->pageCount() < count)
        finishPage();
    return m_view->pageCount();
}

// Asking for the whole document is asking for its pages now: laying them
// out changes nothing the caller sees but how soon they are there.
void PrintControl::complete() const
{
    if (morePagesComing())
        const_cast<PrintControl *>(this)->ensurePages(INT_MAX);
}

void PrintControl::newPage()
{
    if (!m_generating)
        return;
    endPage();
    beginPage();
}

void PrintControl::beginPage()
{
    m_building << PrintPage{m_docPaper, {}};
    m_x = marginLeft();
    m_y = bodyTop();
}

// The page events run when a page is finished, so that they draw what the
// document set while the page was filled (its title, say), whatever the
// order of the calls that started it.
void PrintControl::endPage()
{
    if (m_inEvent)
        return;
    const double x = m_x, y = m_y;
    m_inEvent = true;
    if (!m_header.isEmpty())
        emit pageHeader();
    if (!m_footer.isEmpty())
        emit pageFooter();
    m_inEvent = false;
    m_x = x;
    m_y = y;
}

void PrintControl::renderRtf(const QByteArray &rtf)
{
    if (!page())
        return;
    startBody(rtf);
    while (bodyStep()) {
    }
}

void PrintControl::startBody(const QByteArray &rtf)
{
    auto document = std::make_shared<QTextDocument>();
    document->setUndoRedoEnabled(false);
    RtfReader::read(rtf, document.get());
    // The reader gives indents and paragraph spacing in screen pixels; this
    // document is laid out in twips, where only tab stops are scaled for it.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(format.leftMargin() * kTwipsPerPixel);
        format.setRightMargin(format.rightMargin() * kTwipsPerPixel);
        format.setTopMargin(format.topMargin() * kTwipsPerPixel);
        format.setBottomMargin(format.bottomMargin() * kTwipsPerPixel);
        format.setTextIndent(format.textIndent() * kTwipsPerPixel);
        QTextCursor(block).setBlockFormat(format);
    }
    // Unhinted shapes and advances: hinting fits glyphs to one device's
    // pixels, and running it at a twip's size only costs time.
    document->setUseDesignMetrics(true);
    QTextCharFormat unhinted;
    unhinted.setFontHintingPreference(QFont::PreferNoHinting);
    QTextCursor all(document.get());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(unhinted);
    all.mergeBlockCharFormat(unhinted);
    // Everything the layout depends on is set before the layout exists, so
    // that the text is laid out once, lazily, as the pages ask for it: a
    // layout made earlier lays the whole text out again at every change.
    document->setDocumentMargin(0);
    document->setPageSize(QSizeF(0, 0)); // no size: the new layout waits
    document->documentLayout()->setPaintDevice(const_cast<QPaintDevice *>(twipDevice()));
    const double width = std::max(1.0, pageWidth() - marginRight() - m_x);
    document->setTextWidth(width);

    m_body = std::make_unique<Body>();
    m_body->slices = std::make_unique<BodyPaginator>(documentLines(*document), pageHeight() - marginBottom() - m_y,
                                                     pageHeight() - marginBottom() - bodyTop());
    m_body->document = std::move(document);
    m_body->x = m_x;
    m_body->width = width;
}

bool PrintControl::bodyStep()
{
    const std::optional<BodySlice> slice = m_body ? m_body->slices->next() : std::nullopt;
    if (!slice) {
        m_body.reset();
        return false;
    }
    const bool first = std::exchange(m_body->first, false);
    if (!first)
        newPage();
    const double y = first ? m_y : bodyTop();
    if (slice->bottom > slice->top)
        page()->items << PageBody{m_body->document, QRectF(0, slice->top, m_body->width, slice->bottom - slice->top),
                                  QPointF(m_body->x, y), slice->firstBlock};
    m_x = m_body->x;
    m_y = y + (slice->bottom - slice->top);
    return true;
}

void PrintControl::drawPicture(const QImage &picture, const QRectF &rect)
{
    if (PrintPage *p = page())
        p->items << PagePicture{picture, rect, Picture()};
}

void PrintControl::drawPicture(const Picture &picture, const QRectF &rect)
{
    if (!picture.isVector()) {
        drawPicture(picture.image(), rect);
        return;
    }
    if (PrintPage *p = page())
        p->items << PagePicture{QImage(), rect, picture};
}

void PrintControl::addTable(const QString &format, const QList<QStringList> &rows, const QColor &bodyShade, bool append)
{
    PrintPage *p = page();
    const auto columns = parseTableFormat(format);
    if (!p || !columns)
        return;
    // An appended table continues the previous one: it starts where that ended.
    if (append)
        for (auto it = p->items.crbegin(); it != p->items.crend(); ++it)
            if (auto *previous = std::get_if<PageTable>(&*it)) {
                m_x = previous->rect().left();
                m_y = previous->rect().bottom();
                break;
            }
    PageTable table = layoutTable(*columns, rows, QPointF(m_x, m_y), font(), m_border, bodyShade);
    m_y = table.rows.isEmpty() ? m_y : table.rect().bottom();
    p->items << std::move(table);
}

double PrintControl::tableHeight(const QString &format, const QList<QStringList> &rows) const
{
    const auto columns = parseTableFormat(format);
    return columns ? layoutTable(*columns, rows, QPointF(), font(), m_border, QColor()).rect().height() : 0;
}

bool PrintControl::renderPages(QPagedPaintDevice &device, int first, int last) const
{
    complete();
    if (!m_pages || m_pages->isEmpty())
        return false;
    first = std::max(1, first);
    last = std::min(int(m_pages->size()), last);
    if (first > last)
        return false;
    setSheetLayout(device, m_pages->at(first - 1));
    keepPrintBuffersInHeap();
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF sheet(0, 0, device.width(), device.height());
    for (int i = first; i <= last; ++i) {
        if (i > first)
            device.newPage();
        paint(painter, m_pages->at(i - 1), sheet);
    }
    return painter.end();
}

QPrinter &PrintControl::printer()
{
    return *sharedPrinter();
}

std::shared_ptr<QPrinter> PrintControl::sharedPrinter()
{
    if (!m_printer)
        m_printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    return m_printer;
}

void PrintControl::usePrinter(std::shared_ptr<QPrinter> printer)
{
    // The printer of a run still going stays with that run.
    if (printer)
        m_printer = std::move(printer);
}

void PrintControl::printDoc(const QList<int> &pages, const PrintTarget &target, QWidget *window)
{
    if (isPrinting()) {
        emit printFinished({PrintOutcome::Failed, QStringLiteral("Another document is being printed.")});
        return;
    }
    complete();
    m_job = new PrintJob(m_pages, pages, m_documentName, target, window, this);
    connect(m_job, &PrintJob::finished, this, &PrintControl::printFinished);
    m_job->start();
}

} // namespace platform
