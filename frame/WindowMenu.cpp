/*
 * Keeps the main menu's Window band in step with the open windows, and the Edit band with the
 * focus and the clipboard. Each added Window entry takes the next id from gNextWindowToolID, and
 * after every add or remove renumber rewrites all captions as "&1 ", "&2 " and so on in band
 * order. MarkActiveWindow checks one entry and names the window kind in the main caption. While
 * the main window is not loaded, band gives nullptr and each function leaves the menu alone.
 */
#include "frame/WindowMenu.h"

#include "core/DocumentSets.h"
#include "frame/Globals.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Runtime.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/VelRich.h"

#include <QApplication>

using namespace platform;

namespace {
// A band of the main menu; none while the main window is not loaded.
BarBand *band(const char *name)
{
    mdiMain *main = LoadedInstance<mdiMain>();
    return main ? main->mnuMain->Bands(QLatin1String(name)) : nullptr;
}

// "&" + n + " " + the caption after its first blank.
void renumber(BarBand *windows)
{
    int n = 1;
    for (BarTool *tool : windows->Tools()) {
        const QString old = tool->Caption();
        const int blank = old.indexOf(QLatin1Char(' '));
        // A caption without a blank is kept whole; "&3 Manual" at the first place becomes "&1
        // Manual".
        const QString rest = blank < 0 ? old : old.mid(blank + 1);
        tool->setCaption(QLatin1Char('&') + QString::number(n++) + QLatin1Char(' ') + rest);
    }
}

QString withoutLeadingBlanks(QString text)
{
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}
} // namespace

QString captionForWindowKind(const QString &kind)
{
    // The Command Center, then the document sets by their windows' word or
    // their abbreviation ("IG" as well as "IGSteps").
    if (kind == QLatin1String("CS"))
        return QStringLiteral("marlven");
    // The first matching set wins; no match gives an empty string, which MarkActiveWindow takes as
    // leaving the caption.
    for (const DocumentSetInfo &set : documentSets())
        if (kind == QLatin1String(set.windowKind) || kind == QLatin1String(set.abbreviation))
            return QLatin1String(set.mainCaption);
    return QString();
}

void AddWindowMenuItem(const QString &ItemName, const QString &ItemCaption, const QString &ItemExtra)
{
    BarBand *windows = band("mnuWindow");
    // A name already in the band is not added again, and the id counter is left as it is.
    if (!windows || windows->Tools(ItemName))
        return;
    BarTool *tool = windows->Tools().Append(gNextWindowToolID, ItemName);
    QString shown = ItemCaption;
    // Ampersands go so that the number renumber adds is the only access key; the "1 " prefix is
    // what renumber replaces.
    shown.remove(QLatin1Char('&'));
    tool->setCaption(QStringLiteral("1 ") + withoutLeadingBlanks(shown));
    tool->setToolTipText(shown);
    tool->setTagVariant(ItemExtra);
    ++gNextWindowToolID;
    renumber(windows);
}

void RemoveWindowMenuItem(const QString &ItemName, const QString &, const QString &)
{
    BarBand *windows = band("mnuWindow");
    if (!windows)
        return;
    int position = 0;
    for (BarTool *tool : windows->Tools()) {
        if (tool->Name() == ItemName) {
            windows->Tools().Remove(position);
            break;
        }
        ++position;
    }
    renumber(windows);
}

void MarkActiveWindow(const QString &ItemName, bool Checked, const QString &Kind)
{
    // With Checked false every entry ends unchecked, the named one too.
    if (BarBand *windows = band("mnuWindow"))
        for (BarTool *tool : windows->Tools())
            // Each change reaches every tool of its name in the control;
            // most entries stay as they are.
            if (const bool checked = tool->Name() == ItemName && Checked; tool->Checked() != checked)
                tool->setChecked(checked);
    // An unknown kind leaves the main caption as it was.
    const QString caption = captionForWindowKind(Kind);
    if (!caption.isEmpty())
        if (mdiMain *main = LoadedInstance<mdiMain>())
            main->setCaption(caption);
}

void UpdateEditMenu()
{
    BarBand *edit = band("mnuEdit");
    if (!edit)
        return;
    BarTool *cut = edit->Tools(QStringLiteral("miCut"));
    BarTool *copy = edit->Tools(QStringLiteral("miCopy"));
    BarTool *paste = edit->Tools(QStringLiteral("miPaste"));
    auto setCutCopy = [&](bool on) {
        if (cut)
            cut->setEnabled(on);
        if (copy)
            copy->setEnabled(on);
    };
    // With no active application window, Cut and Copy go off and Paste keeps its state.
    if (!QApplication::activeWindow()) {
        setCutCopy(false);
        return;
    }
    QWidget *control = QApplication::focusWidget();
    if (auto *standard = qobject_cast<RichTextBox *>(control)) {
        // The standard view leaves Paste as it was.
        setCutCopy(standard->SelLength() > 0);
        return;
    }
    if (auto *editing = qobject_cast<VelRich *>(control))
        setCutCopy(editing->SelLength() > 0);
    else
        setCutCopy(false);
    // Paste follows whether the clipboard holds plain text or RTF.
    if (paste)
        paste->setEnabled(ClipboardGetFormat(vbCFText) || ClipboardGetFormat(vbCFRTF));
}
