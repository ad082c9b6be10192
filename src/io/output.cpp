/*
 * Sends each write either to an owned File or to a borrowed stream, with the file tried first.
 */
#include "io/output.hpp"

#include <cerrno>

#include "io/file_error.hpp"

namespace selva {

Output::Output(File file) : file_(std::move(file)), name_(file_.path()) {}

Output::Output(std::FILE* stream, std::string name) : stream_(stream), name_(std::move(name)) {}

void Output::write(std::string_view text) {
    if (file_) {
        file_.write(text);
        return;
    }
    // Cleared so that an old error is not reported when stdio fails without setting errno; EIO is
    // told then.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size() ||
        std::fflush(stream_) != 0) {
        throw FileError(name_, errno != 0 ? errno : EIO);
    }
}

void Output::close() {
    if (file_) {
        file_.close();
    }
}

}  // namespace selva
