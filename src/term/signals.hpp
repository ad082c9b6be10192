#pragma once

namespace selva::signals {

// Termination signals only set a flag; a crash restores the terminal (the termios saved here,
// and a reset string to outFd), then dies of the same signal. Before curses starts, so that
// curses leaves SIGINT and SIGTERM to us.
void install(int inFd, int outFd);

// The termination signal that came, or 0.
int pending();

// After the terminal is restored: end the way the pending signal would have ended us.
void reraisePending();

}  // namespace selva::signals
