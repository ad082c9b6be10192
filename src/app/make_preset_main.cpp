// The build's maker of a lesson preset: NAME.dat from NAME.set, read as the page reads it.
#include <cstdio>

#include "base/error.hpp"
#include "store/preset_source.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: selva_make_preset NAME.set NAME.dat\n", stderr);
        return 2;
    }
    try {
        if (const auto refusal = selva::makePresetFile(argv[1], argv[2])) {
            std::fprintf(stderr, "%s: %s\n", argv[1], refusal->c_str());
            return 1;
        }
    } catch (const selva::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
