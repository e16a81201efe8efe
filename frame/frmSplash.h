#pragma once
// The start-up window: shows the product, version and licensee while the
// program loads its windows one step at a time, then closes itself.

#include "platform/forms/Form.h"

class QFrame;
class QLabel;
namespace platform {
class GradientWidget;
}

class frmSplash : public platform::Form
{
    Q_OBJECT
public:
    frmSplash();

    platform::GradientWidget *velGradient = nullptr;
    QFrame *Frame1 = nullptr;
    QLabel *lblCompanyProduct = nullptr;
    QLabel *lblPlatform = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblLicenseToName = nullptr;
    QLabel *lblLicenseToCompany = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool &cancel) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_started = false;
};

// The start-up steps after the splash shows; each runs from the event loop.
// Runs once per program; tests reset it.
void runStartupSequence();
void resetStartupSequence();
