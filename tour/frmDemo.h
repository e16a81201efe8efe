#pragma once
// The tour window: a narrow window kept on top of the program that shows the
// tour's pages. Its Back and Next buttons perform a step of the tour in the
// program itself, then show the step's page; on the exit page its Quit
// button ends the program.

#include "platform/forms/Form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace platform {
class RichTextBox;
}

class frmDemo : public platform::Form
{
    Q_OBJECT
public:
    frmDemo();

    QWidget *pic = nullptr;
    platform::RichTextBox *Header = nullptr;
    platform::RichTextBox *rtf = nullptr;
    QPlainTextEdit *txtInfo = nullptr;
    QPushButton *cmdGoBack = nullptr;
    QPushButton *cmdGoNext = nullptr;
    QPushButton *cmdQuit = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdClose = nullptr;
    // The authoring panel, below the visible area.
    QLineEdit *txtPrev = nullptr;
    QLineEdit *txtTag = nullptr;
    QLineEdit *txtNext = nullptr;
    QPushButton *cmdSave = nullptr;

    // The step actions of the two buttons.
    QString nextTag() const { return m_nextTag; }
    QString backTag() const { return m_backTag; }
    void setNextTag(const QString &tag) { m_nextTag = tag; }
    void setBackTag(const QString &tag) { m_backTag = tag; }

    // Shows the window in front without taking the focus from the user's document.
    void showInFront();

public slots:
    void cmdGoNext_Click();
    void cmdGoBack_Click();
    void NextClick(const QString &cmd);
    void cmdQuit_Click();
    void cmdSave_Click();
    void rtf_Click();
    void cmdPrint_Click();
    void cmdNext_Click();
    void cmdClose_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void goStep(bool next);

    QString m_nextTag;
    QString m_backTag;
    bool mFirstClick = false;
    bool mWatchingClicks = false;
    bool m_shownBefore = false;
    bool m_remapWithOwner = false;
};
