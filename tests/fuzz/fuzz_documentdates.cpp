// libFuzzer harness: the document-control date parser on arbitrary text.
// Whatever the text, a date it gives is valid, and each of its displays
// reads back as the same date.

#include "core/DocumentDates.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_documentdates: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto date = parseDocumentDate(text);
    if (!date) {
        if (asLongDocumentDate(text) != text || asEditDocumentDate(text) != text)
            fail("a text that is no date is reformatted");
        return 0;
    }
    if (!date->isValid())
        fail("an invalid date");
    for (const QString &shown : {longDocumentDate(*date), editDocumentDate(*date), shortDocumentDate(*date)})
        if (parseDocumentDate(shown) != date)
            fail("a date's display reads back as another date");
    if (asLongDocumentDate(text) != longDocumentDate(*date) || asEditDocumentDate(text) != editDocumentDate(*date))
        fail("the reformatted text is not the date's display");
    return 0;
}
