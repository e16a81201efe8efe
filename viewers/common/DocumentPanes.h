#pragma once
// The controls of a manual or procedure window, built by composition from
// the shared pieces: the header strip, the page bar on its panel (ssMnu),
// the editing text view, the document-control row and the link bar on its
// panel (ssMnuLinks), with the model and the version switch that bind them.
// A window configures it with its bars, its pages and its sample reset date
// and keeps its own handlers.

#include "viewers/common/DocumentLayout.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DocumentControlModel;
class DocumentFieldRow;
class DocumentHeader;
class VersionSwitch;
class QWidget;
namespace platform {
class BarControl;
class BarTool;
class VelRich;
} // namespace platform

struct DocumentPanesConfig
{
    QString navDefinition;   // page bar (JSON, resource path)
    QString linksDefinition; // link bar
    QString resetDate;       // the sample date a field reset writes
    DocumentDesign design;
    // The RTF text of a page-bar tool's name; empty for no page.
    std::function<QByteArray(const QString &)> pageText;
};

// The page band and the link band every such window has.
inline constexpr const char *kPageBand = "Nav";
inline constexpr const char *kLinkBand = "mnuRelated";

class DocumentPanes : public QObject
{
    Q_OBJECT
public:
    // The controls become children of `client`.
    DocumentPanes(QWidget *client, DocumentPanesConfig config);
    ~DocumentPanes() override;

    DocumentControlModel *model;
    DocumentHeader *header;
    QWidget *ssMnu;
    platform::BarControl *mnuNav;
    platform::VelRich *rtfData;
    DocumentFieldRow *pnlBottom;
    QWidget *ssMnuLinks;
    platform::BarControl *mnuLinks;
    std::unique_ptr<VersionSwitch> versionSwitch;

    // The link band's Mode tool (its third) and Save tool.
    platform::BarTool *modeTool() const;
    platform::BarTool *saveTool() const;

    // Sets the page of that name; an unknown name (an arrow) loads nothing.
    void loadPage(const QString &name);
    // The page bar's arrows move no page.
    static bool isArrow(const QString &name);
    // Every tool of the page bar unchecked through the control's own list,
    // then this one checked: one checked page tool at a time.
    void checkPageTool(platform::BarTool *tool);

    // The layout: sets LastWidth and LastHeight and places every control.
    void layout(int &lastWidth, int &lastHeight, int clientWidth, int clientHeight, bool minimised);

private:
    DocumentPanesConfig m_config;
    std::optional<DocumentLayout> m_applied;
};
