/*
 * Replaces files in a directory of the process's own and checks that a failure leaves the old file
 * whole, that the system calls come in an order that can outlast a crash, and that temporaries are
 * cleared away without touching those still in use. Calls are recorded, made to fail or preceded
 * by a planted link through objects that act while they live. Child processes supply a dead
 * process id, a live one and several writers at once; they leave by _exit, so the fixture's
 * destructor, which removes the directory, runs in the parent alone.
 */
#include "io/replacing_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "io/file_error.hpp"
#include "support/failing_calls.hpp"

namespace selva {
namespace {

namespace fs = std::filesystem;
using testing::FailingCalls;
using Call = FailingCalls::Call;

struct Replacing : ::testing::Test {
    // The process id in the name keeps runs at the same time apart. An earlier process with the
    // same id may have left such a directory, so the constructor removes it before making its own.
    fs::path dir = fs::temp_directory_path() / ("selva-replacing-" + std::to_string(getpid()));
    std::string target = (dir / "target").string();
    Replacing() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(target) << "kept";
    }
    ~Replacing() override { fs::remove_all(dir); }
    std::string at(const std::string& name) const { return (dir / name).string(); }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

// The system's calls, each one that a replacement makes written down by what it acts on.
struct RecordingCalls : SystemCalls {
    std::vector<std::string> calls;
    std::string temporary;
    int temporaryFd = -1;
    int directoryFd = -1;

    std::string what(int fd) const {
        return fd == temporaryFd ? "temporary" : fd == directoryFd ? "directory" : "other";
    }
    int open(const char* path, int flags, mode_t mode) override {
        const int fd = SystemCalls::open(path, flags, mode);
        // A replacement opens its directory with O_DIRECTORY; any other open is taken for the
        // temporary, so one recording should cover one replacement.
        if ((flags & O_DIRECTORY) != 0) {
            directoryFd = fd;
            calls.push_back("open directory");
        } else {
            temporary = path;
            temporaryFd = fd;
            calls.push_back("open temporary");
        }
        return fd;
    }
    ssize_t write(int fd, const void* buffer, std::size_t size) override {
        calls.push_back("write " + what(fd));
        return SystemCalls::write(fd, buffer, size);
    }
    int fsync(int fd) override {
        calls.push_back("fsync " + what(fd));
        return SystemCalls::fsync(fd);
    }
    int rename(const char* from, const char* to) override {
        calls.push_back("rename");
        return SystemCalls::rename(from, to);
    }
    int close(int fd) override {
        calls.push_back("close " + what(fd));
        // The number may come back for the next file.
        if (fd == temporaryFd) {
            temporaryFd = -1;
        } else if (fd == directoryFd) {
            directoryFd = -1;
        }
        return SystemCalls::close(fd);
    }
    SystemCallsOverride override_{*this};
};

// The name before the process id of the temporaries that replacing path takes here.
std::string temporaryPrefix(const std::string& path) {
    std::string temporary;
    {
        RecordingCalls recording;
        // A real replacement, which leaves the file at path empty; the recorded open gives the
        // temporary's name.
        replaceFile(path, "");
        temporary = recording.temporary;
    }
    // The name ends in the process id, a dash and eight digits. With H for what stands before
    // them, target.tmp-H-4242-0badf00d is cut first to target.tmp-H-4242 and then to
    // target.tmp-H-, with the last dash kept.
    temporary.erase(temporary.rfind('-'));
    temporary.erase(temporary.rfind('-') + 1);
    return temporary;
}

// A process id that no process holds any more.
pid_t deadProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    // Until it is waited for, an ended child is a zombie that still holds its id and could pass
    // for a live process.
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(Replacing, AFailedReplacementLeavesTheOldFileAndNoTemporary) {
    struct Case {
        Call call;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {Call::open, EACCES, "Permission denied"},
        {Call::write, ENOSPC, "No space left on device"},
        {Call::fsync, EIO, "Input/output error"},
        {Call::close, EIO, "Input/output error"},
        {Call::rename, EXDEV, "Invalid cross-device link"},
    };
    const std::string big(200'000, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        try {
            const FailingCalls failing(c.call, c.error);
            // Declared after failing, so it is destroyed first, while failing is still in place:
            // the temporary has to go even then.
            ReplacingFile file(target);
            file.write("new ");
            file.write(big);
            file.commit();
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), target + ": " + c.reason)
                << "the target is named, never the temporary";
        }
        EXPECT_EQ(readWholeFile(target, 1 << 24), "kept");
        EXPECT_EQ(names(), std::vector<std::string>{"target"});
    }
    for (const Call call : {Call::write, Call::fsync}) {
        const FailingCalls interrupted(call, EINTR, 1, true);
        replaceFile(target, "new " + big);
        EXPECT_EQ(readWholeFile(target, 1 << 24), "new " + big);
    }
    EXPECT_EQ(names(), std::vector<std::string>{"target"});
}

TEST_F(Replacing, TheDataReachesTheDiskBeforeTheRenameAndTheDirectoryAfterIt) {
    {
        RecordingCalls recording;
        replaceFile(target, "new");
        // Syncing the data before the rename means that after a crash the name leads to the old
        // content or to the whole new one; syncing the directory afterwards makes the rename
        // itself last.
        EXPECT_EQ(recording.calls,
                  (std::vector<std::string>{"open temporary", "write temporary", "fsync temporary",
                                            "close temporary", "rename", "open directory",
                                            "fsync directory", "close directory"}));
        EXPECT_TRUE(recording.temporary.starts_with(target + ".tmp-")) << recording.temporary;
    }
    EXPECT_EQ(readWholeFile(target, 1 << 24), "new");

    // The rename is done when the directory's sync fails: the error is told all the same,
    // unless the file system has no such sync.
    try {
        // The first fsync is the temporary's and the second the directory's, so the error names
        // the directory. By then target already holds the new text.
        const FailingCalls failing(Call::fsync, EIO, 2);
        replaceFile(target, "newer");
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), dir.string() + ": Input/output error");
    }
    {
        const FailingCalls unsupported(Call::fsync, EINVAL, 2);
        replaceFile(target, "newest");
    }
    EXPECT_EQ(readWholeFile(target, 1 << 24), "newest");
    EXPECT_EQ(names(), std::vector<std::string>{"target"});
}

TEST_F(Replacing, TheReplacementKeepsTheTargetsModeAndANewFileGetsTheUsualOne) {
    const mode_t mask = umask(022);
    // 0664 is the telling case: a file created with that mode under umask 022 would come out as
    // 0644, so the replacement cannot get its mode from creation alone.
    for (const mode_t mode : {0600, 0640, 0664, 0604}) {
        SCOPED_TRACE(mode);
        chmod(target.c_str(), mode);
        replaceFile(target, "new");
        EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(mode));
    }
    replaceFile(at("fresh"), "new");
    umask(mask);
    EXPECT_EQ(fs::status(at("fresh")).permissions(), static_cast<fs::perms>(0644));
}

// Plants a link to victim at the temporary's name just before the first one is created, as
// another user of a shared directory might.
struct PlantingCalls : SystemCalls {
    PlantingCalls(std::string victim, bool hard) : victim(std::move(victim)), hard(hard) {}
    int open(const char* path, int flags, mode_t mode) override {
        // O_EXCL marks the creation of a temporary. Just the first one meets a planted link:
        // creation then fails because the name exists, and the next try, under another name, goes
        // through unhindered.
        if ((flags & O_EXCL) != 0 && planted.empty()) {
            planted = path;
            EXPECT_EQ(hard ? link(victim.c_str(), path) : symlink(victim.c_str(), path), 0);
        }
        return SystemCalls::open(path, flags, mode);
    }
    std::string victim;
    bool hard;
    std::string planted;
    SystemCallsOverride override_{*this};
};

TEST_F(Replacing, ALinkPlantedAtTheTemporarysNameIsNeverWrittenThrough) {
    std::ofstream(at("victim")) << "victim";
    for (const bool hard : {true, false}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        std::string planted;
        {
            PlantingCalls planting(at("victim"), hard);
            replaceFile(target, hard ? "new" : "newer");
            planted = planting.planted;
        }
        EXPECT_EQ(readWholeFile(at("victim"), 1 << 24), "victim");
        EXPECT_EQ(readWholeFile(target, 1 << 24), hard ? "new" : "newer");
        // The planted name carries the id of this process, which is alive, so the clearing of old
        // temporaries passes it by. A hard link still in place gives the victim's file two names,
        // hence the count of 2.
        EXPECT_TRUE(fs::is_symlink(planted) || fs::hard_link_count(planted) == 2)
            << "the link of a live process is left alone";
        fs::remove(planted);
    }
}

TEST_F(Replacing, ATargetThatIsNoRegularFileIsRefusedAndStays) {
    std::ofstream(at("victim")) << "victim";
    fs::create_symlink(at("victim"), at("link"));
    fs::create_symlink(at("nowhere"), at("dangling"));
    ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);
    fs::create_directory(at("directory"));
    const std::pair<std::string, std::string> cases[] = {
        {"link", ": a symbolic link, which is not followed here"},
        {"dangling", ": a symbolic link, which is not followed here"},
        {"fifo", ": not a regular file"},
        {"directory", ": Is a directory"},
    };
    for (const auto& [name, reason] : cases) {
        try {
            replaceFile(at(name), "new");
            ADD_FAILURE() << name << " replaced";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), at(name) + reason);
        }
    }
    EXPECT_TRUE(fs::is_symlink(at("link")) && fs::is_symlink(at("dangling")));
    EXPECT_TRUE(fs::is_fifo(at("fifo")) && fs::is_directory(at("directory")));
    EXPECT_EQ(readWholeFile(at("victim"), 1 << 24), "victim");
    EXPECT_FALSE(fs::exists(at("nowhere")));
    EXPECT_EQ(names(), (std::vector<std::string>{"dangling", "directory", "fifo", "link", "target",
                                                 "victim"}));
}

TEST_F(Replacing, TheTemporariesOfADeadProcessOfThisMachineGoAndNoOthers) {
    // Has to come before the leftovers are planted, as it makes a replacement itself, which would
    // clear the stale ones.
    const std::string prefix = fs::path(temporaryPrefix(target)).filename().string();
    const std::string dead = std::to_string(deadProcess());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t sibling = fork();
    if (sibling == 0) {
        char byte;
        // The child waits in a read that ends when the last write end is closed. It has to close
        // its own copy, or the parent's close would not end the wait.
        close(ready[1]);
        (void)read(ready[0], &byte, 1);
        _exit(0);
    }
    close(ready[0]);
    const std::string host = prefix.substr(std::string("target.tmp-").size());
    const std::set<std::string> stale = {prefix + dead + "-0badf00d", prefix + dead + "-12345678"};
    // Each name fails the stale pattern: two live processes, another machine, another target,
    // seven digits, capitals, an id with a letter in it, ids that name no single process, and a
    // name with no machine or digits. To kill(2), 0 and -1 mean groups of processes, and twenty
    // nines do not fit in 64 bits.
    const std::set<std::string> kept = {
        prefix + std::to_string(sibling) + "-0badf00d",
        prefix + std::to_string(getpid()) + "-0badf00d",
        "target.tmp-other" + host + dead + "-0badf00d",
        "other.tmp-" + host + dead + "-0badf00d",
        prefix + dead + "-0badf00",
        prefix + dead + "-0BADF00D",
        prefix + dead + "x-0badf00d",
        prefix + "0-0badf00d",
        prefix + "-1-0badf00d",
        prefix + "99999999999999999999-0badf00d",
        "target.tmp" + dead,
    };
    for (const auto& names : {stale, kept}) {
        for (const std::string& name : names) {
            std::ofstream(at(name)) << "left";
        }
    }
    replaceFile(target, "new");
    // Lets the sibling end; until here it had to be alive for its temporary to count as in use.
    close(ready[1]);
    waitpid(sibling, nullptr, 0);
    std::vector<std::string> expected(kept.begin(), kept.end());
    expected.push_back("target");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected);
}

TEST_F(Replacing, ProcessesReplacingOneTargetAtOnceAllSucceed) {
    constexpr int processes = 4;
    std::vector<pid_t> children;
    for (int k = 0; k < processes; ++k) {
        const pid_t child = fork();
        if (child == 0) {
            try {
                for (int round = 0; round < 25; ++round) {
                    // A child writes 10,000 copies of its own letter, so a file mixed from two
                    // writers would fail the comparison with a single repeated letter below.
                    replaceFile(target, std::string(10'000, static_cast<char>('a' + k)));
                }
            } catch (...) {
                // An exception must not leave the child's branch: the child would go on as a
                // second copy of the test runner and could remove the shared directory.
                _exit(1);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a replacement failed";
    }
    const std::string last = readWholeFile(target, 1 << 24);
    ASSERT_EQ(last.size(), 10'000u);
    EXPECT_EQ(last, std::string(10'000, last[0]));
    EXPECT_EQ(names(), std::vector<std::string>{"target"});
}

}  // namespace
}  // namespace selva
