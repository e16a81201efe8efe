#include "viewers/common/DocumentPanes.h"

#include "frame/Globals.h"
#include "platform/bars/BarControl.h"
#include "platform/richtext/VelRich.h"
#include "viewers/common/DocumentControl.h"
#include "viewers/common/DocumentFieldRow.h"
#include "viewers/common/DocumentHeader.h"
#include "viewers/common/VersionSwitch.h"

#include <QToolBar>
#include <QVBoxLayout>

#include <stdexcept>

using platform::BarControl;
using platform::BarTool;

namespace {
BarControl *loadBar(const QString &path, QObject *parent)
{
    auto *bar = new BarControl(parent);
    QString error;
    if (!bar->loadDefinition(path, &error))
        throw std::runtime_error(QStringLiteral("The bar %1 could not be read: %2").arg(path, error).toStdString());
    return bar;
}

// A panel that holds one band of a bar as a tool bar.
QWidget *barPanel(QWidget *parent, const char *name, BarControl *bar, const char *band)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    QToolBar *tools = bar->toolBarWidget(QLatin1String(band));
    tools->setMovable(false);
    tools->setFloatable(false);
    tools->setIconSize(QSize(16, 16));
    box->addWidget(tools);
    return panel;
}
} // namespace

DocumentPanes::DocumentPanes(QWidget *client, DocumentPanesConfig config)
    : QObject(client), m_config(std::move(config))
{
    model = new DocumentControlModel(m_config.resetDate, this);
    mnuNav = loadBar(m_config.navDefinition, this);
    mnuLinks = loadBar(m_config.linksDefinition, this);

    header = new DocumentHeader(client);

    rtfData = new platform::VelRich(client);
    rtfData->setObjectName(QStringLiteral("rtfData"));
    rtfData->setFrameStyle(0);
    rtfData->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rtfData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(9.75);
    rtfData->setFont(f);
    rtfData->setGeometry(pixelRect(m_config.design.text));

    pnlBottom = new DocumentFieldRow(model, client);

    // The bars' panels lie above the header strip and the text.
    ssMnu = barPanel(client, "ssMnu", mnuNav, kPageBand);
    ssMnu->setGeometry(pixelRect(m_config.design.menu));
    ssMnuLinks = barPanel(client, "ssMnuLinks", mnuLinks, kLinkBand);
    ssMnuLinks->setGeometry(pixelRect(m_config.design.links));
    mnuLinks->addShortcutsTo(client);

    versionSwitch = std::make_unique<VersionSwitch>(model, rtfData, modeTool(), saveTool(),
                                                    mnuNav->Bands(QLatin1String(kPageBand)),
                                                    [this](const QString &name) { loadPage(name); });

    // A user's edit of the text counts as a change; a load by the program
    // raises none.
    connect(rtfData, &platform::VelRich::Change, model, &DocumentControlModel::noteEdit);
}

DocumentPanes::~DocumentPanes() = default;

BarTool *DocumentPanes::modeTool() const
{
    platform::BarBand *band = mnuLinks->Bands(QLatin1String(kLinkBand));
    return band ? band->Tools(2) : nullptr;
}

BarTool *DocumentPanes::saveTool() const
{
    platform::BarBand *band = mnuLinks->Bands(QLatin1String(kLinkBand));
    return band ? band->Tools(QStringLiteral("Save")) : nullptr;
}

void DocumentPanes::loadPage(const QString &name)
{
    const QByteArray rtf = m_config.pageText(name);
    if (!rtf.isEmpty())
        rtfData->setTextRTF(rtf);
}

bool DocumentPanes::isArrow(const QString &name)
{
    return name == QLatin1String("Next") || name == QLatin1String("Prev") || name == QLatin1String("First")
           || name == QLatin1String("Last");
}

void DocumentPanes::checkPageTool(BarTool *tool)
{
    for (BarTool *t : mnuNav->Tools())
        t->setChecked(false);
    tool->setChecked(true);
}

void DocumentPanes::layout(int &lastWidth, int &lastHeight, int clientWidth, int clientHeight, bool minimised)
{
    DocumentLayoutInput in;
    in.lastWidth = lastWidth;
    in.publishedWidth = gClientWidth;
    in.publishedHeight = gClientHeight;
    in.ownWidth = clientWidth;
    in.ownHeight = clientHeight;
    // A client of no height (a window on its way to its place) is laid out
    // as a minimised one: a text view squeezed to no height scrolls its first
    // line out of sight and keeps it there once it has its size.
    const int usedHeight = lastWidth == 0 ? gClientHeight : clientHeight;
    in.minimised = minimised || usedHeight <= 0;
    in.design = m_config.design;
    const DocumentLayout out = layoutDocumentWindow(in);
    lastWidth = out.width;
    lastHeight = out.height;
    // The same places again move nothing; the text is not laid out anew.
    if (m_applied == out)
        return;
    m_applied = out;

    const QRect menu = pixelRect(out.menu);
    ssMnu->resize(menu.width(), ssMnu->height());
    if (in.minimised)
        return;
    header->applyLayout(out);
    if (out.links)
        ssMnuLinks->setGeometry(pixelRect(*out.links));
    pnlBottom->applyLayout(out);
    // The margin before the size: the text is then wrapped once, at its new
    // width, and the resize keeps that wrap.
    if (rtfData->RichRightMargin() != int(out.rightMargin))
        rtfData->setRichRightMargin(int(out.rightMargin));
    if (out.text)
        rtfData->setGeometry(pixelRect(*out.text));
    // Stacked from the back: the header, then the bars' panels over it.
    header->lower();
    ssMnu->raise();
}
