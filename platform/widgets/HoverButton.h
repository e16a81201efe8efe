#pragma once
// Buttons with a caption, a picture, a caption colour and a Tag, that report
// the pointer entering and leaving them: the base of the hover command button
// and of the ribbon tab.

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QString>

namespace platform {

class HoverButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit HoverButton(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption);
    // The caption colour; the system button-text colour until set.
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor &colour);
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

signals:
    void mouseEnter();
    void mouseExit();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // The raised or sunken face of the button.
    void paintBevel(QPainter &p, bool sunken);
    // The caption, word-wrapped and centred in `area`, in the caption colour.
    void paintCaption(QPainter &p, const QRect &area);

private:
    QColor m_foreColor;
    QPixmap m_picture;
    QString m_tag;
};

// A command button: the picture in its upper-left corner, the caption
// centred over the face.
class HoverCommandButton : public HoverButton
{
    Q_OBJECT
public:
    using HoverButton::HoverButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace platform
