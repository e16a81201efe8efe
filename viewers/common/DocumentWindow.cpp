#include "viewers/common/DocumentWindow.h"

#include "frame/Globals.h"
#include "frame/WindowMenu.h"
#include "platform/forms/Geometry.h"

#include <QMdiSubWindow>

DocumentWindow::DocumentWindow(const QString &name, DocumentSet set, const QString &kind)
    : platform::Form(name), m_set(set), m_kind(kind)
{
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
}

void DocumentWindow::Form_Activate()
{
    AddWindowMenuItem(Tag(), Tag(), Tag());
    MarkActiveWindow(Tag(), true, m_kind);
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
