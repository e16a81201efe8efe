#pragma once
// The user details dialog: the name and organisation the program keeps in
// the settings store (the organisation heads the own versions' printouts).
// Modeless; OK stores both and asks the tour to print the active guide or
// manual window, Cancel puts the stored values back and hides the dialog.

#include "core/StepTargets.h"
#include "platform/forms/Form.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Where the details are kept.
inline constexpr const char *kUserDetailsApp = "Draftwell";
inline constexpr const char *kUserDetailsSection = "Registration";

// One registry value as text: "Unregistered" when the key cannot be opened,
// empty when the value is missing or needs more than 255 bytes with its
// end; a root that is none shows "Error reading registry entry: " and the
// key, and gives empty.
QString GetRegistryString(const QString &SubKey, qint32 Root, const QString &ValueName);
// The text cut to the length the registry returned, without its end (a NUL
// at that position).
QString TrimRegString(const QString &Text, qint32 Length);

class frmProperties : public platform::DialogForm, public ConfirmWindow
{
    Q_OBJECT
public:
    frmProperties();

    QLabel *lblRegistered;
    QLineEdit *txtLicenseToName;
    QLabel *lblCompany;
    QLineEdit *txtLicenseToCompany;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    // Stores both fields; a failed write is shown and keeps the dialog open.
    void cmdOK_Click() override;
    void cmdCancel_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    // Esc cancels as the Cancel button does.
    void reject() override;

private:
    void fillFields();
};
