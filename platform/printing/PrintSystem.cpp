#include "platform/printing/PrintSystem.h"

#include <QLibrary>

#include <type_traits>

#include <cups/cups.h>

namespace platform {

namespace {
// The print system's library, with the score of libraries it brings, is
// loaded the first time the program asks it something rather than at
// start-up. Loaded by its name, it is the same library Qt's print support
// loads, so the last error is the one its hand-over left.
struct Cups
{
    decltype(&::cupsLastError) lastError = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::ippErrorString) errorString = nullptr;
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsGetOption) getOption = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::cupsGetJobs2) getJobs = nullptr;
    decltype(&::cupsFreeJobs) freeJobs = nullptr;
    decltype(&::cupsCancelJob2) cancelJob = nullptr;
    bool loaded = false;
};

// Null when the library or one of its functions is missing: then the print
// system has nothing to say.
const Cups *cups()
{
    static const Cups found = [] {
        Cups c;
        static QLibrary library(QStringLiteral("cups"), 2);
        if (!library.load())
            return c;
        const auto resolve = [](auto &fn, const char *name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(library.resolve(name));
            return fn != nullptr;
        };
        c.loaded = resolve(c.lastError, "cupsLastError") && resolve(c.lastErrorString, "cupsLastErrorString")
                   && resolve(c.errorString, "ippErrorString") && resolve(c.getNamedDest, "cupsGetNamedDest")
                   && resolve(c.getOption, "cupsGetOption") && resolve(c.freeDests, "cupsFreeDests")
                   && resolve(c.getJobs, "cupsGetJobs2") && resolve(c.freeJobs, "cupsFreeJobs")
                   && resolve(c.cancelJob, "cupsCancelJob2");
        return c;
    }();
    return found.loaded ? &found : nullptr;
}
} // namespace

QString printSystemLastError()
{
    const Cups *c = cups();
    // Status codes below 0x0400 are successes (some with a remark).
    if (!c || c->lastError() < IPP_STATUS_ERROR_BAD_REQUEST)
        return QString();
    const QString text = QString::fromLocal8Bit(c->lastErrorString());
    return text.isEmpty() ? QString::fromLatin1(c->errorString(c->lastError())) : text;
}

QString printSystemPort(const QString &queue)
{
    const Cups *c = cups();
    if (!c)
        return QString();
    const QByteArray name = queue.toLocal8Bit();
    cups_dest_t *dest = c->getNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return QString();
    const QString uri = QString::fromLocal8Bit(c->getOption("device-uri", dest->num_options, dest->options));
    c->freeDests(1, dest);
    return uri;
}

namespace {
template <class Visit>
void forEachOwnJob(const QString &queue, int whichJobs, Visit visit)
{
    const Cups *c = cups();
    if (!c)
        return;
    const QByteArray name = queue.toLocal8Bit();
    cups_job_t *jobs = nullptr;
    const int count = c->getJobs(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 1, whichJobs);
    for (int i = 0; i < count; ++i)
        visit(jobs[i]);
    c->freeJobs(count, jobs);
}
} // namespace

int newestPrintJob(const QString &queue)
{
    int newest = 0;
    forEachOwnJob(queue, CUPS_WHICHJOBS_ALL, [&](const cups_job_t &job) { newest = std::max(newest, job.id); });
    return newest;
}

bool cancelPrintJobsAfter(const QString &queue, int after)
{
    const QByteArray name = queue.toLocal8Bit();
    bool cancelled = false;
    forEachOwnJob(queue, CUPS_WHICHJOBS_ACTIVE, [&](const cups_job_t &job) {
        if (job.id > after && cups()->cancelJob(CUPS_HTTP_DEFAULT, name.constData(), job.id, 0) < IPP_STATUS_ERROR_BAD_REQUEST)
            cancelled = true;
    });
    return cancelled;
}

} // namespace platform
