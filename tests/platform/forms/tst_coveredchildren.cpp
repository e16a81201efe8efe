// Children under a maximised child have their updates switched off, and are
// painted afresh once anything uncovers them.
#include "platform/forms/CoveredChildren.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using namespace platform;

namespace {
// Notes each paint of a widget.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *w) { w->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// An area of three watched children, A under B under C, C active; one more,
// not watched, can be put at the bottom.
struct Area
{
    QMdiArea area;
    CoveredChildren *covered = new CoveredChildren(&area);
    QList<QPointer<QMdiSubWindow>> subs;
    QList<QLabel *> labels;

    explicit Area(bool withUnwatched = false)
    {
        area.resize(600, 400);
        if (withUnwatched)
            add(QStringLiteral("U"), false);
        for (const char *name : {"A", "B", "C"})
            add(QLatin1String(name), true);
        area.show();
        area.setActiveSubWindow(subs.last());
        settle();
    }
    void add(const QString &name, bool watched)
    {
        auto *label = new QLabel(name);
        QMdiSubWindow *sub = area.addSubWindow(label);
        sub->setWindowTitle(name);
        sub->resize(200, 150);
        sub->show();
        if (watched)
            covered->watch(sub);
        subs << sub;
        labels << label;
    }
    QMdiSubWindow *sub(const char *name) const
    {
        for (QMdiSubWindow *s : subs)
            if (s && s->windowTitle() == QLatin1String(name))
                return s;
        return nullptr;
    }
    // The children whose updates are off, bottom to top of creation.
    QString off() const
    {
        QString out;
        for (QMdiSubWindow *s : subs)
            if (s && !s->updatesEnabled())
                out += s->windowTitle();
        return out;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};
} // namespace

class TestCoveredChildren : public QObject
{
    Q_OBJECT
private slots:
    void offWhileCovered_data()
    {
        QTest::addColumn<std::function<void(Area &)>>("act");
        QTest::addColumn<QString>("off");
        using Act = std::function<void(Area &)>;
        QTest::newRow("none maximised") << Act([](Area &) {}) << "";
        QTest::newRow("top maximised") << Act([](Area &a) { a.sub("C")->showMaximized(); }) << "AB";
        QTest::newRow("top maximised, then restored") << Act([](Area &a) {
            a.sub("C")->showMaximized();
            Area::settle();
            a.sub("C")->showNormal();
        }) << "";
        QTest::newRow("top maximised, then minimised") << Act([](Area &a) {
            a.sub("C")->showMaximized();
            Area::settle();
            a.sub("C")->showMinimized();
        }) << "";
        // The area shows the newly active child maximised and restores the other.
        QTest::newRow("another activated while maximised") << Act([](Area &a) {
            a.sub("C")->showMaximized();
            Area::settle();
            a.area.setActiveSubWindow(a.sub("A"));
        }) << "BC";
        QTest::newRow("maximised child hidden") << Act([](Area &a) {
            a.sub("C")->showMaximized();
            Area::settle();
            a.sub("C")->hide();
        }) << "";
        // The area hands the front to the first child, shown maximised.
        QTest::newRow("maximised child closed") << Act([](Area &a) {
            a.sub("C")->showMaximized();
            Area::settle();
            a.sub("C")->close();
        }) << "B";
        QTest::newRow("middle child maximised under the top one") << Act([](Area &a) {
            a.sub("B")->setWindowState(Qt::WindowMaximized);
            a.sub("C")->raise();
        }) << "A";
    }
    void offWhileCovered()
    {
        QFETCH(std::function<void(Area &)>, act);
        QFETCH(QString, off);
        Area a;
        act(a);
        Area::settle();
        QCOMPARE(a.off(), off);
    }

    // A child it was not given stays as it is, covered or not; and covers
    // nothing, since it would not say when it stops covering.
    void childrenNotWatchedAreLeftAlone()
    {
        Area a(true);
        a.sub("C")->showMaximized();
        Area::settle();
        QCOMPARE(a.off(), QString("AB"));
        QVERIFY(a.sub("U")->updatesEnabled());

        a.add(QStringLiteral("V"), false);
        a.sub("V")->showMaximized();
        a.covered->refresh();
        Area::settle();
        a.sub("V")->showNormal();
        Area::settle();
        QCOMPARE(a.off(), QString());
    }

    // What changed in a covered child shows once it is uncovered.
    void uncoveredChildIsPaintedAfresh()
    {
        Area a;
        a.sub("C")->showMaximized();
        Area::settle();
        QLabel *label = a.labels.first();
        PaintCount paints(label);
        label->setText(QStringLiteral("changed while covered"));
        Area::settle();
        QCOMPARE(paints.count, 0);
        a.sub("C")->showNormal();
        QTRY_VERIFY(paints.count > 0);
        QVERIFY(label->updatesEnabled());
    }
};

QTEST_MAIN(TestCoveredChildren)
#include "tst_coveredchildren.moc"
