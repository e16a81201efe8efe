// libFuzzer harness: the bar definition reader on arbitrary bytes. A
// definition is either refused with a reason, the control keeping what it
// had, or loaded so that every tool is found by its name in its band and
// every sub-band it opens exists.

#include "platform/bars/BarControl.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace platform;

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_bardefinition: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Shortcuts are checked through key sequences, which need an application.
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    BarControl control;
    if (!control.loadDefinitionData(R"({"bands": [{"name": "kept", "tools": [{"name": "t"}]}]})"))
        fail("the starting definition is refused");
    QString error;
    if (!control.loadDefinitionData(json, &error)) {
        if (error.isEmpty())
            fail("a definition refused without a reason");
        if (control.BandCount() != 1 || !control.Bands(QStringLiteral("kept"))
            || control.Bands(QStringLiteral("kept"))->Tools().Count() != 1)
            fail("a refused definition changes the control");
        return 0;
    }
    for (int b = 0; b < control.BandCount(); ++b) {
        BarBand *band = control.Bands(b);
        if (!band || control.Bands(band->Name()) != band)
            fail("a band is not found by its name");
        for (int t = 0; t < band->Tools().Count(); ++t) {
            BarTool *tool = band->Tools(t);
            if (!tool || band->Tools(tool->Name()) != tool)
                fail("a tool is not found by its name in its band");
            if (!tool->SubBand().isEmpty() && !control.Bands(tool->SubBand()))
                fail("a tool opens a band that does not exist");
        }
    }
    return 0;
}
