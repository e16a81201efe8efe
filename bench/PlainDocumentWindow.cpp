/*
 * Builds a plain-Qt document window from content read ahead of time. plainBand turns a JSON bar
 * definition into a tree of PlainTool values, and setPlainPage loads the page's HTML and then
 * reapplies its per-paragraph tab stops. The constructor stacks the header, the page tool bar, the
 * read-only text view, the field row and the link tool bar in one vertical layout. addTools turns
 * tool trees into QActions and recurses into pop-up menus. textViewport hands out the text view's
 * viewport so a caller can watch it paint.
 */
#include "PlainDocumentWindow.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// If the file cannot be opened or its JSON is invalid, the read gives an empty array, so plainBand
// then returns an empty band.
QJsonArray bandsOf(const QString &definition)
{
    QFile file(definition);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("bands")).toArray();
}

// Collects the tools of every band with this name in file order, so a duplicate name appends its
// tools after the first band's. A subBand is resolved recursively up to depth 4, so a band that
// names itself stops after four menu levels instead of looping.
PlainBand readBand(const QJsonArray &bands, const QString &name, int depth)
{
    PlainBand out;
    for (const QJsonValue &b : bands) {
        const QJsonObject band = b.toObject();
        if (band.value(QLatin1String("name")).toString() != name)
            continue;
        for (const QJsonValue &t : band.value(QLatin1String("tools")).toArray()) {
            const QJsonObject o = t.toObject();
            PlainTool tool;
            tool.caption = o.value(QLatin1String("caption")).toString();
            tool.toolTip = o.value(QLatin1String("tooltip")).toString();
            tool.icon = o.value(QLatin1String("icon")).toString();
            tool.beginGroup = o.value(QLatin1String("beginGroup")).toBool(false);
            // A missing key leaves a tool enabled, while a missing beginGroup or checked key reads
            // as false.
            tool.enabled = o.value(QLatin1String("enabled")).toBool(true);
            tool.checked = o.value(QLatin1String("checked")).toBool(false);
            const QString sub = o.value(QLatin1String("subBand")).toString();
            if (!sub.isEmpty() && depth < 4)
                tool.menu = readBand(bands, sub, depth + 1);
            out.append(tool);
        }
    }
    return out;
}

// The same gradient, captions and logo as the document header.
class PlainHeader : public QWidget
{
public:
    PlainHeader(const QString &number, const QString &heading, QWidget *parent)
        : QWidget(parent), m_number(number), m_heading(heading),
          m_logo(QStringLiteral(":/content/pictures/manual/logo.svg"))
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(9.75);
        f.setBold(true);
        setFont(f);
        setFixedHeight(28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The logo takes the rightmost 100 px at full height, and the gradient strip fills the 25
        // px above everything to its left. For example, a 600-px-wide header puts the logo at
        // 500–600 and the strip at 0–500.
        const QRect logo(width() - 100, 0, 100, height());
        const QRect strip(0, 0, logo.left(), 25);
        QLinearGradient g(strip.topLeft(), strip.topRight());
        g.setColorAt(0, QColor(0x00, 0x6F, 0x8B));
        g.setColorAt(1, QColor(0xE5, 0xF0, 0xF2));
        p.fillRect(strip, g);
        // Draws the text twice: first in dark teal, offset 1 px down and right as a shadow, then
        // in white on top. The clip keeps both inside their cell, 6 px in from each side.
        auto caption = [&](const QRect &r, const QString &text, Qt::Alignment align) {
            p.save();
            p.setClipRect(r);
            const QRect inner = r.adjusted(6, 0, -6, 0);
            p.setPen(QColor(0, 0x37, 0x45));
            p.drawText(inner.translated(1, 1), align | Qt::AlignVCenter | Qt::TextSingleLine, text);
            p.setPen(Qt::white);
            p.drawText(inner, align | Qt::AlignVCenter | Qt::TextSingleLine, text);
            p.restore();
        };
        caption(QRect(0, 0, 97, 25), m_number, Qt::AlignHCenter);
        // The heading runs from x=120 up to the logo. Its width is clamped at 0 when the header is
        // narrower than 220 px.
        caption(QRect(120, 0, std::max(0, logo.left() - 120), 25), m_heading, Qt::AlignLeft);
        m_logo.render(&p, logo);
    }

private:
    QString m_number, m_heading;
    QSvgRenderer m_logo;
};

// A separator goes before a group-start tool unless it is the first, so no bar or menu begins with
// one. Only a tool marked checked is made checkable.
void addTools(QWidget *bar, const PlainBand &band, QObject *owner)
{
    bool first = true;
    for (const PlainTool &t : band) {
        if (t.beginGroup && !first) {
            auto *sep = new QAction(owner);
            sep->setSeparator(true);
            bar->addAction(sep);
        }
        first = false;
        auto *a = new QAction(t.caption, owner);
        a->setToolTip(t.toolTip);
        a->setEnabled(t.enabled);
        if (t.checked) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        if (!t.icon.isEmpty())
            a->setIcon(QIcon(t.icon));
        if (!t.menu.isEmpty()) {
            // Parented to the bar, so the menu is deleted with it; the menu itself owns its own
            // actions.
            auto *menu = new QMenu(bar);
            addTools(menu, t.menu, menu);
            a->setMenu(menu);
        }
        bar->addAction(a);
        // Only tool bars have buttons to style. A tool with an icon shows the icon alone, one
        // without shows its caption, and a menu tool opens its menu on a single click.
        if (auto *bar2 = qobject_cast<QToolBar *>(bar))
            if (auto *button = qobject_cast<QToolButton *>(bar2->widgetForAction(a))) {
                button->setToolButtonStyle(t.icon.isEmpty() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
                if (a->menu())
                    button->setPopupMode(QToolButton::InstantPopup);
            }
    }
}

QToolBar *toolBar(const PlainBand &band, QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    addTools(bar, band, bar);
    return bar;
}

} // namespace

PlainBand plainBand(const QString &definition, const QString &band)
{
    return readBand(bandsOf(definition), band, 0);
}

// setHtml replaces every block, so the tab stops must be merged afterwards. Merging keeps each
// block's other formatting.
void setPlainPage(QTextEdit *edit, const PlainPage &page)
{
    edit->setHtml(page.html);
    QTextDocument *doc = edit->document();
    for (const auto &[number, stops] : page.tabStops) {
        QTextCursor cursor(doc->findBlockByNumber(number));
        QTextBlockFormat format;
        format.setTabPositions(stops);
        cursor.mergeBlockFormat(format);
    }
}

PlainDocumentWindow::PlainDocumentWindow(const PlainDocumentContent &content, QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(content.heading);
    auto *client = new QWidget(this);
    auto *box = new QVBoxLayout(client);
    // With no margins or spacing, the parts sit edge to edge.
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(new PlainHeader(content.number, content.heading, client));
    box->addWidget(toolBar(content.pageBar, client));

    auto *text = new QTextEdit(client);
    text->setFrameStyle(0);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(9.75);
    text->setFont(f);
    setPlainPage(text, content.page);
    text->setReadOnly(true);
    // A stretch of 1 gives the text view all spare height.
    box->addWidget(text, 1);
    // Kept so that callers can watch the text's first paint.
    m_viewport = text->viewport();

    auto *row = new QWidget(client);
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(7.5);
    row->setFont(small);
    auto *fields = new QHBoxLayout(row);
    fields->setContentsMargins(0, 2, 0, 2);
    // Each field is disabled and takes an equal share of the row's width.
    for (const char *label : {"Issue:", "Date:", "Authorized by:"}) {
        fields->addWidget(new QLabel(QLatin1String(label), row));
        auto *edit = new QLineEdit(row);
        edit->setEnabled(false);
        fields->addWidget(edit, 1);
    }
    box->addWidget(row);
    box->addWidget(toolBar(content.linkBar, client));
    setCentralWidget(client);
}
