#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace selva::testing {

// A fresh directory made the current one for as long as it lives: where the program's own files
// (param.dat, output.dat) go during a test.
class TempDirectory {
  public:
    explicit TempDirectory(std::string_view prefix) : previous_(std::filesystem::current_path()) {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                (std::string(prefix) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace selva::testing
