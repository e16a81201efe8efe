#pragma once
// The plain-Qt baseline of a document window: what a Qt program would build
// by hand for the same window, with no window runtime, no bar model, no
// twips layout. A QMainWindow child, titled with the page's heading as the
// program titles it, holding, in a vertical box layout, a header strip (the
// same gradient, captions in the same face and the same SVG logo), the page
// tool bar, the text view (same face, no frame, filled by setHtml with the
// page's HTML and given the page's tab stops), the field row (three labels
// and three fields in the same face) and the link tool bar with its pop-up
// menus.
//
// Left out on purpose: reading the bar definitions (a plain program has its
// tools compiled in: they are read here once, outside the timing, into
// `PlainBars`), RTF reading (the page arrives as HTML), the document-control
// model, the Window menu, the tour page and shortcuts.

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QTextOption>

#include <utility>

class QTextEdit;

// One band of tools, as a plain program would have it compiled in.
struct PlainTool
{
    QString caption, toolTip, icon;
    bool beginGroup = false, enabled = true, checked = false;
    QList<PlainTool> menu; // the tools of the menu it opens; empty for none
};
using PlainBand = QList<PlainTool>;

// The band of that name in a bar definition (JSON, resource path), with the
// bands its tools open resolved into menus.
PlainBand plainBand(const QString &definition, const QString &band);

// A page as a plain program holds it: its HTML and the tab stops of its
// paragraphs (paragraph number, its stops), which HTML does not carry.
struct PlainPage
{
    QString html;
    QList<std::pair<int, QList<QTextOption::Tab>>> tabStops;
};

// Fills `edit` as a plain program would: the page's HTML, then its tab stops.
void setPlainPage(QTextEdit *edit, const PlainPage &page);

struct PlainDocumentContent
{
    PlainBand pageBar, linkBar;
    PlainPage page;
    QString number, heading;
};

class PlainDocumentWindow : public QMainWindow
{
public:
    explicit PlainDocumentWindow(const PlainDocumentContent &content, QWidget *parent = nullptr);
    QWidget *textViewport() const { return m_viewport; }

private:
    QWidget *m_viewport = nullptr;
};
