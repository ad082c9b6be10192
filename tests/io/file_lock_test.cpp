/*
 * Checks how FileLock lets holders in, refuses them and names the one in the way. An exclusive
 * holder writes its process id into the lock file, and a refused one reads it there for LockHeld;
 * shared holders leave no id to name. The lock lasts as long as the object, so the tests use
 * scopes, an optional and a thread to decide when it goes. FailingCalls makes flock fail on demand
 * for the error cases.
 */
#include "io/file_lock.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "io/file_error.hpp"
#include "support/failing_calls.hpp"
#include "support/temp_directory.hpp"

namespace selva {
namespace {

using Kind = FileLock::Kind;
using selva::testing::FailingCalls;

// A second open of the file is a second holder to flock, even in one process.
TEST(FileLock, AnExclusiveHolderKeepsEveryOtherOutAndIsNamed) {
    const selva::testing::TempDirectory scratch("selva-lock");
    const FileLock held("x.lock", Kind::exclusive);
    EXPECT_TRUE(held.held());
    // Either kind is refused beside an exclusive holder. The id is this process's own, as both
    // locks are taken here.
    for (const Kind kind : {Kind::exclusive, Kind::shared}) {
        try {
            FileLock second("x.lock", kind);
            ADD_FAILURE() << "a second holder was let in";
        } catch (const LockHeld& refused) {
            EXPECT_EQ(refused.holder(), getpid());
            EXPECT_EQ(std::string(refused.what()),
                      "x.lock: locked by process " + std::to_string(getpid()));
        }
    }
    EXPECT_EQ(exclusiveHolder("x.lock"), getpid());
}

TEST(FileLock, SharedHoldersGoTogetherAndKeepAnExclusiveOneOut) {
    const selva::testing::TempDirectory scratch("selva-lock");
    // A stale id from an earlier holder must not be named for the shared ones.
    std::ofstream("x.lock") << "12345\n";
    const FileLock first("x.lock", Kind::shared);
    const FileLock second("x.lock", Kind::shared);
    EXPECT_TRUE(first.held() && second.held());
    try {
        FileLock exclusive("x.lock", Kind::exclusive);
        ADD_FAILURE() << "an exclusive holder was let in beside shared ones";
    } catch (const LockHeld& refused) {
        // 0 stands for a holder that cannot be named; the 12345 in the file must not come back.
        EXPECT_EQ(refused.holder(), 0);
    }
    EXPECT_EQ(exclusiveHolder("x.lock"), 0);
}

TEST(FileLock, GoesWithItsOwnerAndTheNextOneWritesItsId) {
    const selva::testing::TempDirectory scratch("selva-lock");
    // Longer than a process id is likely to be, so an id written over it without cutting the file
    // would leave old digits behind, which the comparison of the whole text would catch.
    std::ofstream("x.lock") << "123456789\n";
    { const FileLock first("x.lock", Kind::exclusive); }
    const FileLock next("x.lock", Kind::exclusive);
    std::ifstream in("x.lock");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, std::to_string(getpid()) + "\n");
    // A file that does not exist has no holder, and asking is not an error.
    EXPECT_EQ(exclusiveHolder("missing.lock"), 0);
}

TEST(FileLock, APatientOneWaitsForTheHolderToGoAndNoLonger) {
    using namespace std::chrono_literals;
    const selva::testing::TempDirectory scratch("selva-lock");
    // An optional, so that the thread can end the lock at a chosen moment with reset.
    std::optional<FileLock> first(std::in_place, "x.lock", Kind::exclusive);
    // The holder stays for the whole 30 ms, so patience has to run out in a refusal.
    EXPECT_THROW(FileLock("x.lock", Kind::exclusive, 30ms), LockHeld);
    std::thread release([&] {
        std::this_thread::sleep_for(50ms);
        first.reset();
    });
    // 10 s is only an upper bound: the lock should come free after about 50 ms. Nothing else
    // touches the optional until join.
    EXPECT_TRUE(FileLock("x.lock", Kind::exclusive, 10s).held());
    release.join();
}

TEST(FileLock, AFileSystemWithoutLocksGoesOnUnheldAndOtherErrorsNameTheFile) {
    const selva::testing::TempDirectory scratch("selva-lock");
    // These two errors mean that locking is not available here, so the constructor succeeds and
    // held() tells the caller that there is no lock.
    for (const int error : {ENOLCK, EOPNOTSUPP}) {
        const FailingCalls calls(FailingCalls::Call::flock, error);
        EXPECT_FALSE(FileLock("x.lock", Kind::exclusive).held()) << error;
    }
    // An interrupted flock is tried again, not reported, so the lock ends up held.
    const FailingCalls interrupted(FailingCalls::Call::flock, EINTR, 1, true);
    EXPECT_TRUE(FileLock("x.lock", Kind::exclusive).held());
    const FailingCalls calls(FailingCalls::Call::flock, EBADF);
    EXPECT_THROW(FileLock("x.lock", Kind::exclusive), FileError);
    // The link points at nothing, so opening through it with create would make "elsewhere"; the
    // last check shows that no such file came to be.
    std::filesystem::create_symlink("elsewhere", "link.lock");
    EXPECT_THROW(FileLock("link.lock", Kind::exclusive), FileError);
    EXPECT_FALSE(std::filesystem::exists("elsewhere"));
}

}  // namespace
}  // namespace selva
