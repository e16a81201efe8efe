#pragma once
// Ribbon tabs: toggle buttons with a picture above the caption, grouped so
// that exactly one of them is down. Pressing a tab that is up puts the tab
// that was down up first and reports that release, then puts the new one
// down and reports the press; pressing the tab already down changes nothing
// and reports nothing.

#include "platform/widgets/HoverButton.h"

#include <QMap>
#include <QObject>

namespace platform {

class RibbonTabGroup;

class RibbonButton : public HoverButton
{
    Q_OBJECT
public:
    explicit RibbonButton(QWidget *parent = nullptr);

    // True while the tab is down.
    bool Value() const { return m_value; }
    // Setting True presses the tab as a click would. In a group a tab cannot
    // be put up on its own (one tab is always down), so False does nothing
    // there.
    void setValue(bool value);
    RibbonTabGroup *group() const { return m_group; }

signals:
    // The tab's state changed: its new Value.
    void valueChanged(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class RibbonTabGroup;
    void setValueQuietly(bool value);

    bool m_value = false;
    RibbonTabGroup *m_group = nullptr;
};

class RibbonTabGroup : public QObject
{
    Q_OBJECT
public:
    explicit RibbonTabGroup(QObject *parent = nullptr);

    // Adds a tab under its index; the first tab added starts down.
    void addTab(int index, RibbonButton *tab);
    RibbonButton *tab(int index) const { return m_tabs.value(index); }
    int indexOf(const RibbonButton *tab) const { return m_tabs.key(const_cast<RibbonButton *>(tab)); }
    QList<int> indexes() const { return m_tabs.keys(); }
    // The index of the tab that is down; 0 when the group has no tabs.
    int pressedIndex() const { return m_pressed; }
    // Presses the tab of this index (see above); an unknown index does nothing.
    void press(int index);

signals:
    // A tab changed state: its index and its new Value; a release is
    // reported before the press that caused it.
    void Click(int index, bool value);

private:
    QMap<int, RibbonButton *> m_tabs;
    int m_pressed = 0;
};

} // namespace platform
