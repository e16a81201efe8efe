/*
 * Shows and stores the user's name and company. Each time the dialog loads, fillFields reads both
 * values from the settings store, using registry defaults as fallbacks, and OK writes both in one
 * SaveSettings call. GetRegistryString copies a string value into a fixed 255-slot buffer padded
 * with spaces, and TrimRegString cuts it back to the returned length. Cancel and Esc both reload
 * the stored values and hide the dialog. The dialog's own Form_Unload also only hides it.
 */
#include "frame/frmProperties.h"

#include "frame/Globals.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Runtime.h"
#include "platform/registry/Registry.h"
#include "platform/settings/Settings.h"
#include "tour/frmDemo.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace platform;

namespace {
constexpr qint32 HKEY_USERS = qint32(0x80000003u);
// The value buffer: 255 bytes, the value's end included.
constexpr int kValueBufferSize = 255;

QString store(const char *key, const QString &fallback)
{
    return GetSetting(QLatin1String(kUserDetailsApp), QLatin1String(kUserDetailsSection), QLatin1String(key), fallback);
}
} // namespace

// Drops the terminating NUL when it sits at the last counted position; otherwise keeps the first
// Length characters, and a negative Length gives an empty string.
QString TrimRegString(const QString &Text, qint32 Length)
{
    if (Length >= 1 && Length <= Text.size() && Text.at(Length - 1) == QChar(0))
        return Text.left(Length - 1);
    return Text.left(std::max(0, Length));
}

QString GetRegistryString(const QString &SubKey, qint32 Root, const QString &ValueName)
{
    // A handle that maps to no known root is reported to the user and gives an empty string, never
    // a lookup.
    const auto root = registryRootOfHandle(quint32(Root));
    if (!root) {
        MsgBox(QStringLiteral("Error reading registry entry: ") + SubKey, vbOKOnly);
        return QString();
    }
    // A missing key gives the word "Unregistered" rather than empty, so the caller shows it as the
    // default text.
    if (!RegistryKeyExists(*root, SubKey))
        return QStringLiteral("Unregistered");
    const auto value = RegistryQuery(*root, SubKey, ValueName);
    // Non-string values are treated like missing ones.
    if (!value || value->type != RegistryValue::String)
        return QString();
    // The value and its end must fit the buffer, or the query fails.
    const qint32 length = qint32(value->text.size()) + 1;
    // Worked example: text "Ann" gives length 4, which fits; a 255-character value gives 256 and
    // returns empty.
    if (length > kValueBufferSize)
        return QString();
    // Worked example: "Ann" becomes "Ann" plus NUL plus 251 spaces, 255 slots in all. The trim
    // then sees NUL at index 3 and returns "Ann".
    QString buffer = value->text + QChar(0);
    buffer += QString(kValueBufferSize - length, QLatin1Char(' '));
    return TrimRegString(buffer, length);
}

frmProperties::frmProperties() : DialogForm(QStringLiteral("frmProperties"))
{
    // A fixed dialog: no minimise or maximise button, no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QStringLiteral("marlven Properties"));
    setWindowIcon(QIcon(QStringLiteral(":/content/pictures/icons/properties.svg")));
    // All sizes and places are in twips, converted to pixels for the current screen.
    setFixedSize(twipsToPixels(4620), twipsToPixels(1485));

    auto label = [this](const char *name, const char *text, const QRect &place) {
        auto *l = new QLabel(QLatin1String(text), this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(place);
        return l;
    };
    auto field = [this](const char *name, const QRect &place) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(place);
        return e;
    };
    auto button = [this](const char *name, const char *text, const QRect &place) {
        auto *b = new QPushButton(QLatin1String(text), this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        return b;
    };
    lblRegistered = label("lblRegistered", "Name:", twipsRect(120, 120, 1455, 255));
    txtLicenseToName = field("txtLicenseToName", twipsRect(1680, 120, 2775, 285));
    lblCompany = label("lblCompany", "Company:", twipsRect(120, 480, 1455, 255));
    txtLicenseToCompany = field("txtLicenseToCompany", twipsRect(1680, 480, 2775, 285));
    cmdOK = button("cmdOK", "OK", twipsRect(2400, 960, 975, 375));
    cmdCancel = button("cmdCancel", "Cancel", twipsRect(3480, 960, 975, 375));
    // The buddy ties each label to its field for keyboard focus.
    lblRegistered->setBuddy(txtLicenseToName);
    lblCompany->setBuddy(txtLicenseToCompany);
    cmdOK->setDefault(true);
    // Tab runs name, company, OK, Cancel, matching the on-screen order.
    setTabOrder(txtLicenseToName, txtLicenseToCompany);
    setTabOrder(txtLicenseToCompany, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &frmProperties::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmProperties::cmdCancel_Click);
}

void frmProperties::fillFields()
{
    const QString key = QLatin1String(kSetupUserInfoKey);
    // The registry is read every time, also where the store has a value.
    QString fallback = GetRegistryString(key, HKEY_USERS, QStringLiteral("DefName"));
    // The stored value wins; the registry default only shows when the store has none.
    txtLicenseToName->setText(store("Name", fallback));
    fallback = GetRegistryString(key, HKEY_USERS, QStringLiteral("DefCompany"));
    txtLicenseToCompany->setText(store("Company", fallback));
}

void frmProperties::Form_Load()
{
    // Fields are refilled on every load, so edits from a cancelled session never reappear.
    fillFields();
    centreOnScreen(this);
}

void frmProperties::Form_Unload(bool &)
{
    hide();
}

void frmProperties::cmdOK_Click()
{
    // Both in one write: a save cut short leaves neither half behind.
    const SettingsWriteResult written = SaveSettings(
        QLatin1String(kUserDetailsApp), QLatin1String(kUserDetailsSection),
        {{QStringLiteral("Name"), txtLicenseToName->text()}, {QStringLiteral("Company"), txtLicenseToCompany->text()}});
    // On failure the reason is shown and the dialog stays open with the user's text intact.
    if (!written) {
        MsgBox(QStringLiteral("Your details could not be saved. ") + written.reason, vbExclamation);
        return;
    }
    gUserDetailsSaved = true;
    // Only after a successful save is the tour told to advance to its print step.
    DefaultInstance<frmDemo>()->NextClick(QStringLiteral("ml/subPrint/prtPartial"));
    Unload();
}

void frmProperties::cmdCancel_Click()
{
    // Re-reading the store discards whatever was typed before the dialog hides.
    fillFields();
    hide();
}

void frmProperties::reject()
{
    // Routing Esc through the Cancel handler keeps both paths identical.
    cmdCancel_Click();
}
