// libFuzzer harness: the RTF reader on arbitrary bytes, then the writer's
// round trip. Run with QT_QPA_PLATFORM=offscreen.

#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString shownText(const QTextDocument &doc)
{
    return doc.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_rtfreader: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Layout needs fonts, and fonts need a GUI application.
    static QGuiApplication app(*argc, *argv);
    // Load the font database before the first input, so that its one-time
    // allocations are not taken for leaks of that input.
    QTextDocument warmUp;
    platform::RtfReader::read("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fcharset2 Symbol;}"
                              "{\\f2\\froman Times New Roman;}}\\f0 a\\b b\\i c\\f1 d\\f2 e\\u8364?}",
                              &warmUp);
    warmUp.setTextWidth(400);
    warmUp.documentLayout()->documentSize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray rtf = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    QString error;
    platform::RtfReader::read(rtf, &doc, &error);
    doc.setTextWidth(400);
    doc.documentLayout()->documentSize();
    const QString shown = shownText(doc);
    if (platform::RtfReader::plainText(rtf) != shown)
        fail("plainText differs from the document's text");

    const QByteArray written = platform::RtfWriter::write(&doc);
    for (char c : written) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            fail("writer output is not one line of 7-bit text");
    }
    QTextDocument back;
    if (!platform::RtfReader::read(written, &back, &error))
        fail("writer output does not read back completely");
    if (shownText(back) != shown)
        fail("writer round trip changes the text");
    return 0;
}
