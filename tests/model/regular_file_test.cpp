/*
 * Checks that files are opened only when they are regular ones, that a symbolic link may be read
 * through but not written through, and that new files get the expected permissions. The fixture
 * lays out a real directory with a file, two links and a FIFO, and each test opens paths in it and
 * compares the FileError or the result on disk.
 */
#include "model/regular_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "model/file_error.hpp"

namespace selva {
namespace {

namespace fs = std::filesystem;

// Built afresh for each test. The process id keeps test processes running at the same time out of
// each other's directory.
struct RegularFile : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("selva-regular-" + std::to_string(getpid()));
    RegularFile() {
        // Clears what an earlier process with the same id may have left; create_symlink throws if
        // the link already exists.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "target") << "kept";
        fs::create_symlink(dir / "target", dir / "link");
        fs::create_symlink(dir / "nowhere", dir / "dangling");
        // A plain open of a FIFO waits for its other end, so an open that blocks would hang the
        // fifo cases instead of failing them.
        mkfifo((dir / "fifo").c_str(), 0600);
    }
    ~RegularFile() override { fs::remove_all(dir); }
    std::string at(const char* name) const { return (dir / name).string(); }
};

TEST_F(RegularFile, OnlyARegularFileOpensAndALinkIsNeverWrittenThrough) {
    struct Case {
        const char* path;
        const char* mode;
        const char* refusal;  // the end of the message; nullptr when it opens
    };
    const Case cases[] = {
        {"target", "rb", nullptr},
        {"target", "r+b", nullptr},
        {"new", "wb", nullptr},
        {"link", "rb", nullptr},
        {"link", "wb", "a symbolic link, which is not followed here"},
        {"link", "r+b", "a symbolic link, which is not followed here"},
        {"dangling", "wb", "a symbolic link, which is not followed here"},
        {"fifo", "rb", "not a regular file"},
        {"fifo", "wb", "not a regular file"},
        {"/dev/zero", "rb", "not a regular file"},
        {"/dev/null", "wb", "not a regular file"},
    };
    for (const Case& c : cases) {
        const std::string path = c.path[0] == '/' ? c.path : at(c.path);
        SCOPED_TRACE(path + " " + c.mode);
        try {
            const OwnedFile file = openRegularFile(path, c.mode);
            EXPECT_EQ(c.refusal, nullptr) << "opened";
        } catch (const FileError& error) {
            // Stops here on an unexpected refusal, since the next line would append a null pointer
            // to a string.
            ASSERT_NE(c.refusal, nullptr) << error.what();
            EXPECT_EQ(std::string(error.what()), path + ": " + c.refusal);
        }
    }
    // Read after all the cases: "wb" through the link would have emptied the target, and through
    // the dangling link would have created "nowhere".
    std::ifstream target(dir / "target");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "kept");
    EXPECT_FALSE(fs::exists(dir / "nowhere")) << "a dangling link creates nothing";
}

TEST_F(RegularFile, ADirectoryIsNamedAsOne) {
    try {
        openRegular(dir.string(), O_RDONLY);
        FAIL() << "opened";
    } catch (const FileError& error) {
        // open() itself accepts a directory for reading, so this error has to come from a look at
        // the file's type.
        EXPECT_EQ(error.error(), EISDIR);
    }
}

TEST_F(RegularFile, NewFilesGetTheUsualModeLessTheUmask) {
    // Fixed so that the expected mode, 0666 less 022 = 0644, does not depend on who runs the test.
    // The mask belongs to the whole process, so it is put back before the checks.
    const mode_t mask = umask(022);
    { const OwnedFile file = openRegularFile(at("fresh"), "wb"); }
    umask(mask);
    EXPECT_EQ(fs::status(dir / "fresh").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

}  // namespace
}  // namespace selva
