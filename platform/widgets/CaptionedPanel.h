#pragma once
// A panel with a background colour, an optional caption and an optional
// picture; it can keep itself along the top edge of its parent, full width.

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace platform {

class CaptionedPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CaptionedPanel(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor &colour);
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor &colour);
    // The picture and where it sits; it is clipped by the panel's edges.
    void setPicture(const QPixmap &picture, Qt::Alignment alignment = Qt::AlignCenter);
    QPixmap picture() const { return m_picture; }
    // A thin sunken edge around the panel.
    void setBevel(bool bevel);
    // Keeps the panel at the top of its parent, as wide as the parent.
    void setAlignTop(bool top);
    bool alignTop() const { return m_alignTop; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followParent();

    QString m_caption;
    QColor m_foreColor;
    QColor m_backColor;
    QPixmap m_picture;
    Qt::Alignment m_pictureAlignment = Qt::AlignCenter;
    bool m_bevel = false;
    bool m_alignTop = false;
};

} // namespace platform
