#include "viewers/common/DocumentPanes.h"

#include "core/DocumentControl.h"
#include "frame/Globals.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Geometry.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/VelRich.h"
#include "platform/widgets/CaptionedPanel.h"
#include "platform/widgets/ScrollContainer.h"
#include "viewers/common/DocumentFieldRow.h"
#include "viewers/common/DocumentHeader.h"
#include "viewers/common/VersionSwitch.h"

#include <QMainWindow>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <stdexcept>

using platform::BarBand;
using platform::BarControl;
using platform::BarTool;
using platform::twipsRect;

namespace {
[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

BarControl *loadBar(const QString &path, QObject *parent)
{
    auto *bar = new BarControl(parent);
    QString error;
    if (!bar->loadDefinition(path, &error)) {
        delete bar;
        fail(QStringLiteral("The bar %1 could not be read: %2").arg(path, error));
    }
    return bar;
}

QToolBar *fixedToolBar(BarControl *bar, const char *band)
{
    QToolBar *tools = bar->toolBarWidget(QLatin1String(band));
    tools->setMovable(false);
    tools->setFloatable(false);
    tools->setIconSize(QSize(16, 16));
    return tools;
}

// A panel that holds one band of a bar as a tool bar, or nothing.
QWidget *barPanel(QWidget *parent, const char *name, BarControl *bar, const char *band)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    if (bar) {
        auto *box = new QVBoxLayout(panel);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(fixedToolBar(bar, band));
    }
    return panel;
}
} // namespace

BarBand *requireBand(BarControl *bar, int position)
{
    BarBand *band = bar ? bar->Bands(position) : nullptr;
    if (!band)
        fail(QStringLiteral("The bar has no band %1.").arg(position));
    return band;
}

BarBand *requireBand(BarControl *bar, const QString &name)
{
    BarBand *band = bar ? bar->Bands(name) : nullptr;
    if (!band)
        fail(QStringLiteral("The bar has no band \"%1\".").arg(name));
    return band;
}

DocumentPanes::DocumentPanes(QMainWindow *window, DocumentPanesConfig config)
    : QObject(window), m_window(window), m_config(std::move(config))
{}

DocumentPanes::~DocumentPanes() = default;

void DocumentPanes::build()
{
    if (isBuilt())
        return;
    const DocumentPanesConfig &c = m_config;
    // The bars first: a definition that fails leaves no part half-built.
    std::unique_ptr<BarControl> nav, links;
    if (c.pageStrip == PageStrip::Bar || c.pageStrip == PageStrip::Docked) {
        nav.reset(loadBar(c.navDefinition, nullptr));
        requireBand(nav.get(), QLatin1String(kPageBand));
    }
    if (c.linkStrip != LinkStrip::None) {
        links.reset(loadBar(c.linksDefinition, nullptr));
        requireBand(links.get(), QLatin1String(kLinkBand));
    }
    mnuNav = nav.release();
    mnuLinks = links.release();
    if (mnuNav)
        mnuNav->setParent(this);
    if (mnuLinks)
        mnuLinks->setParent(this);

    client = new QWidget(m_window);
    client->setObjectName(QStringLiteral("client"));
    m_window->setCentralWidget(client);

    if (c.versioned)
        model = new DocumentControlModel(c.resetDate, this);
    if (c.header)
        header = new DocumentHeader(client);

    if (c.text == TextViewKind::Editing) {
        rtfData = new platform::VelRich(client);
        textView = rtfData;
    } else if (c.text == TextViewKind::Plain) {
        textView = new platform::RichTextBox(client);
    }
    if (textView) {
        textView->setObjectName(QStringLiteral("rtfData"));
        textView->setFrameStyle(0);
        textView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QFont f(QStringLiteral("Times New Roman"));
        f.setPointSizeF(9.75);
        textView->setFont(f);
    }

    if (model)
        pnlBottom = new DocumentFieldRow(model, client);

    // The bars' panels lie above the header strip and the text.
    if (c.pageStrip == PageStrip::Empty || c.pageStrip == PageStrip::Bar)
        ssMnu = barPanel(client, "ssMnu", mnuNav, kPageBand);
    if (c.linkStrip == LinkStrip::Placed) {
        ssMnuLinks = barPanel(client, "ssMnuLinks", mnuLinks, kLinkBand);
    } else if (c.linkStrip == LinkStrip::Docked) {
        QToolBar *tools = fixedToolBar(mnuLinks, kLinkBand);
        ssMnuLinks = tools;
        m_window->addToolBar(Qt::BottomToolBarArea, tools);
    }
    if (mnuLinks)
        mnuLinks->addShortcutsTo(m_window);

    // The page bar docked at the window's top.
    if (c.pageStrip == PageStrip::Docked)
        m_window->addToolBar(Qt::TopToolBarArea, fixedToolBar(mnuNav, kPageBand));

    // The scrolling picture container, under the bars' panels.
    if (c.pictures) {
        ssScroll = new platform::ScrollContainer(client);
        ssScroll->setObjectName(QStringLiteral("ssScroll"));
        ssScroll->lower();
    }

    if (model) {
        versionSwitch = std::make_unique<VersionSwitch>(model, rtfData, modeTool(), saveTool(), pageBand(),
                                                        [this](const QString &name) { loadPage(name); });
        // A user's edit of the text counts as a change; a load by the
        // program raises none.
        if (rtfData)
            connect(rtfData, &platform::VelRich::Change, model, &DocumentControlModel::noteEdit);
    }

    // The advice pane, hidden: a title bar with its close button, and the
    // advice text on the tooltip colour below it.
    if (c.advicePane) {
        ssPanel = new platform::CaptionedPanel(client);
        ssPanel->setObjectName(QStringLiteral("ssPanel"));
        ssPanel->setBevel(true);
        cmdTipsClose = new QPushButton(QStringLiteral("X"), ssPanel);
        cmdTipsClose->setObjectName(QStringLiteral("cmdTipsClose"));
        QFont x(QStringLiteral("Verdana"));
        x.setPointSizeF(9);
        x.setBold(true);
        cmdTipsClose->setFont(x);
        cmdTipsClose->setFocusPolicy(Qt::NoFocus);
        rtfTips = new platform::RichTextBox(client);
        rtfTips->setObjectName(QStringLiteral("rtfTips"));
        rtfTips->setLocked(true);
        rtfTips->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QPalette tips = rtfTips->palette();
        tips.setColor(QPalette::Base, tips.color(QPalette::ToolTipBase));
        tips.setColor(QPalette::Text, tips.color(QPalette::ToolTipText));
        rtfTips->setPalette(tips);
        setAdviceVisible(false);
    }
    // The text box's pointer follows the window's rule.
    if (c.textPointer) {
        if (auto *box = qobject_cast<platform::RichTextBox *>(textView))
            connect(box, &platform::RichTextBox::MouseMove, this, [this, box](int, int, double x, double) {
                box->setMousePointer(m_config.textPointer(checkedPageName(), x));
            });
    }

    // Every part at its design place until the first layout.
    m_window->resize(twipsRect(c.design.client).size());
    if (ssMnu)
        ssMnu->setGeometry(twipsRect(c.design.menu));
    place(designLayout(c.design), false);
    m_applied.reset();
}

BarBand *DocumentPanes::pageBand() const
{
    return mnuNav ? mnuNav->Bands(QLatin1String(kPageBand)) : nullptr;
}

BarBand *DocumentPanes::linkBand() const
{
    return mnuLinks ? mnuLinks->Bands(QLatin1String(kLinkBand)) : nullptr;
}

BarTool *DocumentPanes::modeTool() const
{
    BarBand *band = linkBand();
    return band ? band->Tools(2) : nullptr;
}

BarTool *DocumentPanes::saveTool() const
{
    BarBand *band = linkBand();
    return band ? band->Tools(QStringLiteral("Save")) : nullptr;
}

void DocumentPanes::loadPage(const QString &name)
{
    const QByteArray rtf = m_config.pageText ? m_config.pageText(name) : QByteArray();
    if (!rtf.isEmpty() && textView)
        textView->setTextRTF(rtf);
}

bool DocumentPanes::isArrow(const QString &name)
{
    return name == QLatin1String("Next") || name == QLatin1String("Prev") || name == QLatin1String("First")
           || name == QLatin1String("Last");
}

void DocumentPanes::checkPageTool(BarTool *tool)
{
    if (!mnuNav || !tool)
        return;
    for (BarTool *t : mnuNav->Tools())
        t->setChecked(false);
    tool->setChecked(true);
}

QSize DocumentPanes::clientTwips() const
{
    const QSize px = client ? client->size() : m_window->size();
    return QSize(platform::pixelsToTwips(px.width()), platform::pixelsToTwips(px.height()));
}

void DocumentPanes::setAdviceVisible(bool visible)
{
    if (!ssPanel)
        return;
    rtfTips->setVisible(visible);
    cmdTipsClose->setVisible(visible);
    ssPanel->setVisible(visible);
}

bool DocumentPanes::adviceVisible() const
{
    return rtfTips && !rtfTips->isHidden();
}

QString DocumentPanes::checkedPageName() const
{
    QString name;
    if (BarBand *band = pageBand())
        for (BarTool *t : band->Tools())
            if (t->Checked())
                name = t->Name();
    return name;
}

void DocumentPanes::layout(int &lastWidth, int &lastHeight, bool minimised)
{
    DocumentLayoutInput in;
    in.lastWidth = lastWidth;
    in.publishedWidth = gClientWidth;
    in.publishedHeight = gClientHeight;
    const QSize own = clientTwips();
    in.ownWidth = own.width();
    in.ownHeight = own.height();
    // A client of no height (a window on its way to its place) is laid out
    // as a minimised one: a text view squeezed to no height scrolls its first
    // line out of sight and keeps it there once it has its size.
    in.minimised = minimised || layoutClientSize(in).height() <= 0;
    in.design = m_config.design;
    // Where the parts stand now, for the layouts that keep places.
    auto twips = [](const QRect &px) {
        return QRectF(platform::pixelsToTwips(px.x()), platform::pixelsToTwips(px.y()),
                      platform::pixelsToTwips(px.width()), platform::pixelsToTwips(px.height()));
    };
    if (ssMnu)
        in.menuNow = twips(ssMnu->geometry());
    if (textView)
        in.textNow = twips(textView->geometry());
    if (auto *box = qobject_cast<platform::RichTextBox *>(textView))
        in.rightMarginNow = box->RightMargin();
    if (ssPanel) {
        in.adviceTitleNow = twips(ssPanel->geometry());
        in.adviceShown = adviceVisible();
    }
    if (m_config.linkStrip == LinkStrip::Docked && ssMnuLinks && !ssMnuLinks->isHidden())
        in.dockedLinksHeight = platform::pixelsToTwips(ssMnuLinks->sizeHint().height());
    const QWidget *outer = m_window->parentWidget() ? m_window->parentWidget() : m_window;
    in.outerWidth = platform::pixelsToTwips(outer->width());
    // A docked link strip stands at the bottom of the window's client, below
    // the central widget: the client's height counted with it.
    if (m_config.linkStrip == LinkStrip::Docked && ssMnuLinks)
        in.ownHeightWithStrip = platform::pixelsToTwips(m_window->height());
    const DocumentLayout out = m_config.layout(in);
    lastWidth = out.width;
    lastHeight = out.height;
    // The same places again move nothing; the text is not laid out anew.
    if (m_applied == out)
        return;
    m_applied = out;
    place(out, in.minimised);
}

void DocumentPanes::place(const DocumentLayout &out, bool minimised)
{
    // The page strip keeps its top and height; only its width follows.
    if (ssMnu)
        ssMnu->resize(twipsRect(out.menu).width(), ssMnu->height());
    if (minimised)
        return;
    if (header)
        header->applyLayout(out);
    if (out.links && m_config.linkStrip == LinkStrip::Placed)
        ssMnuLinks->setGeometry(twipsRect(*out.links));
    if (pnlBottom)
        pnlBottom->applyLayout(out);
    // The editing view's margin; the plain view's where the layout sets one.
    auto *box = qobject_cast<platform::RichTextBox *>(textView);
    int margin = rtfData ? rtfData->RichRightMargin() : box ? box->RightMargin() : 0;
    if (rtfData)
        margin = int(out.rightMargin);
    else if (box && out.plainRightMargin)
        margin = int(*out.plainRightMargin);
    // The margin with the size: the text is then wrapped once, at its new
    // width, and the resize keeps that wrap.
    if (textView && out.text)
        textView->placeWrapped(twipsRect(*out.text), margin);
    else if (rtfData && rtfData->RichRightMargin() != margin)
        rtfData->setRichRightMargin(margin);
    else if (box && box->RightMargin() != margin)
        box->setRightMargin(margin);
    // The advice pane's parts, where the layout moves them.
    if (ssPanel) {
        if (out.adviceTitle)
            ssPanel->setGeometry(twipsRect(*out.adviceTitle));
        if (out.adviceClose)
            cmdTipsClose->setGeometry(twipsRect(*out.adviceClose));
        if (out.adviceText)
            rtfTips->setGeometry(twipsRect(*out.adviceText));
    }
    if (ssScroll && out.pictures)
        ssScroll->setGeometry(twipsRect(*out.pictures));
    // Stacked from the back: the header, then the bars' panels over it.
    if (header)
        header->lower();
    if (ssMnu)
        ssMnu->raise();
}
