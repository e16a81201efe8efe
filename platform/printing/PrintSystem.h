#pragma once
// What the print system (CUPS) is asked beyond Qt's print support: the
// device a queue prints to, and a complete document handed over as a job.

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

class QPageLayout;
class QPrinter;

namespace platform {

// Where the queue prints to (its device), or the empty text when the print
// system does not say.
QString printSystemPort(const QString &queue);

// A job as it goes to a queue: its title and options.
struct PrintSystemJob
{
    QString queue;
    QString title;
    QList<std::pair<QByteArray, QByteArray>> options;
};

// The job for a document of this page layout printed with the printer's
// settings: the paper, the copies and how they are collated, the sides,
// landscape, and whatever else the platform's Print dialog chose (pages
// typed as a list, the printer's own options).
PrintSystemJob printSystemJob(const QPrinter &printer, const QString &queue, const QString &title,
                              const QPageLayout &layout);

// Hands a complete document file to the queue as one job: the job's
// number, or 0 with the print system's reason in `why` when it did not
// take the job (a queue that is gone or refuses jobs, a server that cannot
// be reached).
int sendToPrintSystem(const PrintSystemJob &job, const QString &file, QString &why);

} // namespace platform
