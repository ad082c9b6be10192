#pragma once

#include <deque>

#include "run_keys/press.hpp"
#include "sim/console.hpp"

namespace selva {

// The keys of a run in the order typed, with F1 (and its second binding, the letter a) taken out
// while the trap is armed. Once input has ended, every read is Esc, so the run ends. The run
// takes one key a tick, so the queue holds at most typeAhead keys, as a PC's keyboard buffer
// did: what is typed beyond them is dropped.
class KeyQueue {
  public:
    static constexpr std::size_t typeAhead = 15;

    void push(Press press);
    Key pop();
    bool escNext() const;

    void setF1Trap(bool armed);
    // Presses while armed collapse into one; taking it clears it.
    bool takeF1();

    // After a hangup or a termination signal.
    void endInput() { ended_ = true; }
    bool ended() const { return ended_; }

  private:
    void add(Key key);

    std::deque<Key> keys_;
    bool armed_ = false;
    bool f1Pending_ = false;
    bool ended_ = false;
};

}  // namespace selva
