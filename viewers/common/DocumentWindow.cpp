#include "viewers/common/DocumentWindow.h"

#include "frame/Globals.h"
#include "frame/WindowMenu.h"
#include "platform/forms/Geometry.h"
#include "platform/richtext/RichTextView.h"

#include <QMdiSubWindow>

DocumentWindow::DocumentWindow(DocumentSet set)
    : FormWidget(QLatin1String(documentSetInfo(set)->className)), m_set(set)
{
}

QString DocumentWindow::windowKind() const
{
    return QLatin1String(documentSetInfo(m_set)->windowKind);
}

void DocumentWindow::Form_Load()
{
    setCaption(gDocTitle);
    setTag(DocumentKey(m_set, gDocTitle));
    m_code = gDocCode;
    LastWidth = 0;
    LastHeight = 0;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowState(Qt::WindowMaximized);
    // The guide, manual and procedure windows set the Edit menu as they load.
    if (m_set != DocumentSet::ActionTools && m_set != DocumentSet::Records)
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

void DocumentWindow::Form_Resize()
{
    if (isMinimized() || (parentWidget() && parentWidget()->isMinimized()))
        return;
    LastWidth = platform::pixelsToTwips(width());
    LastHeight = platform::pixelsToTwips(height());
}

void DocumentWindow::watchSelection(platform::RichTextView *view)
{
    connect(view, &platform::RichTextView::SelChange, this, [] { UpdateEditMenu(); });
}
