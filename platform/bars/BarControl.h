#pragma once
// The menu and tool-bar control: a model of named bands holding ordered tools,
// with Qt views (QMenuBar, QMenu, QToolBar) drawn from it.
//
//   BarControl* mnuMain = new BarControl(window);
//   mnuMain->loadDefinition(":/content/menu/mnuMain.json");
//   mnuMain->attachTo(window);                       // a QMainWindow
//   connect(mnuMain, &BarControl::Click, window, &Main::mnuMain_Click);
//   mnuMain->Bands("mnuEdit")->Tools("miCut")->setEnabled(false);
//
// A plain QWidget window puts menuBarWidget() / toolBarWidget(band) into its
// own layout instead of attachTo().
//
// Lookups by name or position return nullptr when nothing matches.
//
// Lifetime: a removed tool is detached at once and deleted later (deleteLater),
// so a handler may remove any tool, the clicked one included, and keep using
// the pointer until it returns to the event loop.
//
// Check state: every tool carrying the same name in one control - each band's
// tool and the control's own tool of that name - shares ONE check state.
// Setting Checked on any of them is seen by all. The control's own list holds
// one tool per name (the first definition); it loses that entry when the last
// band tool of the name is removed.
//
// Checked changes only through setChecked(): a user's click on a checkable
// entry leaves it as it was; the Click handler decides.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace platform {

class BarBand;
class BarControl;
class BarViews;
struct BarBandDef;

class BarTool : public QObject
{
    Q_OBJECT
public:
    enum Kind { Button, ComboBox, TextBox };

    qint32 ToolID() const { return m_id; }
    QString Name() const { return m_name; }
    Kind kind() const { return m_kind; }
    // The band holding this tool; nullptr for the control's own list entries
    // and for a tool that was removed.
    BarBand *band() const { return m_band; }
    BarControl *control() const { return m_control; }

    QString Caption() const { return m_caption; } // "&" access key, "&&" a literal &
    void setCaption(const QString &caption);
    QString ToolTipText() const { return m_toolTip; }
    void setToolTipText(const QString &text);
    qint32 ToolCode() const { return m_code; }
    void setToolCode(qint32 code);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool Checked() const;
    void setChecked(bool checked); // shared by name, see above
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    bool BeginGroup() const { return m_beginGroup; }
    void setBeginGroup(bool begin);
    QString Shortcut() const { return m_shortcut; } // "Ctrl+Z", "F1"
    void setShortcut(const QString &keys);
    QString Icon() const { return m_icon; } // resource path, empty for none
    void setIcon(const QString &path);
    QString SubBand() const { return m_subBand; } // band of the same control it opens
    void setSubBand(const QString &band);
    // A tool-bar button with an icon shows its caption beside it only when set.
    bool CaptionShown() const { return m_captionShown; }
    void setCaptionShown(bool shown);
    // Text of a combo box or text box.
    QString Text() const { return m_text; }
    void setText(const QString &text);
    // Combo box list.
    QStringList List() const { return m_list; }
    void AddItem(const QString &entry);
    int ListCount() const { return m_list.size(); }
    int ListRows() const { return m_listRows; } // rows the open list shows, 0 default
    void setListRows(int rows);
    int Width() const { return m_width; } // box width in pixels, 0 default
    void setWidth(int pixels);
    // Stored, never read back by the program.
    QVariant TagVariant() const { return m_tag; }
    void setTagVariant(const QVariant &tag) { m_tag = tag; }
    QString Description() const { return m_description; }
    void setDescription(const QString &text) { m_description = text; }
    QString Category() const { return m_category; }
    void setCategory(const QString &text) { m_category = text; }

signals:
    void changed(); // any shown property

private:
    friend class BarControl;
    friend class BarBand;
    friend class BarTools;
    BarTool(BarControl *control, BarBand *band, qint32 id, const QString &name, Kind kind);
    void copyFrom(const BarTool &other);
    void setCheckedLocal(bool checked);
    void setTextFromView(const QString &text); // no echo to the view
    friend class BarViews;

    BarControl *m_control;
    BarBand *m_band;
    qint32 m_id;
    QString m_name;
    Kind m_kind;
    QString m_caption, m_toolTip, m_shortcut, m_icon, m_subBand, m_text;
    QString m_description, m_category;
    QStringList m_list;
    QVariant m_tag;
    qint32 m_code = 0;
    int m_listRows = 0;
    int m_width = 0;
    bool m_enabled = true, m_checked = false, m_visible = true;
    bool m_beginGroup = false, m_captionShown = false;
};

// A light handle on a list of tools: lookups read the list as it is now;
// iteration runs over the list as it was when the handle was made, so
// removing tools inside the loop is safe.
class ToolList
{
public:
    int Count() const { return m_live->size(); }
    BarTool *Item(int position) const;        // from 0
    BarTool *Item(const QString &name) const; // first in order
    BarTool *operator()(int position) const { return Item(position); }
    BarTool *operator()(const QString &name) const { return Item(name); }
    QList<BarTool *>::const_iterator begin() const { return m_snapshot.cbegin(); }
    QList<BarTool *>::const_iterator end() const { return m_snapshot.cend(); }

protected:
    explicit ToolList(const QList<BarTool *> *live) : m_live(live), m_snapshot(*live) {}
    const QList<BarTool *> *m_live;
    QList<BarTool *> m_snapshot;
};

// The tools of a band.
class BarTools : public ToolList
{
public:
    // A new button at the end of the band, code 0, caption = name.
    BarTool *Append(qint32 id, const QString &name);
    void Remove(int position); // out of range: nothing

private:
    friend class BarBand;
    explicit BarTools(BarBand *band);
    BarBand *m_band;
};

class BarBand : public QObject
{
    Q_OBJECT
public:
    enum Kind { MenuBar, Popup, ToolBar };

    QString Name() const { return m_name; }
    Kind kind() const { return m_kind; }
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    BarTools Tools() { return BarTools(this); }
    BarTool *Tools(int position) { return Tools().Item(position); }
    BarTool *Tools(const QString &name) { return Tools().Item(name); }
    // Pops the band up as a menu at screen pixel (x, y); -1, -1 means at the
    // mouse pointer. It returns at once. A choice raises Click on this band's
    // control, whichever window asked.
    void PopupMenu(int x = -1, int y = -1);
    BarControl *control() const { return m_control; }

signals:
    void changed();                             // caption, visibility
    void toolAppended(platform::BarTool *tool); // at the end
    void toolsChanged();                        // remove

private:
    friend class BarControl;
    friend class BarTools;
    BarBand(BarControl *control, const QString &name, Kind kind);
    void appendTool(BarTool *tool);
    BarControl *m_control;
    QString m_name;
    Kind m_kind;
    QString m_caption;
    bool m_visible = true;
    QList<BarTool *> m_tools;
};

// The control's own list: one tool per name.
class ControlTools : public ToolList
{
private:
    friend class BarControl;
    explicit ControlTools(const QList<BarTool *> *tools) : ToolList(tools) {}
};

class BarControl : public QObject
{
    Q_OBJECT
public:
    explicit BarControl(QObject *parent = nullptr);
    ~BarControl() override;

    // Replaces the bands with those of a JSON definition (format at the top of
    // BarDefinition.cpp). On failure the control is left unchanged and *error
    // says why. Load before asking for views: a load drops the old ones.
    // A resource path (":/...") is read once per run: later loads of it make
    // their tools from what was read then, each control its own.
    bool loadDefinition(const QString &path, QString *error = nullptr);
    bool loadDefinitionData(const QByteArray &json, QString *error = nullptr);

    int BandCount() const { return m_bands.size(); }
    BarBand *Bands(int position) const;
    BarBand *Bands(const QString &name) const;
    // A new, empty band at the end; nullptr when the name is taken.
    BarBand *addBand(const QString &name, BarBand::Kind kind, const QString &caption = {});

    ControlTools Tools() const { return ControlTools(&m_controlTools); }

    // Brings every view in line with the model. Views follow their own
    // band's changes as they happen; a view is made anew only when the
    // control gained a band since it was made (a tool may open it).
    void RecalcLayout();

    // Views, made on first request and kept in step with the model.
    QMenuBar *menuBarWidget();                    // first menu-bar band; nullptr if none
    QToolBar *toolBarWidget(const QString &band); // nullptr if no such band
    QMenu *menuWidget(const QString &band);       // a band as a menu
    // Menu bar, tool bars and the tools' shortcuts into a main window.
    void attachTo(QMainWindow *window);
    // Makes the tools' shortcuts work while `host` is the active window.
    void addShortcutsTo(QWidget *host);

signals:
    void Click(platform::BarTool *tool); // the band's own tool
    void ComboChange(platform::BarTool *tool);
    void KeyDown(int keyCode, int shift); // Windows key code; 1 Shift, 2 Ctrl, 4 Alt

private:
    friend class BarBand;
    friend class BarTools;
    friend class BarTool;
    friend class BarViews;
    void toolAdded(BarTool *tool);
    void toolRemoved(BarTool *tool);
    void setCheckedByName(const QString &name, bool checked);
    void clearBands();
    // Replaces the bands with new ones made from a definition read before.
    void applyDefinition(const QList<BarBandDef> &bands);
    BarViews *views();

    QList<BarBand *> m_bands;
    QList<BarTool *> m_controlTools;
    BarViews *m_views = nullptr;
    // Counts the bands added, so that a view knows whether one came since.
    quint64 m_bandsAdded = 0;
};

} // namespace platform
