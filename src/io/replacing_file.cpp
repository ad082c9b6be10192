#include "io/replacing_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <random>

#include "io/file_error.hpp"
#include "io/retried.hpp"
#include "io/system_calls.hpp"

namespace selva {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t writeSize = std::size_t{1} << 16;
constexpr std::size_t randomDigits = 8;
// Names taken by others, each time at random: past this many, something is wrong.
constexpr int attempts = 100;

std::string directoryOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// This machine's name as a file name may hold it. Shards on several machines may share a
// directory, and only a process of this one can be asked whether it still lives.
std::string machineName() {
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    std::string text(name);
    for (char& c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!plain) {
            c = '_';
        }
    }
    return text;
}

// The temporaries' names of target on this machine start so; the process id and the random
// part follow.
std::string temporaryPrefix(const std::string& target) {
    return target + ".tmp-" + machineName() + "-";
}

std::string randomPart() {
    std::random_device source;
    char digits[randomDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(source()));
    return digits;
}

// The process whose temporary ends so, "PID-RANDOM" after the prefix; 0 for any other name.
pid_t ownerOf(std::string_view rest) {
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || rest.size() - dash - 1 != randomDigits ||
        rest.find_first_not_of("0123456789abcdef", dash + 1) != std::string_view::npos) {
        return 0;
    }
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (error != std::errc() || end != rest.data() + dash || pid <= 0) {
        return 0;
    }
    return pid;
}

// Unlinks the temporaries of target whose process no longer runs. A directory that cannot
// be listed keeps them: clearing up never stops a save.
void removeStaleTemporaries(const std::string& target) {
    const std::string prefix = fs::path(temporaryPrefix(target)).filename().string();
    std::error_code error;
    fs::directory_iterator entry(directoryOf(target), error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        const pid_t pid = ownerOf(std::string_view(name).substr(prefix.size()));
        if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) {
            systemCalls().unlink(entry->path().c_str());
        }
    }
}

// Makes the rename last. A file system that cannot sync a directory answers EINVAL, and has
// nothing more to do.
void syncDirectory(const std::string& dir) {
    const int fd = retried(
        [&] { return systemCalls().open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); });
    if (fd < 0) {
        throw FileError(dir, errno);
    }
    const File directory(fd, dir);
    if (retried([&] { return systemCalls().fsync(fd); }) != 0 && errno != EINVAL) {
        throw FileError(dir, errno);
    }
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
    refuseIrregular(target_);
    removeStaleTemporaries(target_);
    const std::string prefix = temporaryPrefix(target_) + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temporary_ = prefix + randomPart();
        const int fd = retried([&] {
            return systemCalls().open(temporary_.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        });
        if (fd >= 0) {
            file_ = File(fd, target_);
            return;
        }
        if (errno != EEXIST) {
            throw FileError(target_, errno);
        }
    }
    throw FileError(target_, EEXIST);
}

ReplacingFile::~ReplacingFile() {
    if (!committed_) {
        file_ = File();
        systemCalls().unlink(temporary_.c_str());
    }
}

void ReplacingFile::write(std::string_view text) {
    pending_ += text;
    if (pending_.size() >= writeSize) {
        file_.write(pending_);
        pending_.clear();
    }
}

void ReplacingFile::commit() {
    file_.write(pending_);
    pending_.clear();
    struct stat info {};
    if (lstat(target_.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        file_.setMode(info.st_mode & 07777);
    }
    file_.sync();
    file_.close();
    renameFile(temporary_, target_);
    committed_ = true;
    syncDirectory(directoryOf(target_));
}

void replaceFile(const std::string& path, std::string_view text) {
    ReplacingFile file(path);
    file.write(text);
    file.commit();
}

}  // namespace selva
