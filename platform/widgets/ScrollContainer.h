#pragma once
// The scrolling picture container and the picture boxes it holds. The
// container fills its place and scrolls its canvas over a scrollable width
// and height that it is given in twips (it does not work them out from what
// it holds); the boxes stand on the canvas at places the window gives them.
// A box shows its pictures one above the other, each at its own size, drawn
// from a rendering kept per size, so painting never renders SVG again.

#include "platform/widgets/Pictures.h"

#include <QList>
#include <QScrollArea>

namespace platform {

class ScrollContainer : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollContainer(QWidget *parent = nullptr);

    // The scrollable area, twips.
    qint32 ScrollWidth() const { return m_scrollWidth; }
    void setScrollWidth(qint32 twips);
    qint32 ScrollHeight() const { return m_scrollHeight; }
    void setScrollHeight(qint32 twips);
    // Scrolls to this many twips from the top, back to the left edge; 0 is
    // the start.
    void setScrollPosition(qint32 twips);
    // Where the held boxes stand: as large as the scrollable area, and never
    // smaller than the part in sight.
    QWidget *canvas() const { return m_canvas; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void fitCanvas();

    QWidget *m_canvas;
    qint32 m_scrollWidth = 0;
    qint32 m_scrollHeight = 0;
};

class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);
    // The pictures top to bottom, each at its natural size; the box takes
    // `size` (pixels), and what lies beyond it is cut off.
    void setPictures(const QList<Picture> &pictures, const QSize &size);
    QList<Picture> pictures() const { return m_pictures; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Picture> m_pictures;
};

} // namespace platform
