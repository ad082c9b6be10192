#pragma once

#include <cstdio>
#include <memory>

namespace selva {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A stdio file closed when its owner goes.
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace selva
