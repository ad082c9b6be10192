#pragma once

#include <string>

#include "base/error.hpp"

namespace selva {

// A file that cannot be opened, read or written: fatal, reported with the system's reason.
class FileError : public Error {
  public:
    FileError(std::string path, int error);
    // A reason of the program's own, where the system's would mislead.
    FileError(std::string path, int error, const std::string& reason);

    const std::string& path() const { return path_; }
    int error() const { return error_; }

  private:
    std::string path_;
    int error_;
};

}  // namespace selva
