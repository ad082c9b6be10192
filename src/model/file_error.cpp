/*
 * Joins path and reason, from strerror or the caller, into the message before path is moved into
 * its member.
 */
#include "model/file_error.hpp"

#include <cstring>

namespace selva {

FileError::FileError(std::string path, int error)
    : std::runtime_error(path + ": " + std::strerror(error)),
      path_(std::move(path)),
      error_(error) {}

FileError::FileError(std::string path, int error, const std::string& reason)
    : std::runtime_error(path + ": " + reason), path_(std::move(path)), error_(error) {}

}  // namespace selva
