#pragma once

#include <atomic>
#include <span>

namespace selva::termination {

// SIGINT, SIGTERM, SIGHUP and SIGQUIT: the signals that every mode answers by ending in order.
std::span<const int> stopSignals();

// From now on the given signals only set the flag below; one ignored by whoever started us
// (nohup) stays ignored, but for SIGINT and SIGQUIT, which shells ignore in background jobs. The
// loops of every mode check the flag, end, clean up (a terminal restored, files closed with whole
// rows), and then endIfSignalled() ends the process.
void install(std::span<const int> signals);

// SIGXFSZ ignored, so that a write past a file-size limit (ulimit -f) fails with EFBIG and is
// told as any failed write is, naming the file, instead of killing us with the file cut.
void ignoreFileSizeLimit();

// The signal that came, or 0.
int pending();

// Raised with the first signal, for the runs and workers that take a stop flag.
std::atomic<bool>& stopFlag();

// Once everything is cleaned up: when a signal came, dies of it with its default action, so
// that the caller sees what stopped us (a shell says 128 + n); otherwise returns.
void endIfSignalled();

}  // namespace selva::termination
