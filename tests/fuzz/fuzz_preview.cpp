// libFuzzer harness: the preview's page and zoom box texts, as the Enter key
// and a zoom choice apply them, with the geometry of the desk. Whatever the
// texts, the zoom stays within its limits, a page of the document is shown
// and every sheet stands on the desk. Run with QT_QPA_PLATFORM=offscreen.
//
// Input: page count (2 bytes), zoom mode, viewport width and height (2 bytes
// each, pixels), paper width and height (2 bytes each, twips), then the zoom
// box's text, a line feed and the page box's text.

#include "platform/forms/Runtime.h"
#include "platform/printing/PreviewWidget.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace platform;

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_preview: %s\n", what);
    std::abort();
}

class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    int word()
    {
        const int low = byte();
        return low | (byte() << 8);
    }
    int byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    QByteArray rest() const
    {
        return m_pos < m_size ? QByteArray(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(m_size - m_pos))
                              : QByteArray();
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

void checkGeometry(const PreviewGeometry &g, int pageCount, const char *where)
{
    if (!(g.zoom >= kMinZoom && g.zoom <= kMaxZoom))
        fail(where);
    for (const auto &[index, sheet] : g.pages) {
        if (index < 0 || index >= pageCount)
            fail("a sheet of a page the document does not have");
        // A paper of a few twips gives an empty sheet, which QRect::contains() refuses.
        if (sheet.width() < 0 || sheet.height() < 0 || sheet.x() < 0 || sheet.y() < 0
            || sheet.x() + sheet.width() > g.content.width() || sheet.y() + sheet.height() > g.content.height())
            fail("a sheet off the desk");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static PreviewWidget view;
    Input in(data, size);
    const int pageCount = in.word() % 1001;
    const auto mode = ZoomMode(in.byte() % 5);
    const QSize viewport(in.word() % 4001, in.word() % 4001);
    const QSizeF paper(in.word(), in.word());
    const QList<QByteArray> texts = in.rest().split('\n');
    const QString zoomText = QString::fromUtf8(texts.value(0));
    const QString pageText = QString::fromUtf8(texts.value(1));

    auto pages = std::make_shared<QList<PrintPage>>(pageCount, PrintPage{paper, {}});
    view.resize(viewport);
    view.setPages(pages);
    // Enter on the bar, then a choice in the zoom box.
    view.setZoom(leadingNumber(zoomText));
    view.setShownPage(leadingNumber(pageText));
    view.setZoomMode(mode);
    view.setShownPage(leadingNumber(pageText));

    const int shown = view.shownPage();
    if (pageCount ? shown < 1 || shown > pageCount : shown != 0)
        fail("the shown page is not one of the document's");
    checkGeometry(view.geometry(), pageCount, "the preview's zoom beyond its limits");

    const QSize viewportTwips(pixelsToTwips(viewport.width()), pixelsToTwips(viewport.height()));
    checkGeometry(
        previewGeometry(paper, viewportTwips, mode, leadingNumber(zoomText), pageCount, leadingNumber(pageText)),
        pageCount, "the geometry's zoom beyond its limits");
    return 0;
}
