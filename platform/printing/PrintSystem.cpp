#include "platform/printing/PrintSystem.h"

#include <QFile>
#include <QLibrary>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>

#include <type_traits>

#include <cups/cups.h>

namespace platform {

namespace {
// The print system's library, with the score of libraries it brings, is
// loaded the first time the program asks it something rather than at
// start-up.
struct Cups
{
    decltype(&::cupsLastError) lastError = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::ippErrorString) errorString = nullptr;
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsGetOption) getOption = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::cupsPrintFile2) printFile = nullptr;
    decltype(&::cupsServer) server = nullptr;
    decltype(&::ippPort) port = nullptr;
    decltype(&::cupsEncryption) encryption = nullptr;
    decltype(&::httpConnect2) connect = nullptr;
    decltype(&::httpClose) close = nullptr;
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
                   && resolve(c.printFile, "cupsPrintFile2") && resolve(c.server, "cupsServer")
                   && resolve(c.port, "ippPort") && resolve(c.encryption, "cupsEncryption")
                   && resolve(c.connect, "httpConnect2") && resolve(c.close, "httpClose");
        return c;
    }();
    return found.loaded ? &found : nullptr;
}

QString unreachable()
{
    return QStringLiteral("The print system could not be reached.");
}

// Whether the print system's server takes a connection.
bool reachable(const Cups &c)
{
    http_t *http = c.connect(c.server(), c.port(), nullptr, AF_UNSPEC, c.encryption(), 1, 5000, nullptr);
    if (!http)
        return false;
    c.close(http);
    return true;
}

// Why the last request this thread made failed: that the server did not
// answer, or what it answered.
QString lastErrorText(const Cups &c)
{
    if (c.lastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        return unreachable();
    const QString text = QString::fromLocal8Bit(c.lastErrorString());
    return text.isEmpty() ? QString::fromLatin1(c.errorString(c.lastError())) : text;
}
} // namespace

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

PrintSystemJob printSystemJob(const QPrinter &printer, const QString &queue, const QString &title,
                              const QPageLayout &layout)
{
    PrintSystemJob job{queue, title, {}};
    // A later option of a name replaces an earlier one.
    const auto set = [&](const QByteArray &name, const QByteArray &value) {
        for (auto &option : job.options)
            if (option.first == name) {
                option.second = value;
                return;
            }
        job.options.append({name, value});
    };
    set("media", layout.pageSize().key().toLocal8Bit());
    const int copies = printer.copyCount();
    if (copies > 1) {
        set("copies", QByteArray::number(copies));
        if (printer.collateCopies())
            set("Collate", "True");
    }
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: set("sides", "one-sided"); break;
    case QPrinter::DuplexAuto: set("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge"); break;
    case QPrinter::DuplexLongSide: set("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: set("sides", "two-sided-short-edge"); break;
    }
    if (landscape)
        set("landscape", QByteArray());
    // What the platform's Print dialog chose for the print system, as
    // pairs of name and value under the print engine's key for them.
    constexpr auto dialogOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    const QStringList chosen = printer.printEngine()->property(dialogOptions).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        set(chosen.at(i).toLocal8Bit(), chosen.at(i + 1).toLocal8Bit());
    return job;
}

int sendToPrintSystem(const PrintSystemJob &job, const QString &file, QString &why)
{
    const Cups *c = cups();
    if (!c) {
        why = unreachable();
        return 0;
    }
    QList<cups_option_t> options;
    for (const auto &[name, value] : job.options)
        options.append(cups_option_t{const_cast<char *>(name.constData()), const_cast<char *>(value.constData())});
    const QByteArray queue = job.queue.toLocal8Bit();
    // The queue is asked for first: the job's own request reports a queue
    // that is gone and a server that does not answer alike, as a missing
    // file, where this one has the server's own answer; a server that does
    // not answer at all is told apart by a connection of its own.
    cups_dest_t *dest = c->getNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest) {
        why = reachable(*c) ? lastErrorText(*c) : unreachable();
        return 0;
    }
    c->freeDests(1, dest);
    const int id = c->printFile(CUPS_HTTP_DEFAULT, queue.constData(), QFile::encodeName(file).constData(),
                                job.title.toLocal8Bit().constData(), int(options.size()), options.data());
    if (id == 0)
        why = lastErrorText(*c);
    return id;
}

} // namespace platform
