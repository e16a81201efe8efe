// Where the main window and the tour window come up on a screen of
// 1280 x 1024 pixels at twice the normal scale (640 x 512 logical pixels):
// the main window's minimum size nearly fills it.
#include "frame/mdiMain.h"
#include "platform/forms/Form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include "tests/support/WindowTestSupport.h"

using namespace platform;

class TestPlacement : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;

private slots:
    void init() { rec.start(); }
    void cleanup() { rec.stop(); }

    void screenIsTheOneConfigured()
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QCOMPARE(screen->geometry().size(), QSize(640, 512));
    }

    // Placed once its size is final, and wholly on the screen.
    void mainWindowStaysOnTheScreen()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        settle();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = main->frameGeometry();
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())
                                                      .arg(area.width())
                                                      .arg(area.height())));
        // Centred where it fits.
        QVERIFY(qAbs((frame.left() - area.left()) - (area.right() - frame.right())) <= 1);
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
