/*
 * ShowDemoPage reports each request to the observer. Then, only while the tour is on and its
 * window is visible, it reads one page's four entries from the page file and fills the tour window
 * with them. SaveDemoPage writes the window's title and body back into that page. The exit pages
 * decide which buttons show, and a request for 603 becomes 604 when the dealer text was loaded.
 */
#include "tour/TourRoutine.h"

#include "frame/Globals.h"
#include "platform/forms/Runtime.h"
#include "platform/profile/PrivateProfile.h"
#include "platform/profile/Windows1252.h"
#include "platform/richtext/RichTextBox.h"
#include "tour/frmDemo.h"

#include <QDir>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace platform;

namespace {
// Each page the tour window comes to show, for those who watch the program
// from outside (QT_LOGGING_RULES="marlven.tour.page.info=true"); off unless asked.
Q_LOGGING_CATEGORY(lcTourPage, "marlven.tour.page", QtWarningMsg)

DemoPageObserver &observer()
{
    // Built on first use and shared by setDemoPageObserver and ShowDemoPage.
    static DemoPageObserver o;
    return o;
}
} // namespace

bool isExitPage(const QString &pageKey)
{
    const qint32 n = leadingNumber(pageKey);
    return n == 603 || n == 604;
}

void setDemoPageObserver(DemoPageObserver o)
{
    observer() = std::move(o);
}

QString demoPageFile()
{
    return QDir(programFolder()).filePath(QStringLiteral("DemoData.ini"));
}

void ShowDemoPage(QString &key)
{
    // The observer sees the key as asked, before the tour-off and window checks and before 603 can
    // become 604.
    if (observer())
        observer()(key);
    if (gTourOff)
        return;
    // No tour window, no page: a request made while the program ends must
    // not bring one back.
    frmDemo *tour = LoadedInstance<frmDemo>();
    if (!tour || !tour->isVisible())
        return;
    tour->showInFront();

    // This tests the page already shown, not the one asked for. Once an exit page is up, Back and
    // Next are disabled and every later request returns here, so that page stays.
    if (isExitPage(tour->Tag())) {
        tour->cmdGoBack->setEnabled(false);
        tour->cmdGoNext->setEnabled(false);
        return;
    }
    // For example, "603" with the dealer text loaded shows the dealer text and reads page "604",
    // and the caller's key becomes "604". Without the dealer text, page 603 is shown with the
    // dealer text hidden.
    if (leadingNumber(key) == 603) {
        tour->cmdQuit->show();
        tour->cmdGoNext->hide();
        tour->cmdGoBack->hide();
        if (gDealerDataLoaded) {
            tour->txtInfo->show();
            key = QStringLiteral("604");
        } else {
            tour->txtInfo->hide();
        }
    } else {
        tour->cmdQuit->hide();
        tour->txtInfo->hide();
    }

    const QString file = demoPageFile();
    const QString none = QStringLiteral("(none)");
    // One reading for the whole page: a file replaced meanwhile must not
    // give the title of one version and the text of another.
    const QStringList page = GetPrivateProfileStrings(key,
                                                      {{QStringLiteral("Header"), none, kPageEntryLimit},
                                                       {QStringLiteral("RTF"), none, kPageBodyLimit},
                                                       {QStringLiteral("NextRTF"), none, kPageEntryLimit},
                                                       {QStringLiteral("PrevRTF"), none, kPageEntryLimit}},
                                                      file);
    const QString &header = page[0], &body = page[1], &next = page[2], &back = page[3];
    // A key with no leading number, such as "0", is still read but changes nothing: the window has
    // only been brought forward.
    if (leadingNumber(key) == 0)
        return;

    tour->setTag(key);
    tour->Header->setTextPlain(header);
    // The body's bytes, as the page file holds them, are the RTF.
    tour->rtf->setTextRTF(encodeWindows1252(body).value_or(body.toUtf8()));
    tour->setNextTag(next);
    tour->setBackTag(back);
    tour->txtNext->setText(next);
    tour->txtPrev->setText(back);
    tour->txtTag->setText(key);
    qCInfo(lcTourPage, "%s", qPrintable(key));
}

bool SaveDemoPage(const QString &key)
{
    frmDemo *tour = LoadedInstance<frmDemo>();
    if (!tour)
        return false;
    // fromLatin1 turns each RTF byte into one character, so the length checked below counts bytes.
    QString body = QString::fromLatin1(tour->rtf->TextRTF());
    // A stored body must fit on one line of the page file.
    body.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\f'));
    // A title is one line in the file.
    QString title = tour->Header->Text();
    title.replace(QLatin1String("\r\n"), QLatin1String(" "));
    title.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    title.replace(QChar::ParagraphSeparator, QLatin1Char(' ')).replace(QChar::LineSeparator, QLatin1Char(' '));
    // These are the same limits ShowDemoPage reads the entries with, so anything longer would not
    // come back whole.
    if (body.size() > kPageBodyLimit || title.size() > kPageEntryLimit) {
        MsgBox(QStringLiteral("This page is too long to be stored: the title may have at most %1 characters "
                              "and the text at most %2 characters of rich text. Shorten it and save again.")
                   .arg(kPageEntryLimit)
                   .arg(kPageBodyLimit),
               vbExclamation);
        return false;
    }
    // Both entries go in one call, and on failure its reason is shown to the user.
    if (const auto written = WritePrivateProfileStrings(
            key, {{QStringLiteral("RTF"), body}, {QStringLiteral("Header"), title}}, demoPageFile());
        !written) {
        MsgBox(QStringLiteral("The page could not be saved to %1. %2").arg(demoPageFile(), written.reason),
               vbExclamation);
        return false;
    }
    return true;
}
