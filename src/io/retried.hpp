#pragma once

#include <cerrno>

namespace selva {

// A call that answered -1 for an interruption is made again.
template <class Call>
auto retried(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) {
            return result;
        }
    }
}

}  // namespace selva
