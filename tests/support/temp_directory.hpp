#pragma once

#include <filesystem>
#include <string_view>

#include "support/scratch_directory.hpp"

namespace selva::testing {

// A scratch directory made the current one for as long as it lives: where the program's own
// files (param.dat, output.dat) go during a test.
class TempDirectory {
  public:
    explicit TempDirectory(std::string_view prefix)
        : scratch_(prefix), previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(scratch_.path());
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory() { std::filesystem::current_path(previous_); }

  private:
    ScratchDirectory scratch_;
    std::filesystem::path previous_;
};

}  // namespace selva::testing
