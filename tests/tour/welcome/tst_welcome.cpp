// The welcome screen: the gestures that start the user's work, the timeout,
// where the tour window goes, and the dealer text on the exit page.
#include "core/StepTargets.h"
#include "frame/Globals.h"
#include "frame/mdiMain.h"
#include "platform/forms/Runtime.h"
#include "tour/DealerData.h"
#include "tour/TourRoutine.h"
#include "tour/frmDemo.h"
#include "tour/frmInfo.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <optional>

#include "tests/support/WindowTestSupport.h"

using namespace platform;

namespace {
const char *kPages = "[101]\r\nHeader=Welcome\r\nRTF={\\rtf1\\ansi Start here.\\par}\r\n"
                     "[603]\r\nHeader=Goodbye\r\nRTF={\\rtf1\\ansi Quit ends.\\par}\r\n"
                     "[604]\r\nHeader=Goodbye, dealer\r\nRTF={\\rtf1\\ansi Your dealer:\\par}\r\n";

// A stand-in for the Command Center: a child of the main window whose first
// diagram panel lies at a fixed place inside it.
class FakeCentre : public Form, public DiagramWindow
{
public:
    FakeCentre() : Form(QStringLiteral("frmFakeCentre"))
    {
        panel = new QWidget(this);
        panel->setGeometry(20, 30, 300, 200);
    }
    QRect diagramPanelScreenRect() const override { return QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size()); }
    QWidget *panel;

protected:
    // As the Command Center does: activated as the main window shows.
    void Form_Activate() override
    {
        if (!DefaultInstance<frmDemo>()->isVisible())
            DefaultInstance<frmDemo>()->showInFront();
    }
};

// How a window was shown: where it stood, whether its owner's own window had
// been asked of the window system by then (a window manager maps a tool
// window as its owner's only after the owner), and how often.
class ShownAt : public QObject
{
public:
    explicit ShownAt(QWidget *window) { window->installEventFilter(this); }
    std::optional<QPoint> at;
    bool ownerShown = false;
    int shows = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !at) {
            auto *window = static_cast<QWidget *>(watched);
            at = window->pos();
            QWidget *owner = window->parentWidget();
            ownerShown = owner && owner->windowHandle() && owner->windowHandle()->isVisible();
        }
        shows += event->type() == QEvent::Show;
        return false;
    }
};

enum class Gesture { Enter, KeypadEnter, PictureClick, ButtonClick };
} // namespace
Q_DECLARE_METATYPE(Gesture)

class TestWelcome : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    WindowTestRecorder rec;

    static frmDemo *tour() { return DefaultInstance<frmDemo>(); }
    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The start-up order: tour window hidden, main window, Command Center,
    // then the welcome screen.
    FakeCentre *loadCentre()
    {
        DefaultInstance<frmDemo>()->setVisible(false);
        auto *centre = new FakeCentre;
        DefaultInstance<mdiMain>()->addChild(centre);
        centre->Load();
        return centre;
    }
    static frmInfo *showWelcome()
    {
        frmInfo *welcome = DefaultInstance<frmInfo>();
        welcome->Show();
        return welcome;
    }
    static void perform(frmInfo *welcome, Gesture g)
    {
        switch (g) {
        case Gesture::Enter: QTest::keyClick(welcome, Qt::Key_Return); break;
        case Gesture::KeypadEnter: QTest::keyClick(welcome, Qt::Key_Enter, Qt::KeypadModifier); break;
        case Gesture::PictureClick: QTest::mouseClick(welcome->Image1, Qt::LeftButton, {}, QPoint(50, 50)); break;
        case Gesture::ButtonClick: QTest::mouseClick(welcome->lblBtn, Qt::LeftButton); break;
        }
    }
    // Where the tour window belongs beside a panel (screen pixels).
    static QPoint expectedTourPosition(const QRect &panel)
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        auto tw = [](const QRect &r) { return QRect(r.x() * 15, r.y() * 15, r.width() * 15, r.height() * 15); };
        const QSize outer = tour()->frameGeometry().size() * 15;
        const QPoint at = tourWindowPosition(tw(panel), outer, tw(screen));
        return QPoint(twipsToPixels(at.x()), twipsToPixels(at.y()));
    }

private slots:
    void init()
    {
        rec.start();
        setProgramFolder(dir.path());
        writeFile(demoPageFile(), kPages);
        writeFile(dealerDataFile(), ScrambleDealerText("Green Dealer Ltd\r\nTel. 01632 960418"));
        frmInfo::setTimeoutInterval(0);
    }
    void cleanup()
    {
        rec.stop();
        frmInfo::setTimeoutInterval(0);
        QFile::remove(dealerDataFile());
        setProgramFolder(QString());
    }

    void windowIsBorderlessCentredWithTheButtonUnderTheHotspot()
    {
        frmInfo *welcome = showWelcome();
        QVERIFY(welcome->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(welcome->size(), QSize(621, 466));
        QCOMPARE(welcome->Image1->geometry(), QRect(0, 0, 620, 465));
        QCOMPARE(welcome->lblBtn->geometry(), QRect(240, 384, 121, 33));
        QCOMPARE(welcome->Timer1->interval(), 45000);
        QVERIFY(welcome->Timer1->isActive());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(qAbs(welcome->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(welcome->frameGeometry().center().y() - screen.center().y()) <= 1);
        // The drawn start button fills the hotspot: its corners are the
        // button's green, just outside them the light panel.
        const QImage picture = welcome->Image1->pixmap().toImage();
        const QRect spot = welcome->lblBtn->geometry();
        auto isButton = [&](QPoint p) {
            const QColor c = picture.pixelColor(p * picture.devicePixelRatio());
            return c.green() > c.red() + 40 && c.green() > c.blue() + 40 && c.lightness() < 140;
        };
        for (QPoint p : {spot.topLeft() + QPoint(4, 4), spot.topRight() + QPoint(-4, 4),
                         spot.bottomLeft() + QPoint(4, -4), spot.bottomRight() + QPoint(-4, -4)})
            QVERIFY2(isButton(p), qPrintable(QString("(%1, %2)").arg(p.x()).arg(p.y())));
        for (QPoint p : {spot.topLeft() + QPoint(-4, -4), spot.bottomRight() + QPoint(4, 6)})
            QVERIFY(!isButton(p));
        // Loading the screen hides the tour window.
        QVERIFY(!tour()->isVisible());
    }

    void gestureStartsTheWork_data()
    {
        QTest::addColumn<Gesture>("gesture");
        QTest::newRow("Enter") << Gesture::Enter;
        QTest::newRow("keypad Enter") << Gesture::KeypadEnter;
        QTest::newRow("click on the picture") << Gesture::PictureClick;
        QTest::newRow("click on the start button") << Gesture::ButtonClick;
    }
    void gestureStartsTheWork()
    {
        QFETCH(Gesture, gesture);
        FakeCentre *centre = loadCentre();
        frmInfo *welcome = showWelcome();
        QPointer<frmInfo> guard = welcome;
        // Never placed yet: in the screen's corner.
        tour()->move(0, 0);
        ShownAt shown(tour());
        perform(welcome, gesture);

        mdiMain *main = LoadedInstance<mdiMain>();
        QVERIFY(main->isVisible());
        QVERIFY(centre->isVisible());
        QVERIFY(centre->parentWidget()->isMaximized());
        QCOMPARE(rec.pages, QStringList{"101"});
        QVERIFY(tour()->isVisible());
        QCOMPARE(tour()->Tag(), QString("101"));
        QCOMPARE(tour()->pos(), expectedTourPosition(centre->diagramPanelScreenRect()));
        // Shown there, not shown in the corner and then moved; and after the
        // main window, which owns it.
        QCOMPARE(shown.at, std::optional<QPoint>(tour()->pos()));
        QVERIFY(shown.ownerShown);
        QVERIFY(gDealerDataLoaded);
        QCOMPARE(tour()->txtInfo->toPlainText(), QString("Green Dealer Ltd\nTel. 01632 960418\n"));
        QVERIFY(!LoadedInstance<frmInfo>());
        settle();
        QVERIFY(!guard);
        // Never hidden and shown again for its owner's sake.
        QCOMPARE(shown.shows, 1);

        // The exit page now carries the dealer text.
        main->close();
        QCOMPARE(tour()->Tag(), QString("604"));
        QVERIFY(tour()->txtInfo->isVisible());
    }

    void tourFollowsThePanelOnceTheLayoutHasSettled()
    {
        // A maximised child and a newly framed window settle only after the
        // start's handler; the tour window goes where the panel ends up.
        FakeCentre *centre = loadCentre();
        QTest::keyClick(showWelcome(), Qt::Key_Return);
        centre->panel->setGeometry(60, 90, 260, 150);
        QTRY_COMPARE(tour()->pos(), expectedTourPosition(centre->diagramPanelScreenRect()));
        QCOMPARE(centre->diagramPanelScreenRect().topLeft(), centre->mapToGlobal(QPoint(60, 90)));
    }

    void secondGestureOrTheTimeoutDoNothingMore()
    {
        frmInfo::setTimeoutInterval(150);
        frmInfo *welcome = showWelcome();
        QTest::keyClick(welcome, Qt::Key_Return);
        // Still there until deleted: a second gesture reaches it.
        QTest::mouseClick(welcome->lblBtn, Qt::LeftButton);
        QTest::keyClick(welcome, Qt::Key_Return);
        QTest::qWait(300);
        QCOMPARE(rec.pages, QStringList{"101"});
        QCOMPARE(tour()->txtInfo->toPlainText(), QString("Green Dealer Ltd\nTel. 01632 960418\n"));
    }

    void otherKeysNeitherStartNorRestartTheCount()
    {
        frmInfo::setTimeoutInterval(5000);
        frmInfo *welcome = showWelcome();
        QTest::qWait(1500);
        for (Qt::Key key : {Qt::Key_A, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_F1})
            QTest::keyClick(welcome, key);
        QTest::mouseMove(welcome->Image1, QPoint(100, 100));
        QVERIFY(LoadedInstance<frmInfo>());
        QVERIFY(!LoadedInstance<mdiMain>() || !LoadedInstance<mdiMain>()->isVisible());
        QVERIFY(rec.pages.isEmpty());
        // The count still runs from the screen's load (a restart would leave
        // about 5 s, give or take the timer's 5 % coarseness).
        QVERIFY(welcome->Timer1->isActive());
        QVERIFY2(welcome->Timer1->remainingTime() <= 4200,
                 qPrintable(QString::number(welcome->Timer1->remainingTime())));
        // Another button's click is no click.
        QTest::mouseClick(welcome->Image1, Qt::RightButton);
        QVERIFY(LoadedInstance<frmInfo>());
    }

    void timeoutStartsWithoutDealerTextOrPage()
    {
        frmInfo::setTimeoutInterval(100);
        FakeCentre *centre = loadCentre();
        showWelcome();
        QTRY_VERIFY(!LoadedInstance<frmInfo>());
        mdiMain *main = LoadedInstance<mdiMain>();
        QVERIFY(main->isVisible());
        QVERIFY(centre->isVisible());
        QVERIFY(centre->parentWidget()->isMaximized());
        QVERIFY(tour()->isVisible());
        QCOMPARE(tour()->pos(), expectedTourPosition(centre->diagramPanelScreenRect()));
        // No page and no dealer text.
        QVERIFY(rec.pages.isEmpty());
        QCOMPARE(tour()->Tag(), QString("0"));
        QVERIFY(tour()->nextTag().isEmpty());
        QVERIFY(!gDealerDataLoaded);
        QVERIFY(tour()->txtInfo->toPlainText().isEmpty());
        // That run's exit page is 603.
        main->close();
        QCOMPARE(tour()->Tag(), QString("603"));
        QVERIFY(!tour()->txtInfo->isVisible());
    }

    void closingTheScreenStartsTheWorkAsTheTimeoutDoes()
    {
        // Alt+F4 reaches even a window without a caption bar; the program
        // must not run on with nothing to see.
        showWelcome()->close();
        QVERIFY(!LoadedInstance<frmInfo>());
        QVERIFY(LoadedInstance<mdiMain>() && LoadedInstance<mdiMain>()->isVisible());
        QVERIFY(tour()->isVisible());
        QVERIFY(rec.pages.isEmpty());
        QVERIFY(!gDealerDataLoaded);
    }

    void dealerFile_data()
    {
        QTest::addColumn<QByteArray>("file"); // stored bytes; "missing" for none
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("exitPage");
        QTest::newRow("one byte") << ScrambleDealerText("X") << "X\n"
                                  << "604";
        QTest::newRow("markup stays text") << ScrambleDealerText("<b>Dealer</b> &amp;") << "<b>Dealer</b> &amp;\n"
                                           << "604";
        QTest::newRow("empty") << QByteArray() << ""
                               << "603";
        QTest::newRow("missing") << QByteArray("missing") << ""
                                 << "603";
        QTest::newRow("over 1 MiB") << QByteArray(kDealerFileLimit + 1, 'x') << ""
                                    << "603";
    }
    void dealerFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        QFETCH(QString, exitPage);
        if (file == "missing")
            QFile::remove(dealerDataFile());
        else
            writeFile(dealerDataFile(), file);
        if (file.size() > kDealerFileLimit)
            QTest::ignoreMessage(QtWarningMsg, "dealer text not read: larger than 1048576 bytes");
        gDealerDataLoaded = true; // cleared when there is no text
        QTest::keyClick(showWelcome(), Qt::Key_Return);
        QCOMPARE(tour()->txtInfo->toPlainText(), shown);
        QCOMPARE(gDealerDataLoaded, !shown.isEmpty());
        LoadedInstance<mdiMain>()->close();
        QCOMPARE(tour()->Tag(), exitPage);
        QCOMPARE(tour()->cmdQuit->isVisible(), true);
    }

    void withoutCommandCentreTheTourGoesBesideTheClientArea()
    {
        QTest::keyClick(showWelcome(), Qt::Key_Return);
        mdiMain *main = LoadedInstance<mdiMain>();
        QVERIFY(main->isVisible());
        QVERIFY(tour()->isVisible());
        QCOMPARE(tour()->Tag(), QString("101"));
        QWidget *area = main->mdiArea();
        QCOMPARE(tour()->pos(), expectedTourPosition(QRect(area->mapToGlobal(QPoint(0, 0)), area->size())));
    }

    void tourStaysOnTheScreenWhenTheMainWindowIsNearAnEdge_data()
    {
        QTest::addColumn<QPoint>("offset"); // the main window's move from the screen's edge
        QTest::newRow("right edge") << QPoint(1, 0);
        QTest::newRow("bottom edge") << QPoint(0, 1);
        QTest::newRow("left edge") << QPoint(-1, 0);
    }
    void tourStaysOnTheScreenWhenTheMainWindowIsNearAnEdge()
    {
        QFETCH(QPoint, offset);
        loadCentre();
        mdiMain *main = LoadedInstance<mdiMain>();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Most of the main window beyond the edge.
        QPoint at = screen.topLeft();
        if (offset.x() > 0)
            at.setX(screen.right() - 150);
        if (offset.y() > 0)
            at.setY(screen.bottom() - 60);
        if (offset.x() < 0)
            at.setX(screen.left() - main->width() + 100);
        main->move(at);
        QTest::keyClick(showWelcome(), Qt::Key_Return);
        QVERIFY2(screen.contains(tour()->frameGeometry()),
                 qPrintable(QString("tour at %1,%2").arg(tour()->x()).arg(tour()->y())));
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("panel");
        QTest::addColumn<QSize>("tourWindow");
        QTest::addColumn<QPoint>("expected");
        const QSize tw(3000, 5200);
        // Screen: 0, 0, 15000 x 12000 twips.
        QTest::newRow("beside the panel") << QRect(1500, 1200, 9000, 6000) << tw << QPoint(7200, 2100);
        QTest::newRow("past the right edge") << QRect(9000, 1200, 9000, 6000) << tw << QPoint(12000, 2100);
        QTest::newRow("past the bottom") << QRect(1500, 9000, 9000, 6000) << tw << QPoint(7200, 6800);
        QTest::newRow("past the left edge") << QRect(-9000, 1200, 9000, 6000) << tw << QPoint(0, 2100);
        QTest::newRow("above the top") << QRect(1500, -3000, 9000, 6000) << tw << QPoint(7200, 0);
        QTest::newRow("larger than the screen") << QRect(0, 0, 9000, 6000) << QSize(20000, 20000) << QPoint(0, 0);
    }
    void placement()
    {
        QFETCH(QRect, panel);
        QFETCH(QSize, tourWindow);
        QFETCH(QPoint, expected);
        QCOMPARE(tourWindowPosition(panel, tourWindow, QRect(0, 0, 15000, 12000)), expected);
    }
};

QTEST_MAIN(TestWelcome)
#include "tst_welcome.moc"
