#pragma once

#include <cstdio>
#include <cstdlib>

namespace selva::fuzz {

// A broken invariant: libFuzzer keeps the input that led here as a crash.
inline void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

}  // namespace selva::fuzz
