/*
 * Passes the rich-text view's mouse events on as reports that carry a button code, a shift code
 * and a position in twips. It also adds a lock switch and a small set of pointer shapes. The base
 * view handles each event before it is reported.
 */
#include "platform/richtext/RichTextBox.h"

#include "platform/forms/Runtime.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

namespace platform {

namespace {

int buttonCode(Qt::MouseButtons buttons)
{
    // Each held button adds its own bit; for example, left and right held together give 3.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
           | (buttons & Qt::MiddleButton ? 4 : 0);
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    // Shift and Ctrl together give 3; modifiers other than these three are dropped.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
           | (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

RichTextBox::RichTextBox(QWidget *parent) : RichTextView(parent)
{
    // Move reports are wanted without a button held down as well.
    viewport()->setMouseTracking(true);
}

void RichTextBox::setLocked(bool locked)
{
    m_locked = locked;
    setEditable(!locked);
}

void RichTextBox::setMousePointer(int pointer)
{
    if (pointer != 1 && pointer != 14)
        pointer = 0;
    if (pointer == m_mousePointer)
        return;
    // The view's own cursor is saved only when leaving 0, so a switch from 1 to 14 does not save
    // the arrow as the view's own.
    if (m_mousePointer == 0)
        m_ownPointer = viewport()->cursor();
    m_mousePointer = pointer;
    viewport()->setCursor(pointer == 1    ? QCursor(Qt::ArrowCursor)
                          : pointer == 14 ? QCursor(Qt::WhatsThisCursor)
                                          : m_ownPointer);
}

void RichTextBox::mouseMoveEvent(QMouseEvent *event)
{
    RichTextView::mouseMoveEvent(event);
    const QPointF p = event->position();
    // Qt gives the position in viewport pixels; it is scaled by kTwipsPerPixel.
    emit MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), p.x() * kTwipsPerPixel,
                   p.y() * kTwipsPerPixel);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The caret is placed first, so that handlers see where the click left it.
    RichTextView::mouseReleaseEvent(event);
    const QPointF p = event->position();
    // button() is only the button released, whereas a move reports every button held.
    emit MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), p.x() * kTwipsPerPixel,
                 p.y() * kTwipsPerPixel);
    // Click comes after MouseUp and only for the left button.
    if (event->button() == Qt::LeftButton)
        emit Click();
}

void RichTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    // The standard view has no menu of its own.
    event->accept();
}

} // namespace platform
