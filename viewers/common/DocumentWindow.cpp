/*
 * Implements the behaviour every document window shares. The constructor names the form after its
 * set's class name and hands the panes their configuration. Load builds the panes, takes the title
 * and code from the hand-over globals and maximises the hosting sub-window. Activate, Deactivate
 * and Unload keep the Window menu entry and the active-window mark, all keyed by the Tag. Derived
 * windows call buildPanes before their own setup and this Load after it.
 */
#include "viewers/common/DocumentWindow.h"

#include "frame/Globals.h"
#include "frame/WindowMenu.h"
#include "platform/richtext/RichTextView.h"
#include "viewers/common/DocumentRequests.h"

#include <QMdiSubWindow>

DocumentWindow::DocumentWindow(DocumentSet set, DocumentPanesConfig config)
    : FormWidget(QLatin1String(documentSetInfo(set)->className)), panes(new DocumentPanes(this, std::move(config))),
      m_set(set)
{}

QString DocumentWindow::windowKind() const
{
    return QLatin1String(documentSetInfo(m_set)->windowKind);
}

void DocumentWindow::buildPanes()
{
    // Derived Loads build the panes first and then call DocumentWindow::Form_Load, which calls
    // this again; the second call returns here without building twice.
    if (panes->isBuilt())
        return;
    panes->build();
    // Cut and Copy follow the text view's selection.
    if (panes->textView)
        connect(panes->textView, &platform::RichTextView::SelChange, this, [] { UpdateEditMenu(); });
}

void DocumentWindow::Form_Load()
{
    buildPanes();
    setCaption(gDocTitle);
    // Activate, Deactivate and Unload all address the window by this Tag.
    setTag(DocumentKey(m_set, gDocTitle));
    m_code = gDocCode;
    // Zero sizes mark the next layout as the first.
    LastWidth = 0;
    LastHeight = 0;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowState(Qt::WindowMaximized);
    if (documentSetInfo(m_set)->editMenuAtLoad)
        UpdateEditMenu();
}

void DocumentWindow::Form_Activate()
{
    AddWindowMenuItem(Tag(), Tag(), Tag());
    MarkActiveWindow(Tag(), true, windowKind());
}

void DocumentWindow::Form_Deactivate()
{
    MarkActiveWindow(Tag(), false, QString());
}

void DocumentWindow::Form_Unload(bool &)
{
    RemoveWindowMenuItem(Tag());
}

bool DocumentWindow::isMinimisedHere() const
{
    // A window inside a minimised MDI sub-window also counts as minimised.
    return isMinimized() || (parentWidget() && parentWidget()->isMinimized());
}

void DocumentWindow::Form_Resize()
{
    if (!panes->isBuilt()) // a window whose Load failed
        return;
    panes->layout(LastWidth, LastHeight, isMinimisedHere());
}

void DocumentWindow::closeToHub()
{
    gDocWindowOpen = false;
    showCommandCentreMaximised();
    Unload();
}
