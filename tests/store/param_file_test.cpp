/*
 * Builds param.dat byte by byte in a scratch directory, has the store code load and save it, and
 * compares the bytes or the values with what the layout demands. The file is 17 records of 24
 * bytes, 408 in all, and whatever follows them is kept. A test opens a ParameterFile, loads from
 * it, may change the parameters, and saves through the same object, which carries the unused field
 * from the load to the save. The last tests make system calls fail, or kill a child process during
 * a save, to see what state the file is left in.
 */
#include "store/param_file.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "io/file_error.hpp"
#include "store/run_parameters.hpp"
#include "support/failing_calls.hpp"
#include "support/scratch_directory.hpp"

namespace selva {
namespace {

namespace fs = std::filesystem;

// A record as the file holds it, built by hand so that the layout itself is checked.
std::string record(int first, int second, std::string_view name) {
    std::string bytes;
    for (int value : {first, second}) {
        // The cast keeps the low 16 bits, so a negative value comes out in two's complement. The
        // low byte goes first: 1340 is 0x053C and is written as 3C 05.
        const auto bits = static_cast<std::uint16_t>(value);
        bytes += static_cast<char>(bits & 0xFF);
        bytes += static_cast<char>(bits >> 8);
    }
    std::string padded(name);
    // Pads with spaces to 20 and would cut a longer name, so a record is 2 + 2 + 20 = 24 bytes.
    padded.resize(20, ' ');
    return bytes + padded;
}

// The file that a start without param.dat writes at Exit; motilitySecond is what the
// unused second field of records 1 to 3 carries.
std::string defaultFile(int motilitySecond) {
    // Records 9 to 17 all carry this name: those from 10 on hold plain numbers and repeat the name
    // of record 9.
    const std::string_view last = "Quickfader";
    return record(1, motilitySecond, "Speedy") + record(4, motilitySecond, "Rambler") +
           record(100, motilitySecond, "Snail") + record(600, 800, "Slow") +
           record(200, 300, "Normal") + record(60, 100, "Prolific") +
           record(700, 1000, "Longevity") + record(400, 600, "Three score and ten") +
           record(100, 250, last) + record(1340, 2220, last) + record(10000, 2220, last) +
           record(9000, 20000, last) + record(300, 500, last) + record(700, 4, last) +
           record(20, 40, last) + record(60, 20, last) + record(2, 100, last);
}

struct ParamFile : ::testing::Test {
    // Comes first because members are initialised in order of declaration, and dir and path are
    // made from it.
    testing::ScratchDirectory scratch{"selva-param"};
    fs::path dir = scratch.path();
    fs::path path = dir / "param.dat";

    std::string contents() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }

    // One start of the program that changes nothing: open, load, save.
    void startAndExit() const {
        // New objects on each call, so two starts share nothing but the file.
        Parameters p;
        Colony colony = makeColony();
        ParameterFile file;
        openParameterFile(file, path.string());
        loadParameters(file, p, colony);
        saveParameters(file, p, colony);
    }
};

TEST_F(ParamFile, StartsWithoutAFileAndWritesTheDefaults) {
    startAndExit();
    EXPECT_EQ(contents().size(), 408u);
    EXPECT_EQ(contents(), defaultFile(0));
}

TEST_F(ParamFile, AZeroLengthFileIsLikeAMissingOne) {
    // A first start is in the same state after its open, which already creates an empty file.
    write("");
    startAndExit();
    EXPECT_EQ(contents(), defaultFile(0));
}

TEST_F(ParamFile, TheUnusedMotilityFieldCarriesRecord17AfterASecondStart) {
    startAndExit();
    // The first save wrote 0 there. This load ends on record 17, whose second number is 100, and
    // the save puts that 100 in records 1 to 3; a third start finds and writes the same.
    startAndExit();
    EXPECT_EQ(contents(), defaultFile(100));
    startAndExit();
    EXPECT_EQ(contents(), defaultFile(100));
}

TEST_F(ParamFile, LoadsEveryValueAndTheSeedIntoBothSlots) {
    std::string bytes = defaultFile(55);
    // Record n begins at (n - 1) * 24, so these are records 10, 17 and 5: the seed, the odds and
    // the second breeder variant.
    bytes.replace(9 * 24, 24, record(4980, 3331, "ignored name"));
    bytes.replace(16 * 24, 24, record(7, 9, ""));
    bytes.replace(4 * 24, 24, record(201, 299, "A twenty-char name!!"));
    write(bytes);

    Parameters p;
    // Unlike the 55 in the file, so that reading the field would show.
    p.motilityPool[0].high = 12;
    Colony colony = makeColony();
    ParameterFile file;
    openParameterFile(file, path.string());
    loadParameters(file, p, colony);

    EXPECT_EQ(p.motilityPool[0].low, 1);
    EXPECT_EQ(p.motilityPool[0].high, 12) << "the unused field is not read";
    // A name of 20 characters leaves no room for a terminator, so the length is given.
    EXPECT_EQ(std::string(p.breederPool[1].name.data(), 20), "A twenty-char name!!");
    EXPECT_EQ(p.breederPool[1].low, 201);
    EXPECT_EQ(p.breederPool[1].high, 299);
    EXPECT_EQ(std::string(p.lifespanPool[1].name.data(), 20), "Three score and ten ");
    for (int slot : {1, seedSlot}) {
        EXPECT_EQ(colony[slot].position, 4980);
        EXPECT_EQ(colony[slot].genome, 3331);
    }
    EXPECT_EQ(p.peakLevel, 10000);
    EXPECT_EQ(p.killLevelResistant, 20000);
    EXPECT_EQ(p.doseCount, 4);
    EXPECT_EQ(p.conjugationTicks, 20);
    EXPECT_EQ(p.conjugationOdds, 7);
    EXPECT_EQ(p.mutationOdds, 9);
}

TEST_F(ParamFile, AShortFileReadsItsMissingBytesAsZero) {
    // 100 bytes are four whole records, 96 bytes, and the two numbers of record 5 without its
    // name.
    write(defaultFile(0).substr(0, 100));
    Parameters p;
    Colony colony = makeColony();
    ParameterFile file;
    openParameterFile(file, path.string());
    loadParameters(file, p, colony);
    EXPECT_EQ(p.breederPool[0].high, 800);
    EXPECT_EQ(p.breederPool[1].low, 200);
    EXPECT_EQ(p.breederPool[1].high, 300);
    EXPECT_EQ(p.breederPool[1].name, VariantName{}) << "the record is cut after its numbers";
    EXPECT_EQ(p.breederPool[2].low, 0);
    EXPECT_EQ(colony[1].position, 0);
    EXPECT_EQ(p.mutationOdds, 0);
}

// A sweep reads its base file once and loads the bytes it copies into its directory.
TEST_F(ParamFile, BytesAlreadyReadLoadAsTheFileDoes) {
    std::string edited = defaultFile(55);
    edited.replace(9 * 24, 24, record(4980, 3331, "x"));
    // The two cuts fall at different places: one after a record's numbers, the other 3 characters
    // into a name, as 7 bytes of record 10 are 4 of numbers and 3 of the name.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"defaults", defaultFile(0)},
        {"edited", edited},
        {"cut in record 5", defaultFile(0).substr(0, 100)},
        {"cut in a name", defaultFile(0).substr(0, 9 * 24 + 7)},
        {"with a tail", defaultFile(100) + std::string(30, 'x')},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        write(bytes);
        Parameters fromFile;
        Colony fileColony = makeColony();
        ParameterFile file;
        openParameterFileForReading(file, path.string());
        loadParameters(file, fromFile, fileColony);
        Parameters fromBytes;
        Colony bytesColony = makeColony();
        loadParameters(bytes, fromBytes, bytesColony);
        EXPECT_EQ(fromBytes, fromFile);
        for (int slot : {1, seedSlot}) {
            EXPECT_EQ(bytesColony[slot].position, fileColony[slot].position) << slot;
            EXPECT_EQ(bytesColony[slot].genome, fileColony[slot].genome) << slot;
        }
    }
}

// A sweep copies its base file whole: up to a limit far beyond the records, tail and all.
TEST_F(ParamFile, BytesAreReadWholeUpToALimit) {
    const std::string tailed = defaultFile(100) + std::string(30, 'x');
    write(tailed);
    EXPECT_EQ(readParameterBytes(path.string()), tailed);
    write(defaultFile(0) + std::string(paramFileLimit, 'x'));
    try {
        static_cast<void>(readParameterBytes(path.string()));
        ADD_FAILURE() << "a huge file read";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), path.string() + ": File too large");
    }
}

TEST_F(ParamFile, SavingLeavesWhatFollowsRecord17) {
    // Over 300,000 bytes of counting numbers with zero bytes between: a lost, doubled or shifted
    // block would show, and so would a tail treated as a C string.
    std::string large;
    for (int i = 0; large.size() < 300'000; ++i) {
        large += std::to_string(i) + '\0';
    }
    for (const std::string& tail : {std::string(92, 'x'), large}) {
        SCOPED_TRACE(tail.size());
        // Starts with 100 in the unused field, the value a save writes, so the first 408 bytes
        // come back unchanged.
        write(defaultFile(100) + tail);
        startAndExit();
        EXPECT_EQ(contents(), defaultFile(100) + tail);
    }
}

TEST_F(ParamFile, TheBytesAskedForBeforeASaveAreTheSavesAndChangeNothing) {
    const std::string tail = std::string(70'000, 'y') + "end";
    for (const std::string& before : {std::string(), defaultFile(55) + tail}) {
        SCOPED_TRACE(before.size());
        write(before);
        Parameters p;
        Colony colony = makeColony();
        ParameterFile file;
        openParameterFile(file, path.string());
        loadParameters(file, p, colony);
        p.doseCount = 9;
        const std::string asked = parameterBytes(file, p, colony);
        EXPECT_EQ(contents(), before);
        // Asked twice, the carried field is still the one the save will write.
        EXPECT_EQ(parameterBytes(file, p, colony), asked);
        saveParameters(file, p, colony);
        EXPECT_EQ(contents(), asked);
    }
    // A file not open yet has only the records.
    Parameters p;
    Colony colony = makeColony();
    applyDefaults(p, colony);
    // A ParameterFile that has loaded nothing has 0 to carry and no tail to add.
    EXPECT_EQ(parameterBytes(ParameterFile{}, p, colony), defaultFile(0));
}

TEST_F(ParamFile, AnInterruptedReadOrWriteIsFinished) {
    write(defaultFile(100));
    using Call = testing::FailingCalls::Call;
    const std::pair<Call, int> cases[] = {
        {Call::pread, 19},  // 17 records, the end after them, and the one interrupted
        {Call::write, 2},   // the whole file at once
    };
    for (const auto& [call, uses] : cases) {
        const testing::FailingCalls interrupted(call, EINTR, 1, true);
        startAndExit();
        // Counts the failed call too: a write interrupted once and tried again makes two.
        EXPECT_EQ(interrupted.uses(), uses);
    }
    EXPECT_EQ(contents(), defaultFile(100));
}

TEST_F(ParamFile, FailuresNameTheFileAndTheReason) {
    ParameterFile missingDir;
    try {
        openParameterFile(missingDir, (dir / "no-such-dir" / "param.dat").string());
        ADD_FAILURE() << "opened";
    } catch (const FileError& error) {
        EXPECT_EQ(error.error(), ENOENT);
        EXPECT_NE(std::string(error.what()).find("no-such-dir/param.dat: No such file"),
                  std::string::npos);
    }

    Parameters p;
    Colony colony = makeColony();
    ParameterFile full;
    // The open creates the file, empty, so there is a file that the failed save must leave alone.
    openParameterFile(full, (dir / "full.dat").string());
    {
        const testing::FailingCalls noSpace(testing::FailingCalls::Call::write, ENOSPC);
        try {
            saveParameters(full, p, colony);
            ADD_FAILURE() << "saved";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      (dir / "full.dat").string() + ": No space left on device");
        }
    }
    // The one entry is full.dat; anything a save wrote next to it must be gone after the failure.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1) << "nothing is left beside it";
    EXPECT_EQ(fs::file_size(dir / "full.dat"), 0u) << "the file as it was";

    ParameterFile readOnly;
    EXPECT_THROW(openParameterFileForReading(readOnly, path.string()), FileError)
        << "reading never creates the file";
    EXPECT_FALSE(fs::exists(path));
}

// The system's calls, but the process is killed at the nth one that changes a file, as a
// kill -9 may stop it anywhere in a save.
class KilledAtCall : public SystemCalls {
  public:
    explicit KilledAtCall(int nth) : left_(nth) {}
    ssize_t write(int fd, const void* buffer, std::size_t size) override {
        // Counted before the real call, so the nth one is never carried out.
        step();
        return SystemCalls::write(fd, buffer, size);
    }
    ssize_t pwrite(int fd, const void* buffer, std::size_t size, off_t offset) override {
        step();
        return SystemCalls::pwrite(fd, buffer, size, offset);
    }
    int fsync(int fd) override {
        step();
        return SystemCalls::fsync(fd);
    }
    int rename(const char* from, const char* to) override {
        step();
        return SystemCalls::rename(from, to);
    }

  private:
    void step() {
        if (--left_ == 0) {
            // SIGKILL cannot be caught, so no destructor or handler gets to tidy up.
            std::raise(SIGKILL);
        }
    }

    int left_;
    // Declared after left_, so the count is set before any call can come here.
    SystemCallsOverride override_{*this};
};

// Runs save in a child process killed at its nth call; false when the save was done first.
bool killedWhileSaving(int nth, const std::function<void()>& save) {
    // The child has its own copy of memory but the same file system, so the parent can inspect the
    // file after the kill.
    const pid_t child = fork();
    if (child == 0) {
        const KilledAtCall killed(nth);
        try {
            save();
        } catch (...) {
            // An exception let out of here would have the child go on with the remaining tests.
            // _exit also skips the exit handlers and buffered output copied from the parent.
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 0) << "the save failed";
    return WIFSIGNALED(status);
}

TEST_F(ParamFile, AKillDuringASaveLeavesTheOldFileOrTheNewOneAndNothingBeside) {
    // The first record and the last change, so that a part-written file shows.
    const std::string old = defaultFile(100) + std::string(92, 'x');
    const std::pair<const char*, std::function<void()>> saves[] = {
        {"Exit",
         [&] {
             Parameters p;
             Colony colony = makeColony();
             ParameterFile file;
             openParameterFile(file, path.string());
             loadParameters(file, p, colony);
             p.motilityPool[0].low = 2;
             p.mutationOdds = 50;
             saveParameters(file, p, colony);
         }},
        {"params set",
         [&] {
             (void)editParameterFile(path.string(),
                                     {{"motilityPool.1.low", "2"}, {"mutationOdds", "50"}});
         }},
    };
    for (const auto& [name, save] : saves) {
        SCOPED_TRACE(name);
        std::vector<std::string> found;
        // No end is set, as the number of calls a save makes is not known here: nth grows until a
        // save finishes before its nth call, and that pass gives the finished file.
        for (int nth = 1;; ++nth) {
            // Each pass starts from the old file; whatever a killed save left beside it stays for
            // the next.
            write(old);
            const bool killed = killedWhileSaving(nth, save);
            found.push_back(contents());
            if (!killed) {
                break;
            }
        }
        const std::string saved = found.back();
        // If both were the same, the check of every pass below would prove nothing.
        EXPECT_NE(saved, old);
        EXPECT_EQ(saved.substr(408), old.substr(408)) << "what follows record 17 stays";
        for (std::size_t k = 0; k < found.size(); ++k) {
            EXPECT_TRUE(found[k] == old || found[k] == saved) << "killed at call " << k + 1;
        }
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string>{"param.dat"})
            << "the last save clears what the killed ones left";
    }
}

}  // namespace
}  // namespace selva
