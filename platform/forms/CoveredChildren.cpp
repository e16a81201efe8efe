#include "platform/forms/CoveredChildren.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace platform {

CoveredChildren::CoveredChildren(QMdiArea *area) : QObject(area)
{
    connect(area, &QMdiArea::subWindowActivated, this, &CoveredChildren::refresh);
}

void CoveredChildren::watch(QMdiSubWindow *sub)
{
    m_watched.removeAll(nullptr);
    if (m_watched.contains(sub))
        return;
    m_watched.append(sub);
    sub->installEventFilter(this);
    connect(sub, &QMdiSubWindow::windowStateChanged, this, &CoveredChildren::refresh);
    refresh();
}

void CoveredChildren::refresh()
{
    // Switching on again waits for the events in hand: a change of the active
    // child passes through states where nothing is maximised (the old child
    // restored before the new one is maximised), and switching on queues
    // every widget of the child for painting. It still comes before the next
    // paint, which is posted at a lower priority.
    if (apply(false) && !m_uncoverPending) {
        m_uncoverPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_uncoverPending = false;
                apply(true);
            },
            Qt::QueuedConnection);
    }
}

QMdiArea *CoveredChildren::area() const
{
    // The children hide as the area goes, when it is an area no longer.
    return qobject_cast<QMdiArea *>(parent());
}

bool CoveredChildren::apply(bool switchOn)
{
    QMdiArea *area = this->area();
    if (!area)
        return false;
    // A maximised child fills the area: everything under it is covered.
    bool covered = false;
    bool waiting = false;
    const QList<QMdiSubWindow *> stack = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        QMdiSubWindow *sub = *it;
        const bool visible = sub->isVisible();
        const bool watched = m_watched.contains(sub);
        // Only what this switched off is ever switched on again.
        if (watched) {
            const bool off = sub->testAttribute(Qt::WA_ForceUpdatesDisabled);
            if (covered && visible && !off)
                sub->setUpdatesEnabled(false);
            else if (!(covered && visible) && off) {
                if (switchOn)
                    sub->setUpdatesEnabled(true);
                else
                    waiting = true;
            }
        }
        // A child not watched says nothing when it stops covering.
        if (visible && sub->isMaximized() && watched)
            covered = true;
    }
    return waiting;
}

bool CoveredChildren::eventFilter(QObject *, QEvent *event)
{
    // Showing, hiding and raising change what covers what.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange: refresh(); break;
    default: break;
    }
    return false;
}

} // namespace platform
