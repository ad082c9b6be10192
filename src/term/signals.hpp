#pragma once

#include <signal.h>

namespace selva::signals {

// Termination signals only set the flag of termination::pending; a crash restores the terminal
// (the termios saved here, and a reset string to outFd), then dies of the same signal. Before
// curses starts, so that curses leaves SIGINT and SIGTERM to us.
void install(int inFd, int outFd);

// For as long as it lives, the termination signals and SIGWINCH are held back, except during a
// wait given its mask: one that comes between a check for it and the wait still wakes the wait.
class Hold {
  public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    // The mask from before the hold, for ppoll.
    const sigset_t& waitMask() const { return before_; }

  private:
    sigset_t before_;
};

}  // namespace selva::signals
