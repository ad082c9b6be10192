/*
 * Builds the message as "path: reason"; the base comes first, so path is still whole when its text
 * is made.
 */
#include "io/file_error.hpp"

#include <cstring>

namespace selva {

FileError::FileError(std::string path, int error)
    : Error(path + ": " + std::strerror(error)), path_(std::move(path)), error_(error) {}

FileError::FileError(std::string path, int error, const std::string& reason)
    : Error(path + ": " + reason), path_(std::move(path)), error_(error) {}

}  // namespace selva
