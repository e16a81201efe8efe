#include "platform/richtext/RichTextView.h"

#include "platform/forms/Runtime.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace platform {

RichTextView::RichTextView(QWidget *parent) : QTextEdit(parent)
{
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextView::noteSelection);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextView::noteSelection);
}

template <typename Load>
void RichTextView::loadQuietly(Load &&load)
{
    // A load is the program's doing, not the user's: no change report, nothing
    // to undo, and the caret back at the start as after any replacement.
    m_loading = true;
    QTextDocument *doc = document();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    load(doc);
    doc->setUndoRedoEnabled(true);
    setTextCursor(QTextCursor(doc));
    m_loading = false;
    noteSelection();
}

QByteArray RichTextView::TextRTF() const
{
    return RtfWriter::write(document());
}

void RichTextView::setTextRTF(const QByteArray &rtf)
{
    // The reader shows what it can of damaged input, and bytes that are no
    // RTF as plain text; the view needs nothing more of its report.
    loadQuietly([&](QTextDocument *doc) { RtfReader::read(rtf, doc); });
}

QString RichTextView::Text() const
{
    return toPlainText();
}

void RichTextView::setTextPlain(const QString &text)
{
    loadQuietly([&](QTextDocument *doc) { QTextCursor(doc).insertText(text); });
}

int RichTextView::SelStart() const
{
    return textCursor().selectionStart();
}

int RichTextView::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

namespace {

int lastPosition(const QTextDocument *doc)
{
    // characterCount() includes the closing paragraph separator.
    return std::max(0, doc->characterCount() - 1);
}

} // namespace

void RichTextView::setSelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(start, 0, lastPosition(document())));
    setTextCursor(c);
}

void RichTextView::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = std::clamp(start + std::max(0, length), start, lastPosition(document()));
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void RichTextView::noteSelection()
{
    if (m_loading)
        return;
    // Qt reports a caret move and a selection change separately; the views
    // report one change per new selection.
    const QTextCursor c = textCursor();
    if (c.anchor() == m_lastAnchor && c.position() == m_lastPosition)
        return;
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
    emit SelChange();
}

void RichTextView::setWrapTwips(int twips)
{
    m_wrapTwips = twips;
    applyWrap();
}

void RichTextView::applyWrap()
{
    applyWrapFor(viewport()->width());
}

void RichTextView::applyWrapFor(int viewportWidth)
{
    // Each change of the wrap lays the whole text out again: the same wrap
    // is not set twice.
    const int pixels = twipsToPixels(m_wrapTwips);
    if (pixels <= 0 || pixels >= viewportWidth) {
        setLineWrapMode(QTextEdit::WidgetWidth);
    } else if (lineWrapMode() != QTextEdit::FixedPixelWidth || lineWrapColumnOrWidth() != pixels) {
        // The width first: the mode set first would lay the text out at
        // the old width.
        setLineWrapColumnOrWidth(pixels);
        setLineWrapMode(QTextEdit::FixedPixelWidth);
    }
}

void RichTextView::placeWrapped(const QRect &geometry, int twips)
{
    // The wrap for the width the view is given, before it gets it: the
    // text is laid out once, at that width, and the resize keeps the wrap.
    // What the view's edges and scroll bar take from its width stays as now;
    // where that guess is wrong the resize puts the wrap right.
    m_wrapTwips = twips;
    applyWrapFor(geometry.width() - (width() - viewport()->width()));
    setGeometry(geometry);
}

void RichTextView::setEditable(bool editable)
{
    setReadOnly(!editable);
    if (!editable)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void RichTextView::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    if (m_wrapTwips > 0)
        applyWrap();
}

namespace {

bool hasPastableContent(const QMimeData *source)
{
    return source && (source->hasText() || source->hasHtml() || source->hasImage() || source->hasUrls());
}

} // namespace

bool RichTextView::canInsertFromMimeData(const QMimeData *source) const
{
    return hasPastableContent(source) && QTextEdit::canInsertFromMimeData(source);
}

void RichTextView::insertFromMimeData(const QMimeData *source)
{
    if (hasPastableContent(source))
        QTextEdit::insertFromMimeData(source);
}

} // namespace platform
