#include "model/file_error.hpp"

#include <cstring>

namespace selva {

FileError::FileError(std::string path, int error)
    : std::runtime_error(path + ": " + std::strerror(error)),
      path_(std::move(path)),
      error_(error) {}

}  // namespace selva
