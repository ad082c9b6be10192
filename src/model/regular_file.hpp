#pragma once

#include <string>

#include "model/owned_file.hpp"

namespace selva {

// Opens a file that must be a regular one, with open(2) flags. A symbolic link is refused
// where the program writes (O_WRONLY or O_RDWR), so that a planted link cannot aim a write
// elsewhere; a device, a FIFO or a directory is refused always, without blocking on a FIFO.
// New files get mode 0666 less the umask. FileError naming the file otherwise.
int openRegular(const std::string& path, int flags);

// The same as a stdio file: mode is "rb", "wb" (created or emptied) or "r+b".
OwnedFile openRegularFile(const std::string& path, const char* mode);

// A regular file's whole content; FileError when it cannot be read.
std::string readWholeFile(const std::string& path);

}  // namespace selva
