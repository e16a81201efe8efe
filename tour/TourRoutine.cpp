#include "tour/TourRoutine.h"

namespace {
DemoPageObserver &observer()
{
    static DemoPageObserver o;
    return o;
}
} // namespace

void setDemoPageObserver(DemoPageObserver o)
{
    observer() = std::move(o);
}

void ShowDemoPage(const QString &pageKey)
{
    if (observer())
        observer()(pageKey);
    // The pages themselves come with the tour window and its page file.
}
