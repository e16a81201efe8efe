#pragma once
// What the window tests share: the start values of every test, and a
// recording of the tour pages and message boxes the code under test asks for.

#include "app/ProgramWindows.h"
#include "frame/Globals.h"
#include "frame/mdiMain.h"
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"
#include "tour/TourRoutine.h"

#include <QApplication>
#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Runs queued work and deferred deletions, as returning to the event loop would.
inline void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The loaded windows that offer T (a window class or a capability), in load order.
template <class T>
QList<T *> loadedWith()
{
    QList<T *> out;
    for (platform::FormBase *f : platform::FormBase::loadedForms())
        if (auto *t = dynamic_cast<T *>(f))
            out << t;
    return out;
}

struct WindowTestRecorder
{
    QStringList pages;
    QList<platform::MessageBoxRequest> boxes;
    // Top-level widgets that were there before the test (a fixture's own).
    QList<QPointer<QWidget>> before;

    // Call from init(): fresh globals; pages and boxes recorded, boxes answered OK.
    void start()
    {
        before.clear();
        for (QWidget *w : QApplication::topLevelWidgets())
            before << w;
        resetGlobals();
        registerProgramWindows();
        pages.clear();
        boxes.clear();
        setDemoPageObserver([this](const QString &k) { pages << k; });
        platform::setMessageBoxHandler([this](const platform::MessageBoxRequest &r) {
            boxes << r;
            return int(platform::vbOK);
        });
    }
    // Call from init() of a document-window test: start(), then the main
    // window shown with this client size published for the windows' first
    // layout (in twips).
    void startWithMainWindow(int clientWidth, int clientHeight)
    {
        start();
        gClientWidth = clientWidth;
        gClientHeight = clientHeight;
        platform::DefaultInstance<mdiMain>()->Show();
    }
    // Call from cleanup(): every window unloaded and deleted, seams restored,
    // and no top-level widget left behind by the test.
    void stop()
    {
        platform::FormBase::unloadAll();
        settle();
        setDemoPageObserver({});
        platform::setMessageBoxHandler({});
        QVERIFY(platform::FormBase::loadedForms().isEmpty());
        QStringList leaked;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!before.contains(w))
                leaked << QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->objectName());
        QVERIFY2(leaked.isEmpty(), qPrintable(QStringLiteral("top-level widgets left: ") + leaked.join(u", ")));
    }
};
