#pragma once
// Services of the window runtime that are not a window: message boxes, the
// hourglass pointer, keystroke delivery, the clipboard format test and the
// program folder (twips conversion comes with Geometry.h). Each outside
// effect has a seam that a test can replace.

#include "platform/forms/Geometry.h"

#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

class QWidget;

namespace platform {

// The program's title: the default title of every message box.
inline constexpr const char *kApplicationTitle = "marlven Draftwell CD";

// ---- numbers -----------------------------------------------------------
int roundHalfEven(double value);
// The leading number of a text ("219", " 12ab", "2.5"), rounded half to even
// and kept within 32 bits; 0 when the text starts with no number.
qint32 leadingNumber(const QString &text);
// The same number as written, not rounded; 0 when there is none.
double leadingValue(const QString &text);

// ---- dialogs -----------------------------------------------------------
// The window a dialog belongs to: the active window, or the window that owns
// an active tool window, or else the first visible main window; null when
// there is none. A dialog shown over it is typed as its dialog, so window
// managers keep the two together (minimised, stacked) and offer no maximise.
QWidget *dialogOwner();

// ---- message boxes -----------------------------------------------------
// Style flags and results with the values callers compare against.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

struct MessageBoxRequest
{
    QString text;
    int style = vbOKOnly;
    QString title;
};
using MessageBoxHandler = std::function<int(const MessageBoxRequest &)>;

// Shows the text as plain text; the title is the program's unless given.
int MsgBox(const QString &text, int style = vbOKOnly, const QString &title = QString());
// Replaces the dialog (tests answer it); an empty handler restores the dialog.
void setMessageBoxHandler(MessageBoxHandler handler);

// ---- hourglass pointer -------------------------------------------------
class HourglassCursor
{
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor &) = delete;
    HourglassCursor &operator=(const HourglassCursor &) = delete;
};

// ---- keystrokes --------------------------------------------------------
// The Shift argument of the key events: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers);

// Delivers keystrokes written as "^{z}", "^x", "{DEL}" ("^" holds Ctrl for
// the next key, "+" Shift, "%" Alt; braces name a key) to the focused widget
// (or to target) and returns once they are processed. Returns false when the
// text cannot be parsed or no widget has the focus. Read-only views decide
// for themselves what a key does, exactly as for typed keys.
bool SendKeys(const QString &keys, QWidget *target = nullptr);

// ---- clipboard ---------------------------------------------------------
enum ClipboardFormat : unsigned int { vbCFText = 1, vbCFRTF = 0xFFFFBF01u };
bool ClipboardGetFormat(unsigned int format);

// ---- starting another program ------------------------------------------
// Starts the program at this path with these arguments, detached: the path
// is a path, never a command line, and no shell sees it. False when it could
// not be started.
bool StartProgram(const QString &program, const QStringList &arguments = {});
using ProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
// Replaces the start (tests record it); an empty starter restores it.
void setProgramStarter(ProgramStarter starter);

// ---- program folder ----------------------------------------------------
// The executable's folder, unless a test replaced it.
QString programFolder();
void setProgramFolder(const QString &folder); // empty restores the default

} // namespace platform
