/*
 * Implements the runtime services that are not windows: number parsing with half-to-even rounding,
 * message boxes, the wait cursor, synthetic keystrokes, clipboard format tests, starting programs
 * and the program folder. Message boxes, program starts and the program folder each keep a
 * function-local static that a test can set; while it is empty, the real dialog, process start or
 * executable folder is used. SendKeys parses the whole key text before it delivers any event, and
 * holds shortcuts back while it delivers.
 */
#include "platform/forms/Runtime.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

#include <cfenv>
#include <cmath>
#include <limits>
#include <vector>

namespace platform {

int roundHalfEven(double value)
{
    // The caller's rounding mode is saved and restored, so only this call rounds to nearest with
    // ties to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(saved);
    return static_cast<int>(r);
}

double leadingValue(const QString &text)
{
    // The pattern takes an optional sign and digits with at most one point, and no exponent: "
    // 12ab" yields "12", ".5" yields 0.5, and "-" or "abc" yield no match.
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch())
        return 0;
    const QString digits = m.captured(0).trimmed();
    bool ok = false;
    const double value = digits.toDouble(&ok);
    // The pattern takes only numbers, so a failure is an overflow: keep its sign.
    if (!ok)
        return digits.startsWith(u'-') ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return value;
}

qint32 leadingNumber(const QString &text)
{
    const double value = leadingValue(text);
    constexpr double lo = std::numeric_limits<qint32>::min();
    constexpr double hi = std::numeric_limits<qint32>::max();
    // The negated comparisons send values at or past either limit to that limit, and only values
    // strictly inside are rounded: "3000000000" gives 2147483647 and "2.5" gives 2.
    if (!(value > lo))
        return std::numeric_limits<qint32>::min();
    if (!(value < hi))
        return std::numeric_limits<qint32>::max();
    return roundHalfEven(value);
}

// ---- dialogs -----------------------------------------------------------
QWidget *dialogOwner()
{
    QWidget *owner = QApplication::activeWindow();
    // A tool window gives way to the window of its parent, so a dialog opened from a tool palette
    // belongs to the main window.
    if (owner && owner->windowType() == Qt::Tool && owner->parentWidget())
        owner = owner->parentWidget()->window();
    if (owner)
        return owner;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMainWindow *>(w))
            return w;
    return nullptr;
}

// ---- message boxes -----------------------------------------------------
namespace {
MessageBoxHandler &messageBoxHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

int showMessageBoxDialog(const MessageBoxRequest &request)
{
    QMessageBox box(dialogOwner());
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    box.setWindowTitle(request.title);
    // The mask keeps the icon bits (16 to 64), and a style with none of them shows no icon;
    // vbYesNo | vbQuestion is 36, whose icon part is 32 and whose button part is 4.
    switch (request.style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    // The low three bits choose the buttons; vbOKOnly and any value without its own case show a
    // single Ok button.
    switch (request.style & 0x7) {
    case vbOKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case vbYesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case vbYesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    // Ok, and any answer other than Cancel, Yes or No, maps to vbOK.
    switch (box.exec()) {
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbOK;
    }
}
} // namespace

int MsgBox(const QString &text, int style, const QString &title)
{
    // The default title is filled in before a handler sees the request, so handlers and the dialog
    // both get the program title when none is given.
    const MessageBoxRequest request{text, style, title.isEmpty() ? QString::fromLatin1(kApplicationTitle) : title};
    if (messageBoxHandler())
        return messageBoxHandler()(request);
    return showMessageBoxDialog(request);
}

void setMessageBoxHandler(MessageBoxHandler handler)
{
    messageBoxHandler() = std::move(handler);
}

// ---- hourglass ---------------------------------------------------------
HourglassCursor::HourglassCursor()
{
    // Qt keeps a stack of override cursors: each object pushes one and its destructor pops one, so
    // with nested hourglasses the normal cursor returns only when the last one ends.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

HourglassCursor::~HourglassCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

// ---- keystrokes --------------------------------------------------------
int shiftState(Qt::KeyboardModifiers modifiers)
{
    // Shift with Ctrl gives 3, and Ctrl with Alt gives 6.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
           | (modifiers & Qt::AltModifier ? 4 : 0);
}

namespace {
struct KeyStroke
{
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

int namedKey(const QString &name)
{
    static const struct
    {
        const char *name;
        int key;
    } table[] = {
        {"DEL", Qt::Key_Delete},          {"DELETE", Qt::Key_Delete}, {"BS", Qt::Key_Backspace},
        {"BACKSPACE", Qt::Key_Backspace}, {"ENTER", Qt::Key_Return},  {"TAB", Qt::Key_Tab},
        {"ESC", Qt::Key_Escape},          {"HOME", Qt::Key_Home},     {"END", Qt::Key_End},
        {"LEFT", Qt::Key_Left},           {"RIGHT", Qt::Key_Right},   {"UP", Qt::Key_Up},
        {"DOWN", Qt::Key_Down},           {"F1", Qt::Key_F1},
    };
    // Names match without regard to case, so "{del}" and "{Delete}" both give Delete; a name not
    // in the table gives 0, which parseKeys treats as an error.
    for (const auto &entry : table)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.key;
    return 0;
}

KeyStroke characterKey(QChar c, Qt::KeyboardModifiers modifiers)
{
    KeyStroke stroke{0, modifiers, QString(c)};
    const QChar upper = c.toUpper();
    // Letters of either case get the Qt key of their capital: 'x' and 'X' both give Key_X, and the
    // typed character stays as the text.
    if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z')) {
        stroke.key = Qt::Key_A + (upper.unicode() - 'A');
        if (modifiers & Qt::ControlModifier) // a control character, as a keyboard sends it
            stroke.text = QString(QChar(upper.unicode() - 'A' + 1));
    } else {
        // Other characters use their own code as the key, which for printable ASCII is the Qt key
        // of that character.
        stroke.key = c.unicode();
    }
    return stroke;
}

bool parseKeys(const QString &keys, std::vector<KeyStroke> &out)
{
    // Modifiers gather until a key is written and then apply to that key alone: "^+a" gives one
    // stroke with Ctrl and Shift, and pending is then cleared.
    Qt::KeyboardModifiers pending;
    for (int i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        if (c == QLatin1Char('^')) {
            pending |= Qt::ControlModifier;
            continue;
        }
        if (c == QLatin1Char('+')) {
            pending |= Qt::ShiftModifier;
            continue;
        }
        if (c == QLatin1Char('%')) {
            pending |= Qt::AltModifier;
            continue;
        }
        if (c == QLatin1Char('{')) {
            // "{}}" names the brace itself, so search for the closing one after it.
            const int close = keys.indexOf(QLatin1Char('}'), i + 2);
            if (close < 0)
                return false;
            const QString name = keys.mid(i + 1, close - i - 1);
            // A one-character name such as "{^}" or "{+}" sends that character itself, not a
            // modifier.
            if (name.size() == 1) {
                out.push_back(characterKey(name.at(0), pending));
            } else {
                const int key = namedKey(name);
                if (!key)
                    return false;
                out.push_back({key, pending, QString()});
            }
            i = close;
        } else {
            out.push_back(characterKey(c, pending));
        }
        pending = {};
    }
    // A modifier with no key after it, as in "abc^", makes the whole text invalid.
    return pending == Qt::KeyboardModifiers{};
}
} // namespace

namespace {
// While the program delivers keys, every shortcut stands back: a key the
// receiver does not want must not reach the menu tool that sent it (a
// read-only view ignores Ctrl+X, whose shortcut would send it again).
class ShortcutsStandBack : public QObject
{
public:
    // Installed on the application, the filter sees the events of every object, but only while
    // this object lives.
    ShortcutsStandBack() { qApp->installEventFilter(this); }
    ~ShortcutsStandBack() override { qApp->removeEventFilter(this); }
    ShortcutsStandBack(const ShortcutsStandBack &) = delete;
    ShortcutsStandBack &operator=(const ShortcutsStandBack &) = delete;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // An accepted override tells Qt that the focused widget takes the
        // key as a plain key press, so no shortcut is looked up.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        return false;
    }
};
} // namespace

bool SendKeys(const QString &keys, QWidget *target)
{
    std::vector<KeyStroke> strokes;
    // A text that fails to parse anywhere sends no key at all, not half of its keys.
    if (!parseKeys(keys, strokes))
        return false;
    QWidget *receiver = target ? target : QApplication::focusWidget();
    if (!receiver)
        return false;
    // It lives until the function returns, so shortcuts are held back for every stroke and on each
    // early return.
    const ShortcutsStandBack noShortcuts;
    // Synchronous delivery: the keys are processed when this returns.
    QPointer<QWidget> guard = receiver;
    for (const KeyStroke &s : strokes) {
        if (!guard)
            return false;
        QKeyEvent press(QEvent::KeyPress, s.key, s.modifiers, s.text);
        QCoreApplication::sendEvent(guard, &press);
        if (!guard)
            return false;
        QKeyEvent release(QEvent::KeyRelease, s.key, s.modifiers, s.text);
        QCoreApplication::sendEvent(guard, &release);
    }
    return true;
}

// ---- clipboard ---------------------------------------------------------
bool ClipboardGetFormat(unsigned int format)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return false;
    // An empty clipboard, or any other format number, gives false; RTF counts under any of three
    // MIME names.
    switch (format) {
    case vbCFText: return data->hasText();
    case vbCFRTF:
        return data->hasFormat(QStringLiteral("text/rtf")) || data->hasFormat(QStringLiteral("application/rtf"))
               || data->hasFormat(QStringLiteral("text/richtext"));
    default: return false;
    }
}

// ---- starting another program ------------------------------------------
namespace {
ProgramStarter &programStarter()
{
    static ProgramStarter starter;
    return starter;
}
} // namespace

bool StartProgram(const QString &program, const QStringList &arguments)
{
    // A set starter takes every call, even one with an empty program name; only the real start
    // refuses an empty path.
    if (programStarter())
        return programStarter()(program, arguments);
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

void setProgramStarter(ProgramStarter starter)
{
    programStarter() = std::move(starter);
}

// ---- program folder ----------------------------------------------------
namespace {
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    // An empty override stands for none, which is why setting the folder to "" restores the
    // executable's folder.
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}

} // namespace platform
