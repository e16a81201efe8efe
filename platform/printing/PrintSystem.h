#pragma once
// What the print system (CUPS) tells about a job beyond Qt's print support:
// whether the last job handed over was accepted, the device a queue prints
// to, and cancelling a job it already took.

#include <QString>

namespace platform {

// The print system's answer to the last request this thread made, when that
// request failed (for a job: "not accepting jobs", a queue that is gone, a
// server that does not answer); the empty text when it succeeded.
QString printSystemLastError();

// Where the queue prints to (its device), or the empty text when the print
// system does not say.
QString printSystemPort(const QString &queue);

// The number of the newest job of this process's user on the queue, 0 when
// there is none; jobs finished long ago count too.
int newestPrintJob(const QString &queue);
// Cancels the jobs of this user on the queue numbered above `after` that
// are not finished yet; true when one was cancelled.
bool cancelPrintJobsAfter(const QString &queue, int after);

} // namespace platform
