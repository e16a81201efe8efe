#include "frame/StartupMarks.h"

#include <QByteArray>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace startupmarks {

namespace {
int markFd()
{
    static const int fd = [] {
        bool ok = false;
        const int n = qEnvironmentVariableIntValue("MARLVEN_STARTUP_MARKS", &ok);
        return ok && n > 2 ? n : -1;
    }();
    return fd;
}

void writeMark(const char *name)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%s %lld\n", name,
                                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (n > 0 && ::write(markFd(), line, static_cast<size_t>(n)) < 0) {
        // The harness went away; nothing to report to.
    }
}

// Writes its mark once the event loop is back after the first paint, that
// is when the painted window has been flushed to the screen.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *widget, const char *name) : QObject(widget), m_name(name) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QPointer<FirstPaint> self(this);
            const char *name = m_name;
            QTimer::singleShot(0, [self, name] {
                writeMark(name);
                if (self)
                    self->deleteLater();
            });
        }
        return false;
    }

private:
    const char *m_name;
    bool m_seen = false;
};
} // namespace

void markFirstPaint(QWidget *widget, const char *name)
{
    if (markFd() < 0 || !widget)
        return;
    widget->installEventFilter(new FirstPaint(widget, name));
}

} // namespace startupmarks
