#pragma once

#include <QString>

namespace platform {

// What became of a write: its status, whose first value means written, and
// for any other one sentence for the user saying why.
template <typename Status>
struct WriteResult
{
    Status status = Status{};
    QString reason;
    explicit operator bool() const { return status == Status{}; }
};

} // namespace platform
