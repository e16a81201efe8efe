#pragma once
// Switches updates off for the child windows that a maximised child covers.
//
// Each time the active child changes while one is maximised, Qt's document
// area turns its own updates off and on again, which reaches every widget of
// every child and queues each one for painting. Children with their updates
// switched off are passed over, so with this the cost of opening or
// activating a child no longer grows with the number of children behind it.
// A covered child cannot be seen, and it is painted afresh when it is
// uncovered, so nothing on the screen changes.

#include <QList>
#include <QObject>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

namespace platform {

class CoveredChildren : public QObject
{
public:
    // Owned by the area.
    explicit CoveredChildren(QMdiArea *area);

    // Takes a child into care; the others in the area are left as they are.
    void watch(QMdiSubWindow *sub);

    // Switches off the updates of every watched child that is covered, and
    // soon after on again those of the ones that no longer are.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Switches off the covered children, and on the uncovered ones when
    // switchOn; without it, returns whether any uncovered one waits.
    bool apply(bool switchOn);
    QMdiArea *area() const;

    QList<QPointer<QMdiSubWindow>> m_watched;
    bool m_uncoverPending = false;
};

} // namespace platform
