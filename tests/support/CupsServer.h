#pragma once
// A private CUPS server for a test: its own configuration, spool and logs in
// a temporary folder, listening only on a socket there, with a backend of
// its own that copies every job into the folder (with the arguments the job
// reached the device with). Nothing touches the machine's print system: the
// tools are always pointed at the private socket, and CUPS_SERVER must be
// set to socketPath() before the program under test first asks for printers.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

class CupsServer
{
public:
    ~CupsServer() { stop(); }

    // Why the server could not start; empty after a successful start().
    QString failure() const { return m_failure; }
    QString socketPath() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    QString jobsFolder() const { return m_dir.filePath(QStringLiteral("jobs")); }

    // Whether the print system's server and its tools are installed here.
    bool installed()
    {
        for (const char *tool : {"cupsd", "lpadmin", "lpstat", "lp"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool), {"/usr/sbin", "/usr/bin", "/sbin", "/bin"})
                    .isEmpty())
                return fail(QStringLiteral("%1 is not installed (cups-daemon, cups-client)").arg(tool));
        return true;
    }

    bool start()
    {
        if (!installed())
            return false;
        if (!m_dir.isValid())
            return fail(QStringLiteral("no temporary folder"));
        // The socket's path must fit a socket address (108 bytes).
        if (socketPath().toLocal8Bit().size() > 100)
            return fail(QStringLiteral("temporary folder path too long for a socket: %1").arg(m_dir.path()));
        const QDir root(m_dir.path());
        for (const char *sub : {"conf", "cache", "state", "spool", "spool/tmp", "logs", "jobs", "bin/backend",
                                "bin/daemon", "bin/filter"})
            root.mkpath(QString::fromLatin1(sub));

        // cupsd refuses to run jobs as root: as root its jobs run as lp,
        // which must reach the folder and write the jobs into it.
        const bool asRoot = ::geteuid() == 0;
        QString user, groupName;
        if (asRoot) {
            user = QStringLiteral("lp");
            groupName = QStringLiteral("lp");
        } else {
            const passwd *pw = ::getpwuid(::geteuid());
            const struct group *gr = ::getgrgid(::getegid());
            if (!pw || !gr)
                return fail(QStringLiteral("the current user has no name"));
            user = QString::fromLocal8Bit(pw->pw_name);
            groupName = QString::fromLocal8Bit(gr->gr_name);
        }
        const QString d = m_dir.path();
        if (!write(QStringLiteral("conf/cupsd.conf"),
                   QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                  "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                  "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n")
                       .arg(socketPath()))
            || !write(QStringLiteral("conf/cups-files.conf"),
                      QStringLiteral("User %1\nGroup %2\nServerRoot %3/conf\nServerBin %3/bin\n"
                                     "DataDir /usr/share/cups\nCacheDir %3/cache\nStateDir %3/state\n"
                                     "RequestRoot %3/spool\nTempDir %3/spool/tmp\nAccessLog %3/logs/access_log\n"
                                     "ErrorLog %3/logs/error_log\nPageLog %3/logs/page_log\n")
                          .arg(user, groupName, d))
            // Each job and its arguments (job id, user, title, copies,
            // options, file), written whole before they are moved in place.
            || !write(
                QStringLiteral("bin/backend/testjobs"),
                QStringLiteral("#!/bin/sh\n"
                               "if [ $# -eq 0 ]; then echo 'direct testjobs \"Unknown\" \"Test jobs\"'; exit 0; fi\n"
                               "out='%1'\n"
                               "printf '%s\\n' \"$@\" > \"$out/.args-$1\" || exit 1\n"
                               "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$out/.job-$1\" || exit 1\n"
                               "chmod 644 \"$out/.args-$1\" \"$out/.job-$1\"\n"
                               "mv \"$out/.args-$1\" \"$out/job-$1.args\" && mv \"$out/.job-$1\" \"$out/job-$1.pdf\"\n")
                    .arg(jobsFolder())))
            return fail(QStringLiteral("cannot write the server's files"));
        QFile::link(QStringLiteral("/usr/lib/cups/daemon/cups-exec"),
                    root.filePath(QStringLiteral("bin/daemon/cups-exec")));

        // Programs the server runs must not be writable by others; the rest
        // belongs to the user the jobs run as.
        ::chmod(QFile::encodeName(d).constData(), 0755);
        if (asRoot) {
            const passwd *lp = ::getpwnam("lp");
            const struct group *lpGroup = ::getgrnam("lp");
            if (!lp || !lpGroup)
                return fail(QStringLiteral("no user lp to run the jobs"));
            for (const char *sub : {"conf", "cache", "state", "spool", "spool/tmp", "logs", "jobs"})
                if (::chown(QFile::encodeName(root.filePath(QString::fromLatin1(sub))).constData(), lp->pw_uid,
                            lpGroup->gr_gid)
                    != 0)
                    return fail(QStringLiteral("cannot hand the folder to lp"));
        }
        ::chmod(QFile::encodeName(jobsFolder()).constData(), 0777);
        ::chmod(QFile::encodeName(root.filePath(QStringLiteral("bin/backend/testjobs"))).constData(), 0755);

        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(QStringLiteral("cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("conf/cupsd.conf")),
                       QStringLiteral("-s"), root.filePath(QStringLiteral("conf/cups-files.conf"))});
        if (!m_cupsd.waitForStarted(10000))
            return fail(QStringLiteral("cupsd did not start: %1").arg(m_cupsd.errorString()));
        QElapsedTimer clock;
        clock.start();
        while (!lp(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QLatin1String("is running"))) {
            if (m_cupsd.state() != QProcess::Running || clock.elapsed() > 15000)
                return fail(QStringLiteral("cupsd is not answering: %1 %2")
                                .arg(QString::fromLocal8Bit(m_cupsd.readAll()), log()));
            QThread::msleep(100);
        }
        return true;
    }

    // A queue whose device is the test's backend; jobs pass to it untouched.
    bool addQueue(const QString &name)
    {
        lp(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                       QStringLiteral("testjobs:/") + name});
        if (!lp(QStringLiteral("lpstat"), {QStringLiteral("-p"), name}).contains(QLatin1String("enabled")))
            return fail(QStringLiteral("queue %1 was not added: %2").arg(name, log()));
        return true;
    }

    // The queue refuses new jobs; stops printing the jobs it holds; is removed.
    bool reject(const QString &name) { return runTool(QStringLiteral("cupsreject"), {name}); }
    bool accept(const QString &name) { return runTool(QStringLiteral("cupsaccept"), {name}); }
    bool disable(const QString &name) { return runTool(QStringLiteral("cupsdisable"), {name}); }
    bool enable(const QString &name) { return runTool(QStringLiteral("cupsenable"), {name}); }
    bool removeQueue(const QString &name) { return runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name}); }
    // A job sent to the queue by another program of the same user.
    bool submit(const QString &queue, const QString &file, const QString &title)
    {
        return runTool(QStringLiteral("lp"), {QStringLiteral("-d"), queue, QStringLiteral("-t"), title, file});
    }

    // The files of the next job that reaches the device (empty when none
    // does in time): the document and its arguments, one a line.
    struct Job
    {
        QString document;
        QStringList arguments;
    };
    Job waitForNextJob(int timeoutMs = 30000)
    {
        const QDir jobs(jobsFolder());
        QElapsedTimer clock;
        clock.start();
        do {
            for (const QString &name : jobs.entryList({QStringLiteral("job-*.pdf")}, QDir::Files, QDir::Name)) {
                if (m_seen.contains(name))
                    continue;
                m_seen << name;
                QFile args(jobs.filePath(QString(name).replace(QLatin1String(".pdf"), QLatin1String(".args"))));
                if (!args.open(QIODevice::ReadOnly))
                    return {};
                return {jobs.filePath(name), QString::fromLocal8Bit(args.readAll()).split(QLatin1Char('\n'))};
            }
            QThread::msleep(100);
        } while (clock.elapsed() < timeoutMs);
        return {};
    }
    // Jobs the queue has not finished.
    QString pendingJobs() { return lp(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed(); }

    QString log() const
    {
        QFile f(m_dir.filePath(QStringLiteral("logs/error_log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000)) : QString();
    }

    void stop()
    {
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }

private:
    bool fail(const QString &why)
    {
        m_failure = why;
        return false;
    }
    bool write(const QString &name, const QString &text)
    {
        QFile f(m_dir.filePath(name));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate)
               && f.write(text.toLocal8Bit()) == text.toLocal8Bit().size();
    }
    // A tool run against this server; false, with what it said, unless it succeeded.
    bool runTool(const QString &tool, const QStringList &arguments)
    {
        bool succeeded = false;
        const QString said = lp(tool, arguments, &succeeded);
        return succeeded || fail(QStringLiteral("%1: %2").arg(tool, said));
    }
    // A CUPS tool run against this server only (-h), never the machine's:
    // what it said, and whether it ended well.
    QString lp(const QString &tool, QStringList arguments, bool *succeeded = nullptr)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        arguments.prepend(socketPath());
        arguments.prepend(QStringLiteral("-h"));
        p.start(tool, arguments);
        const bool finished = p.waitForFinished(15000);
        if (succeeded)
            *succeeded = finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        return finished ? QString::fromLocal8Bit(p.readAll()) : p.errorString();
    }

    QTemporaryDir m_dir{QStringLiteral("/tmp/marlven-cups-XXXXXX")};
    QProcess m_cupsd;
    QString m_failure;
    QStringList m_seen;
};
