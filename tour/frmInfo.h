#pragma once
// The welcome screen: a borderless picture in the middle of the screen with
// a drawn start button. Enter or a click on it starts the user's work (main
// window, Command Center, dealer text, the tour's first page beside the
// Command Center's diagram); 45 seconds without a start do the same without
// the dealer text and without a page.

#include "platform/forms/Form.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QLabel;
class QTimer;

class frmInfo : public platform::Form
{
    Q_OBJECT
public:
    frmInfo();

    QLabel *Image1 = nullptr;
    QLabel *lblBtn = nullptr;
    QTimer *Timer1 = nullptr;

    // The timeout a window created from now on waits (tests); 0 restores 45 s.
    static void setTimeoutInterval(int milliseconds);

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool &cancel, platform::UnloadMode mode) override;
    void Form_Unload(bool &cancel) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Image1_Click();
    void lblBtn_Click();
    void Timer1_Timer();
    // The user's start reads the dealer text and asks for the first page;
    // the timeout does neither.
    void startWork(bool byUser);

    bool m_started = false;
};

// Reads the dealer file into the tour window's dealer text box and sets
// gDealerDataLoaded; a file that is empty, missing, unreadable or too large
// gives no dealer text.
void LoadDealerData();
// The dealer file: "DealerData.dat" in the program folder.
QString dealerDataFile();

// Where the tour window goes (its outer top-left, twips): 900 below the top
// of the diagram panel and 300 in from its right edge, moved back onto the
// screen's available area where it would leave it. All rectangles are in
// screen twips.
QPoint tourWindowPosition(const QRect &panel, const QSize &tourWindow, const QRect &screen);
