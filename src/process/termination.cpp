#include "process/termination.hpp"

#include <signal.h>

namespace selva::termination {

namespace {

constexpr int stopping[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// A signal handler may touch nothing else: these are the program-wide state of the module.
std::atomic<int> pendingSignal{0};
std::atomic<bool> stopRequested{false};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "set from a signal handler");

extern "C" void onSignal(int signal) {
    int none = 0;
    pendingSignal.compare_exchange_strong(none, signal);
    stopRequested = true;
}

}  // namespace

std::span<const int> stopSignals() {
    return stopping;
}

void install(std::span<const int> signals) {
    for (const int signal : signals) {
        // A shell starts its background jobs with SIGINT and SIGQUIT ignored, where a kill is
        // still meant to stop us; any other signal ignored by whoever started us (nohup)
        // stays ignored.
        struct sigaction inherited {};
        sigaction(signal, nullptr, &inherited);
        if (inherited.sa_handler == SIG_IGN && signal != SIGINT && signal != SIGQUIT) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = onSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

void ignoreFileSizeLimit() {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}

int pending() {
    return pendingSignal.load();
}

std::atomic<bool>& stopFlag() {
    return stopRequested;
}

void endIfSignalled() {
    const int signal = pendingSignal.load();
    if (signal == 0) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

}  // namespace selva::termination
