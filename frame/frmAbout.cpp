/*
 * Builds a fixed-size, application-modal About dialog out of labels and two buttons placed in
 * twips, and draws an etched rule across it when painted. Form_Load fills in the caption and the
 * version line. The System Info button first reads a registry value that holds a program path. If
 * that value is absent, it reads one that holds a folder and looks for the program there. A
 * message is shown when neither starts it. Releasing A with shift state 7 shows a credits box.
 */
#include "frame/frmAbout.h"

#include "core/MakerAddress.h"
#include "frame/Version.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Runtime.h"
#include "platform/registry/Registry.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/WidgetFonts.h"

#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace platform;

namespace {
// GetKeyValue takes the root as this signed handle value and passes it to registryRootOfHandle.
constexpr qint32 HKEY_LOCAL_MACHINE = qint32(0x80000002u);
const QString gREGKEYSYSINFOLOC = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString gREGVALSYSINFOLOC = QStringLiteral("MSINFO");
// The path value tried first comes from kSystemInfoKey and kSystemInfoValue; the two strings above
// name the folder that is tried second.
const QString gREGKEYSYSINFO = QString::fromLatin1(kSystemInfoKey);
const QString gREGVALSYSINFO = QString::fromLatin1(kSystemInfoValue);
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");
// A value that fills the 1024-character buffer leaves no room for its end.
constexpr int kValueBufferSize = 1024;

// The label is owned by parent. The icon is rendered at the given pixel size, not at the size of
// place, and the label does not stretch it to fill the rectangle.
QLabel *picture(QWidget *parent, const char *name, const QString &resource, const QRect &place, const QSize &size)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(QIcon(resource).pixmap(size));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(place);
    return label;
}

// Plain text format makes any markup characters in content show as they are instead of being read
// as rich text.
QLabel *text(QWidget *parent, const char *name, const QString &content, const QRect &place)
{
    auto *label = new QLabel(content, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

} // namespace

frmAbout::frmAbout() : DialogForm(QStringLiteral("frmAbout"))
{
    // A fixed dialog: no minimise or maximise button, no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(twipsToPixels(5760), twipsToPixels(4095));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // The controls' face, as the design's: in the desktop's default face, a
    // fifth wider, the web address would be cut.
    setFont(sansSerifFont(8.25));

    imgTitle = picture(this, "imgTitle", QStringLiteral(":/content/pictures/splash/title.svg"),
                       twipsRect(360, 240, 5070, 540), QSize(338, 36));
    // Left empty here; Form_Load fills it with versionLine().
    lblVersion = text(this, "lblVersion", QString(), twipsRect(960, 840, 3885, 225));
    lblVersion->setAlignment(Qt::AlignCenter);
    imgLogo = picture(this, "imgLogo", QStringLiteral(":/content/pictures/splash/logo.svg"),
                      twipsRect(1080, 1200, 3750, 1035), QSize(250, 69));
    lblWWWAddress = text(this, "lblWWWAddress", QString::fromLatin1(MakerWebAddress), twipsRect(480, 2400, 1815, 255));
    Picture1 = picture(this, "Picture1", QStringLiteral(":/content/pictures/about/strip.svg"),
                       twipsRect(240, 2760, 4455, 255), QSize(297, 13));
    lblDisclaimer = text(this, "lblDisclaimer",
                         QStringLiteral("Warning: this program is protected by copyright law. Reproducing "
                                        "or distributing it, or any part of it, without the maker's "
                                        "permission may lead to civil and criminal penalties."),
                         twipsRect(255, 3000, 3870, 945));
    lblDisclaimer->setFont(arialFont(6.75));
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK = placedButton(this, "cmdOK", QStringLiteral("OK"), twipsRect(4245, 3120, 1260, 345));
    cmdOK->setDefault(true); // Enter; Esc rejects the dialog, which ends the same way
    cmdSysInfo = placedButton(this, "cmdSysInfo", QStringLiteral("&System Info..."), twipsRect(4260, 3600, 1245, 345));
    // Without auto-default, focusing this button does not take Enter away from OK.
    cmdSysInfo->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::Form_Load()
{
    // The caption is "About " followed by kApplicationTitle. Centring happens after the text is
    // set, on the fixed size from the constructor.
    setCaption(QStringLiteral("About ") + QLatin1String(kApplicationTitle));
    lblVersion->setText(versionLine());
    centreOnScreen(this);
}

void frmAbout::paintEvent(QPaintEvent *event)
{
    DialogForm::paintEvent(event);
    // The etched rule: a grey line on a white highlight of two pixels.
    QPainter p(this);
    // A QRect built from two corner points includes both of them. So the grey line at y is one
    // pixel tall, and the white highlight from y+1 to y+2 is two pixels, starting a little further
    // right.
    const int y = twipsToPixels(2640);
    p.fillRect(QRect(QPoint(twipsToPixels(105), y + 1), QPoint(twipsToPixels(5654), y + 2)), Qt::white);
    p.fillRect(QRect(QPoint(twipsToPixels(90), y), QPoint(twipsToPixels(5654), y)), QColor(0x80, 0x80, 0x80));
}

void frmAbout::cmdOK_Click()
{
    accept(); // unloads the dialog
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::keyReleaseEvent(QKeyEvent *event)
{
    // Key releases in the buttons come up to the dialog too.
    Form_KeyUp(event->key(), shiftState(event->modifiers()));
    // Form_KeyUp sees the key before the base class handles the release.
    DialogForm::keyReleaseEvent(event);
}

void frmAbout::Form_KeyUp(int KeyCode, int Shift)
{
    // Both must match exactly: A with any other shift state shows nothing.
    if (KeyCode == Qt::Key_A && Shift == 7)
        MsgBox(QStringLiteral("%1\n\nwritten by the marlven developers.").arg(QLatin1String(kApplicationTitle)));
}

void frmAbout::StartSysInfo()
{
    QString SysInfoPath;
    bool started = false;
    // If this value is read but the program fails to start, the folder value is not tried, and the
    // unavailable message follows.
    if (GetKeyValue(HKEY_LOCAL_MACHINE, gREGKEYSYSINFO, gREGVALSYSINFO, SysInfoPath)) {
        // Started as the registry gives it, a path and nothing else.
        started = StartProgram(SysInfoPath);
    } else if (GetKeyValue(HKEY_LOCAL_MACHINE, gREGKEYSYSINFOLOC, gREGVALSYSINFOLOC, SysInfoPath)) {
        const QString program = SysInfoPath + QStringLiteral("/MSINFO32.EXE");
        // The file name is appended to the folder read from the registry, and the file must exist
        // before StartProgram is tried.
        started = QFileInfo(program).isFile() && StartProgram(program);
    }
    if (!started)
        MsgBox(kUnavailable);
}

bool frmAbout::GetKeyValue(qint32 KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal)
{
    // A handle with no matching root yields no value, so the call fails as though the key were
    // missing.
    const auto root = registryRootOfHandle(quint32(KeyRoot));
    const auto value = root ? RegistryQuery(*root, KeyName, SubKeyRef) : std::nullopt;
    // A string of 1024 characters or more is refused (1023 is the longest accepted), and on any
    // failure KeyVal is emptied.
    if (!value || (value->type == RegistryValue::String && value->text.size() >= kValueBufferSize)) {
        KeyVal.clear();
        return false;
    }
    switch (value->type) {
    case RegistryValue::String: KeyVal = value->text; break;
    // A DWORD value comes back as decimal text, e.g. 1 becomes "1".
    case RegistryValue::DWord: KeyVal = QString::number(value->number); break;
    default: break; // any other type leaves the caller's text
    }
    return true;
}
