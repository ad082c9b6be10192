#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "io/file.hpp"

namespace selva {

// Where a table is written: a file the program opened, or a standard stream it was handed
// (standard output for "-"). Each write is whole and flushed; a failure is a FileError
// naming it.
class Output {
  public:
    Output() = default;
    explicit Output(File file);
    Output(std::FILE* stream, std::string name);

    explicit operator bool() const { return stream_ != nullptr || file_; }
    void write(std::string_view text);
    // Closes a file, so that a late error is reported; a stream stays open.
    void close();

  private:
    File file_;
    std::FILE* stream_ = nullptr;
    std::string name_;
};

}  // namespace selva
