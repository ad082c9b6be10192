#include "io/replacing_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include "io/system_calls.hpp"

namespace selva {

ReplacingFile::ReplacingFile(std::string target, std::string temporary)
    : target_(std::move(target)), file_(openRegular(temporary, O_WRONLY | O_CREAT | O_TRUNC)) {}

ReplacingFile::~ReplacingFile() {
    if (!target_.empty()) {
        const std::string temporary = file_.path();
        file_ = File();
        systemCalls().unlink(temporary.c_str());
    }
}

namespace {

constexpr std::size_t writeSize = std::size_t{1} << 16;

}  // namespace

void ReplacingFile::write(std::string_view text) {
    pending_ += text;
    if (pending_.size() >= writeSize) {
        file_.write(pending_);
        pending_.clear();
    }
}

void ReplacingFile::commit() {
    const std::string temporary = file_.path();
    file_.write(pending_);
    pending_.clear();
    file_.close();
    renameFile(temporary, target_);
    target_.clear();
}

void replaceFile(const std::string& path, std::string_view text) {
    ReplacingFile file(path, path + ".tmp" + std::to_string(getpid()));
    file.write(text);
    file.commit();
}

}  // namespace selva
