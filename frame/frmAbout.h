#pragma once
// The About box: the product's title and logo, the version, the maker's web
// address and a legal warning; it starts the desktop's system-information
// program on request.

#include "platform/forms/Form.h"

#include <QString>

class QLabel;
class QPushButton;

class frmAbout : public platform::DialogForm
{
    Q_OBJECT
public:
    frmAbout();

    QLabel *imgTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *imgLogo = nullptr;
    QLabel *lblWWWAddress = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *lblDisclaimer = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;

    // Starts the system-information program, or says that there is none.
    void StartSysInfo();
    // Reads value SubKeyRef of key KeyName under the root handle KeyRoot into
    // KeyVal; true when it was read.
    bool GetKeyValue(qint32 KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);

protected:
    void Form_Load() override;
    void paintEvent(QPaintEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void Form_KeyUp(int KeyCode, int Shift);
};
