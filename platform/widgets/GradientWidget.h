#pragma once
// A gradient background that other controls can lie on. Colours come in the
// &H00BBGGRR form the windows were designed with.

#include <QWidget>

namespace platform {

// &H00BBGGRR -> QColor.
QColor colorFromBgr(quint32 bgr);

class GradientWidget : public QWidget
{
    Q_OBJECT
public:
    // Style 1 runs from left to right; the default (0) from top to bottom.
    enum Style { Vertical = 0, Horizontal = 1 };

    explicit GradientWidget(QWidget *parent = nullptr);

    void setColorBeg(quint32 bgr);
    void setColorEnd(quint32 bgr);
    void setGradient(int style);
    QColor colorBeg() const { return m_beg; }
    QColor colorEnd() const { return m_end; }
    int gradient() const { return m_style; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_beg = Qt::white;
    QColor m_end = Qt::black;
    int m_style = Vertical;
};

} // namespace platform
