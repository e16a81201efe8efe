#include "platform/printing/PrintSystem.h"

#include <cups/cups.h>

namespace platform {

QString printSystemLastError()
{
    // Status codes below 0x0400 are successes (some with a remark).
    if (cupsLastError() < IPP_STATUS_ERROR_BAD_REQUEST)
        return QString();
    const QString text = QString::fromLocal8Bit(cupsLastErrorString());
    return text.isEmpty() ? QString::fromLatin1(ippErrorString(cupsLastError())) : text;
}

QString printSystemPort(const QString &queue)
{
    const QByteArray name = queue.toLocal8Bit();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return QString();
    const QString uri = QString::fromLocal8Bit(cupsGetOption("device-uri", dest->num_options, dest->options));
    cupsFreeDests(1, dest);
    return uri;
}

namespace {
template <class Visit>
void forEachOwnJob(const QString &queue, int whichJobs, Visit visit)
{
    const QByteArray name = queue.toLocal8Bit();
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 1, whichJobs);
    for (int i = 0; i < count; ++i)
        visit(jobs[i]);
    cupsFreeJobs(count, jobs);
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
        if (job.id > after && cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job.id, 0) < IPP_STATUS_ERROR_BAD_REQUEST)
            cancelled = true;
    });
    return cancelled;
}

} // namespace platform
