#pragma once

#include "platform/richtext/RichTextView.h"

#include <QCursor>

namespace platform {

// The standard rich-text view of the guide, action-tool and tour windows.
// Mouse reports carry the button (1 left, 2 right, 4 middle), the shift state
// (1 Shift, 2 Ctrl, 4 Alt) and the position in twips within the text area.
class RichTextBox : public RichTextView
{
    Q_OBJECT
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(int RightMargin READ RightMargin WRITE setRightMargin)
public:
    explicit RichTextBox(QWidget *parent = nullptr);

    // Locked: the user can select and copy but not change the text.
    bool Locked() const { return m_locked; }
    void setLocked(bool locked);

    // Wrap position in twips from the left edge (see RichTextView).
    int RightMargin() const { return wrapTwips(); }
    void setRightMargin(int twips) { setWrapTwips(twips); }

    // The pointer over the text: 0 the view's own, 1 an arrow, 14 an arrow
    // with a question mark. Any other number is taken as 0.
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);

signals:
    void Click();
    // During a move, button is the set of buttons held down.
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool m_locked = false;
    int m_mousePointer = 0;
    QCursor m_ownPointer;
};

} // namespace platform
