#pragma once
// The header strip of the manual and procedure windows: a gradient from
// dark teal to pale grey behind the section number and heading, and the
// logo at its right end. One widget draws all of it; the layout gives the
// places of its four parts in twips.

#include "core/DocumentLayout.h"

#include <QWidget>

class QSvgRenderer;

class DocumentHeader : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentHeader(QWidget *parent = nullptr);

    // pnlNumber's and pnlHeading's captions, drawn as plain text.
    QString numberCaption() const { return m_number; }
    void setNumberCaption(const QString &caption);
    QString headingCaption() const { return m_heading; }
    void setHeadingCaption(const QString &caption);

    // Takes the places of the gradient, the two captions and the logo;
    // parts the layout leaves out keep theirs.
    void applyLayout(const DocumentLayout &layout);

    // The parts' places in pixels, in the strip's coordinates.
    QRect gradientRect() const { return m_gradient; }
    QRect numberRect() const { return m_numberRect; }
    QRect headingRect() const { return m_headingRect; }
    QRect logoRect() const { return m_logo; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_number, m_heading;
    QRect m_gradient, m_numberRect, m_headingRect, m_logo;
    QSvgRenderer *m_logoPicture;
};
