#pragma once
// The pane assembly every document window is made of, configured from data:
// the header strip (gradient, number, heading, logo), the page strip (ssMnu,
// with a page bar or empty), the text view (the editing view or the plain
// rich-text box), the versioned parts (the document-control model, the
// field row and the version switch) and the link strip (ssMnuLinks, placed
// by the layout or docked at the window's bottom). Each part is optional;
// a window's configuration says which it has, and its layout function
// places them.
//
// Nothing is built in the constructor: build() runs from the window's Load,
// so a bar definition that cannot be read, or lacks a band the window needs,
// is that window's failure to load.

#include "core/DocumentLayout.h"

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
class QMainWindow;
class QPushButton;
class QWidget;
namespace platform {
class BarBand;
class BarControl;
class BarTool;
class CaptionedPanel;
class RichTextBox;
class RichTextView;
class VelRich;
class ScrollContainer;
} // namespace platform

enum class TextViewKind { None, Editing, Plain };
// Docked: the page bar at the top of the window, as a main window's tool bar.
enum class PageStrip { None, Empty, Bar, Docked };
enum class LinkStrip { None, Placed, Docked };

struct DocumentPanesConfig
{
    bool header = true;
    PageStrip pageStrip = PageStrip::Bar;
    QString navDefinition; // the page bar's definition (JSON, resource path)
    TextViewKind text = TextViewKind::Editing;
    // The model, the field row and the version switch; their reset date is
    // the sample date a field reset writes.
    bool versioned = true;
    QString resetDate;
    LinkStrip linkStrip = LinkStrip::Placed;
    QString linksDefinition;
    DocumentDesign design;
    // Places the parts for a client size; the manual's layout by default.
    DocumentLayout (*layout)(const DocumentLayoutInput &) = layoutDocumentWindow;
    // The RTF text of a page-bar tool's name; empty for no page.
    std::function<QByteArray(const QString &)> pageText;
    // The advice pane: a title bar (ssPanel) with its close button "X"
    // (cmdTipsClose) and the advice text (rtfTips) on the tooltip colour;
    // hidden until the window shows it.
    bool advicePane = false;
    // The plain text box's mouse pointer while the mouse moves over it: the
    // rule gets the checked page tool's name and the position across the
    // text in twips and gives the pointer (0 the view's own, 1 an arrow, 14
    // an arrow with a question mark). None leaves the pointer alone.
    std::function<int(const QString &checkedPage, double x)> textPointer;
    // The scrolling picture container (ssScroll), placed by the layout's
    // pictures rectangle.
    bool pictures = false;
};

// A window of no parts: its client area only.
inline DocumentPanesConfig noParts()
{
    DocumentPanesConfig c;
    c.header = false;
    c.pageStrip = PageStrip::None;
    c.text = TextViewKind::None;
    c.versioned = false;
    c.linkStrip = LinkStrip::None;
    return c;
}

// The page band and the link band of the bars.
inline constexpr const char *kPageBand = "Nav";
inline constexpr const char *kLinkBand = "mnuRelated";

class DocumentPanes : public QObject
{
    Q_OBJECT
public:
    // The parts will be children of the window's client (its central widget).
    DocumentPanes(QMainWindow *window, DocumentPanesConfig config);
    ~DocumentPanes() override;

    const DocumentPanesConfig &config() const { return m_config; }

    // Builds the configured parts at their design places, once; throws what
    // cannot be built (a bar definition that cannot be read, a band the
    // window needs that its definition lacks).
    void build();
    bool isBuilt() const { return client != nullptr; }

    // Each nullptr where the configuration has no such part.
    QWidget *client = nullptr;
    DocumentControlModel *model = nullptr;
    DocumentHeader *header = nullptr;
    QWidget *ssMnu = nullptr;
    platform::BarControl *mnuNav = nullptr;
    platform::RichTextView *textView = nullptr;
    platform::VelRich *rtfData = nullptr; // the text view when it is the editing view
    DocumentFieldRow *pnlBottom = nullptr;
    QWidget *ssMnuLinks = nullptr;
    platform::BarControl *mnuLinks = nullptr;
    std::unique_ptr<VersionSwitch> versionSwitch;
    platform::ScrollContainer *ssScroll = nullptr;

    // The page band and the link band; built() guarantees them where the
    // configuration has the bar.
    platform::BarBand *pageBand() const;
    platform::BarBand *linkBand() const;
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

    // The layout for the client's size: sets LastWidth and LastHeight and
    // places every part.
    void layout(int &lastWidth, int &lastHeight, bool minimised);
    // The client's size in twips.
    QSize clientTwips() const;

    // The advice pane's parts; each nullptr without the pane.
    platform::CaptionedPanel *ssPanel = nullptr;
    QPushButton *cmdTipsClose = nullptr;
    platform::RichTextBox *rtfTips = nullptr;
    // Shows or hides the pane's three parts together (not laid out here).
    void setAdviceVisible(bool visible);
    bool adviceVisible() const;
    // The name of the page bar's checked tool; the last in band order when
    // several are checked, empty when none is.
    QString checkedPageName() const;

private:
    void place(const DocumentLayout &layout, bool minimised);

    QMainWindow *m_window;
    DocumentPanesConfig m_config;
    std::optional<DocumentLayout> m_applied;
};

// The band of that position or name; throws when the bar lacks it, so that
// a definition without a band the window needs fails the window's Load.
platform::BarBand *requireBand(platform::BarControl *bar, int position);
platform::BarBand *requireBand(platform::BarControl *bar, const QString &name);
