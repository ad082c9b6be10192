#include "process/termination.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace selva {
namespace {

// How a forked child ended, and what it wrote on its pipe before.
struct Ending {
    int status = 0;
    std::string said;
};

// Runs child in a fork, with its pipe's write end; parent gets the read end once the child
// said "ready\n", and may act on the child then.
Ending inChild(const std::function<void(int)>& child, const std::function<void(pid_t)>& parent) {
    int ends[2];
    if (pipe(ends) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);  // SIGQUIT would dump one
        child(ends[1]);
        _exit(0);
    }
    close(ends[1]);
    Ending ending;
    char c = 0;
    while (ending.said.find("ready\n") == std::string::npos && read(ends[0], &c, 1) == 1) {
        ending.said += c;
    }
    parent(pid);
    while (read(ends[0], &c, 1) == 1) {
        ending.said += c;
    }
    close(ends[0]);
    waitpid(pid, &ending.status, 0);
    return ending;
}

void say(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

// Installs the handlers, waits for the flag without a race (the signals are let in only inside
// sigsuspend), then cleans up, tells what came, and ends as the program does.
void waitForTheFlag(int fd) {
    termination::install(termination::stopSignals());
    sigset_t blocked;
    sigset_t waiting;
    sigemptyset(&blocked);
    for (const int signal : termination::stopSignals()) {
        sigaddset(&blocked, signal);
    }
    sigprocmask(SIG_BLOCK, &blocked, &waiting);
    say(fd, "ready\n");
    while (!termination::stopFlag()) {
        sigsuspend(&waiting);
    }
    say(fd, "stopped by " + std::to_string(termination::pending()) + "\ncleaned up\n");
    termination::endIfSignalled();
    say(fd, "not ended\n");
}

TEST(Termination, EachStopSignalSetsTheFlagAndTheProcessEndsOfItAfterCleaningUp) {
    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    ASSERT_EQ(termination::stopSignals().size(), std::size(signals));
    for (const int signal : signals) {
        const Ending ending = inChild(waitForTheFlag, [signal](pid_t pid) { kill(pid, signal); });
        EXPECT_EQ(ending.said, "ready\nstopped by " + std::to_string(signal) + "\ncleaned up\n")
            << strsignal(signal);
        EXPECT_TRUE(WIFSIGNALED(ending.status) && WTERMSIG(ending.status) == signal)
            << strsignal(signal) << ": status " << ending.status;
    }
}

TEST(Termination, TheFirstSignalIsTheOneTheProcessEndsOf) {
    const Ending ending = inChild(
        [](int fd) {
            termination::install(termination::stopSignals());
            say(fd, "ready\n");
            raise(SIGTERM);  // delivered before raise returns
            raise(SIGHUP);
            say(fd, "stopped by " + std::to_string(termination::pending()) + "\n");
            termination::endIfSignalled();
        },
        [](pid_t) {});
    EXPECT_EQ(ending.said, "ready\nstopped by " + std::to_string(SIGTERM) + "\n");
    EXPECT_TRUE(WIFSIGNALED(ending.status) && WTERMSIG(ending.status) == SIGTERM) << ending.status;
}

// nohup leaves SIGHUP ignored, and so it stays; a shell's background job has SIGINT and SIGQUIT
// ignored, where a kill still means stop.
TEST(Termination, ASignalIgnoredBeforeStaysIgnoredButForInterruptAndQuit) {
    struct Case {
        int signal;
        bool taken;
    };
    const Case cases[] = {
        {SIGINT, true},
        {SIGTERM, false},
        {SIGHUP, false},
        {SIGQUIT, true},
    };
    for (const Case& c : cases) {
        const Ending ending = inChild(
            [&c](int fd) {
                ::signal(c.signal, SIG_IGN);
                termination::install(termination::stopSignals());
                say(fd, "ready\n");
                raise(c.signal);  // delivered before raise returns
                say(fd, termination::stopFlag() ? "taken\n" : "ignored\n");
            },
            [](pid_t) {});
        EXPECT_EQ(ending.said, std::string("ready\n") + (c.taken ? "taken\n" : "ignored\n"))
            << strsignal(c.signal);
        EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 0)
            << strsignal(c.signal) << ": status " << ending.status;
    }
}

}  // namespace
}  // namespace selva
