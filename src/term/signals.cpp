#include "term/signals.hpp"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "process/termination.hpp"

namespace selva::signals {

namespace {

// Mouse reports off, attributes off, cursor on, normal screen.
constexpr char resetString[] = "\033[?1000l\033[?1002l\033[?1006l\033[0m\033[?25h\033[?1049l";

// Every signal whose default action ends the process quietly: on the terminal each ends the
// program in order, as the stop signals do everywhere, so that the terminal is restored.
constexpr int terminating[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1,
                               SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF,
                               SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,    SIGSTKFLT};
// Those that mean the program itself went wrong: the terminal is restored in the handler.
constexpr int crashing[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

termios savedTermios{};
bool haveTermios = false;
int terminalIn = -1;
int terminalOut = -1;

void onCrash(int signal) {
    if (haveTermios) {
        tcsetattr(terminalIn, TCSANOW, &savedTermios);
    }
    if (terminalOut >= 0) {
        const ssize_t ignored = write(terminalOut, resetString, sizeof resetString - 1);
        (void)ignored;
    }
    // SA_RESETHAND has put the default action back.
    raise(signal);
}

void handle(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void install(int inFd, int outFd) {
    terminalIn = inFd;
    terminalOut = outFd;
    haveTermios = tcgetattr(inFd, &savedTermios) == 0;
    termination::install(terminating);
    std::vector<int> realTime;
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        realTime.push_back(signal);
    }
    termination::install(realTime);
    for (const int signal : crashing) {
        handle(signal, onCrash, static_cast<int>(SA_RESETHAND | SA_NODEFER));
    }
}

Hold::Hold() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : terminating) {
        sigaddset(&held, signal);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        sigaddset(&held, signal);
    }
    sigaddset(&held, SIGWINCH);
    sigprocmask(SIG_BLOCK, &held, &before_);
}

Hold::~Hold() {
    sigprocmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace selva::signals
