/*
 * Opens, reads, writes and lists files in a scratch directory and checks what comes back or which
 * FileError is thrown. Faults such as a full disk, an interrupted call or a write that takes one
 * byte come from objects that stand in for the system's calls while they live. Tests keep those
 * objects in narrow scopes, so that later steps run on the real calls again. Splitting into lines
 * is checked both from a string and from a file.
 */
#include "io/file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "io/file_error.hpp"
#include "io/line_reader.hpp"
#include "support/failing_calls.hpp"
#include "support/scratch_directory.hpp"

namespace selva {
namespace {

namespace fs = std::filesystem;
using testing::FailingCalls;
using Call = FailingCalls::Call;

constexpr int create = O_WRONLY | O_CREAT | O_TRUNC;
constexpr std::size_t whole = 1 << 20;

// Gives a directory with a file, a link to it, a link to nothing and a fifo. The listing test
// expects exactly these four names, so a fifth entry here has to be added there too. The path in
// dir comes from scratch, which must be declared before it.
struct RegularFile : ::testing::Test {
    testing::ScratchDirectory scratch{"selva-regular"};
    fs::path dir = scratch.path();
    RegularFile() {
        std::ofstream(dir / "target") << "kept";
        fs::create_symlink(dir / "target", dir / "link");
        fs::create_symlink(dir / "nowhere", dir / "dangling");
        // With no writer, a plain open of a fifo for reading waits for one, so the fifo cases
        // would hang if openRegular opened it that way.
        mkfifo((dir / "fifo").c_str(), 0600);
    }
    std::string at(const char* name) const { return (dir / name).string(); }
};

TEST_F(RegularFile, OnlyARegularFileOpensAndALinkIsNeverWrittenThrough) {
    struct Case {
        const char* path;
        int flags;
        const char* refusal;  // the end of the message; nullptr when it opens
    };
    // A link is followed for reading and refused for both kinds of writing. The create flags
    // truncate, so a link followed by mistake would empty target, which is read again after the
    // loop.
    const Case cases[] = {
        {"target", O_RDONLY, nullptr},
        {"target", O_RDWR, nullptr},
        {"new", create, nullptr},
        {"link", O_RDONLY, nullptr},
        {"link", create, "a symbolic link, which is not followed here"},
        {"link", O_RDWR, "a symbolic link, which is not followed here"},
        {"dangling", create, "a symbolic link, which is not followed here"},
        {"fifo", O_RDONLY, "not a regular file"},
        {"fifo", create, "not a regular file"},
        {"/dev/zero", O_RDONLY, "not a regular file"},
        {"/dev/null", create, "not a regular file"},
    };
    for (const Case& c : cases) {
        const std::string path = c.path[0] == '/' ? c.path : at(c.path);
        SCOPED_TRACE(path + " flags " + std::to_string(c.flags));
        try {
            const File file = openRegular(path, c.flags);
            EXPECT_EQ(c.refusal, nullptr) << "opened";
        } catch (const FileError& error) {
            // Has to end the test when it fails: the next line would otherwise build a string from
            // a null pointer.
            ASSERT_NE(c.refusal, nullptr) << error.what();
            EXPECT_EQ(std::string(error.what()), path + ": " + c.refusal);
        }
    }
    EXPECT_EQ(readWholeFile(at("target"), whole), "kept");
    EXPECT_FALSE(fs::exists(dir / "nowhere")) << "a dangling link creates nothing";
}

TEST_F(RegularFile, ADirectoryIsNamedAsOne) {
    try {
        // The system itself lets a directory be opened for reading, so EISDIR has to come from
        // openRegular's own check.
        openRegular(dir.string(), O_RDONLY);
        FAIL() << "opened";
    } catch (const FileError& error) {
        EXPECT_EQ(error.error(), EISDIR);
    }
}

TEST_F(RegularFile, NewFilesGetTheUsualModeLessTheUmask) {
    // The umask belongs to the whole process, so it is set for the one creation and put back
    // before the check. 0666 less 022 gives 0644, the four permissions expected.
    const mode_t mask = umask(022);
    { const File file = openRegular(at("fresh"), create); }
    umask(mask);
    EXPECT_EQ(fs::status(dir / "fresh").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

// Writes that take one byte a call, as a pipe or a signal may leave them.
struct OneByteWrites : SystemCalls {
    ssize_t write(int fd, const void* buffer, std::size_t size) override {
        // The ten bytes written below then take ten calls, and the writer has to go on after each
        // short count.
        return SystemCalls::write(fd, buffer, std::min<std::size_t>(size, 1));
    }
    SystemCallsOverride override_{*this};
};

TEST_F(RegularFile, AnInterruptedOrShortWriteIsFinished) {
    {
        const FailingCalls interrupted(Call::write, EINTR, 1, true);
        openRegular(at("interrupted"), create).write("every byte");
    }
    {
        const OneByteWrites shortWrites;
        openRegular(at("short"), create).write("every byte");
    }
    EXPECT_EQ(readWholeFile(at("interrupted"), whole), "every byte");
    EXPECT_EQ(readWholeFile(at("short"), whole), "every byte");
    const FailingCalls interrupted(Call::read, EINTR, 1, true);
    EXPECT_EQ(readWholeFile(at("target"), whole), "kept");
}

// A file that may grow to limit bytes, as under ulimit -f: a write takes what fits, the next
// one fails.
struct SizeLimit : SystemCalls {
    explicit SizeLimit(off_t limit) : limit(limit) {}
    ssize_t write(int fd, const void* buffer, std::size_t size) override {
        const off_t at = lseek(fd, 0, SEEK_CUR);
        if (at >= limit) {
            errno = EFBIG;
            return -1;
        }
        return SystemCalls::write(fd, buffer, std::min(size, static_cast<std::size_t>(limit - at)));
    }
    off_t limit;
    // Declared last, so it is made once limit has its value and no write can meet an unset one.
    SystemCallsOverride override_{*this};
};

TEST_F(RegularFile, AWriteThatFailsPartWayLeavesNoPartOfItBehind) {
    File file = openRegular(at("rows"), create);
    file.write("1,whole\n");
    {
        // The first row takes 8 bytes, so of the next 12 just 4 fit, "2,cu"; the following write
        // finds offset 12 and fails. Those 4 bytes have to be cut off again and the offset set
        // back to 8, or the row written afterwards would follow a torn row or a gap of zero bytes.
        const SizeLimit limit(12);
        try {
            file.write("2,cut\n3,cut\n");
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), at("rows") + ": File too large");
        }
    }
    file.write("4,after\n");
    file.close();
    EXPECT_EQ(readWholeFile(at("rows"), whole), "1,whole\n4,after\n");
}

// Reads that count what they take.
struct CountedReads : SystemCalls {
    ssize_t read(int fd, void* buffer, std::size_t size) override {
        const ssize_t got = SystemCalls::read(fd, buffer, size);
        taken += got > 0 ? static_cast<std::size_t>(got) : 0;
        return got;
    }
    std::size_t taken = 0;
    SystemCallsOverride override_{*this};
};

TEST_F(RegularFile, AWholeFileIsReadNoFurtherThanOneBytePastItsLimit) {
    openRegular(at("huge"), create).write(std::string(50'000'000, 'x'));
    const std::pair<std::size_t, std::size_t> cases[] = {
        {0, 1}, {10, 11}, {1 << 20, (1 << 20) + 1}};
    // A result one byte longer than the limit tells the caller that the file goes on: limit 10
    // gives 11 bytes of the 50 million. The count of bytes taken shows that no more than that was
    // read.
    for (const auto& [longest, size] : cases) {
        SCOPED_TRACE(longest);
        const CountedReads reads;
        EXPECT_EQ(readWholeFile(at("huge"), longest).size(), size);
        EXPECT_EQ(reads.taken, size);
    }
    EXPECT_EQ(readWholeFile(at("target"), 4), "kept") << "a file of the limit's size is whole";
}

TEST_F(RegularFile, EachFailingCallIsReportedWithTheFileAndTheSystemsReason) {
    struct Case {
        Call call;
        int error;
        const char* reason;
        void (*use)(const std::string& path);
    };
    // Each row opens target with the flags its call needs and without truncation, so the file is
    // there for the next row. The fstat row just opens the file, because openRegular makes that
    // call while opening.
    const Case cases[] = {
        {Call::open, EACCES, "Permission denied",
         [](const std::string& path) { openRegular(path, O_RDONLY); }},
        {Call::write, ENOSPC, "No space left on device",
         [](const std::string& path) { openRegular(path, O_WRONLY).write("more"); }},
        {Call::pwrite, EIO, "Input/output error",
         [](const std::string& path) { openRegular(path, O_RDWR).writeAt("more", 0); }},
        {Call::read, EIO, "Input/output error",
         [](const std::string& path) { readWholeFile(path, whole); }},
        {Call::ftruncate, EFBIG, "File too large",
         [](const std::string& path) { openRegular(path, O_RDWR).cutAt(1); }},
        {Call::fstat, EIO, "Input/output error",
         [](const std::string& path) { openRegular(path, O_RDONLY); }},
        {Call::close, ENOSPC, "No space left on device",
         [](const std::string& path) { openRegular(path, O_RDONLY).close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const FailingCalls failing(c.call, c.error);
        try {
            c.use(at("target"));
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), at("target") + ": " + c.reason);
            EXPECT_EQ(error.error(), c.error);
        }
    }
}

std::vector<std::pair<std::string, bool>> lines(LineReader& reader) {
    std::vector<std::pair<std::string, bool>> found;
    while (const auto line = reader.next()) {
        found.emplace_back(line->text, line->ended);
    }
    return found;
}

TEST(LineReader, GivesEachLineWithoutItsEndAndTellsACutLastLine) {
    using Lines = std::vector<std::pair<std::string, bool>>;
    // The limit is 5 characters: 12345 fits, while 123456 comes as a line without an end, and the
    // reader gives nothing after it. A carriage return stays in the text. An empty text has no
    // lines, while two line ends make two empty ones.
    const std::pair<std::string, Lines> cases[] = {
        {"", {}},
        {"one\ntwo\n", {{"one", true}, {"two", true}}},
        {"one\ntwo", {{"one", true}, {"two", false}}},
        {"\n\n", {{"", true}, {"", true}}},
        {"cr\r\n", {{"cr\r", true}}},
        {"12345\n123456\nnever", {{"12345", true}, {"123456", false}}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        LineReader reader(text, 5);
        EXPECT_EQ(lines(reader), expected);
    }
}

TEST_F(RegularFile, LinesAcrossTheReadsOfALargeFileComeWhole) {
    std::string text;
    // The rows come to 288,890 bytes. Read in blocks, such a file has rows split between two
    // blocks, which the reader has to join.
    for (int i = 0; i < 30'000; ++i) {
        text += std::to_string(i) + ",row\n";
    }
    text += "cut";
    openRegular(at("rows"), create).write(text);
    const File file = openRegular(at("rows"), O_RDONLY);
    LineReader reader(file);
    const auto found = lines(reader);
    ASSERT_EQ(found.size(), 30'001u);
    for (int i = 0; i < 30'000; ++i) {
        ASSERT_EQ(found[static_cast<std::size_t>(i)].first, std::to_string(i) + ",row");
    }
    EXPECT_EQ(found.back(), (std::pair<std::string, bool>{"cut", false}));
}

TEST_F(RegularFile, ADirectoryListsItsNamesAndAnythingElseIsNamedInTheError) {
    std::vector<std::string> listed = namesIn(dir.string());
    // A directory gives its names in no set order.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"dangling", "fifo", "link", "target"}));
    for (const char* name : {"target", "missing"}) {
        try {
            namesIn(at(name));
            ADD_FAILURE() << name << " was listed";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), at(name));
        }
    }
}

}  // namespace
}  // namespace selva
