/*
 * Holds the set-to-factory table and the print provider as function-local statics, built on first
 * use whatever the start-up order; registering again replaces the earlier entry.
 */
#include "core/WindowRegistry.h"

#include <map>

namespace {
std::map<DocumentSet, DocumentWindowFactory> &factories()
{
    static std::map<DocumentSet, DocumentWindowFactory> table;
    return table;
}

PrintRequestProvider &printProvider()
{
    static PrintRequestProvider provider;
    return provider;
}
} // namespace

void registerDocumentWindow(DocumentSet set, DocumentWindowFactory factory)
{
    factories()[set] = std::move(factory);
}

platform::FormBase *createDocumentWindow(DocumentSet set)
{
    const auto it = factories().find(set);
    // A set registered with an empty function gives nullptr rather than a call.
    return it != factories().end() && it->second ? it->second() : nullptr;
}

void registerPrintRequestWindow(PrintRequestProvider provider)
{
    printProvider() = std::move(provider);
}

PrintRequestWindow *printRequestWindow()
{
    return printProvider() ? printProvider()() : nullptr;
}
