#pragma once

#include <deque>

#include "run_keys/press.hpp"
#include "sim/console.hpp"

namespace selva {

// The keys of a run in the order typed, with F1 (and its second binding, the letter a) taken out
// while the trap is armed. Once input has ended, every read is Esc, so the run ends. The run
// takes one key a tick, so the queue holds at most typeAhead keys, as a PC's keyboard buffer
// did: what is typed beyond them is dropped. An Esc typed after a trapped F1 waits until the F1
// has been taken, so that the regimen asked for first still starts.
class KeyQueue {
  public:
    static constexpr std::size_t typeAhead = 15;

    void push(Press press);
    // The next key; none while the next is an Esc held behind a trapped F1.
    Key pop();
    // Whether an Esc is next in line, held or not: the run is about to end.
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
    std::size_t keysBeforeF1_ = 0;  // of those queued, how many were typed before the F1
    bool ended_ = false;
};

}  // namespace selva
