#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "io/output.hpp"

namespace selva::testing {

// A stdio file in memory, for what a run writes, as output.dat.
struct MemoryFile {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&data, &size);
    Output output{file, "output.dat"};

    MemoryFile() = default;
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() {
        std::fclose(file);
        std::free(data);
    }
    std::string text() {
        std::fflush(file);
        return {data, size};
    }
};

}  // namespace selva::testing
