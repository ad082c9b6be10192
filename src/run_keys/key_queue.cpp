/*
 * Queues presses as keys, but keeps a trapped F1 apart as a flag with the number of keys typed
 * before it, which pop counts down to know when an Esc must wait for takeF1.
 */
#include "run_keys/key_queue.hpp"

#include <algorithm>

namespace selva {

void KeyQueue::push(Press press) {
    switch (press) {
        case Press::f1:
        case Press::letterA:
            if (armed_) {
                // Only the first of several F1 presses sets the mark, so an Esc typed between two
                // of them still waits.
                if (!f1Pending_) {
                    keysBeforeF1_ = keys_.size();
                }
                f1Pending_ = true;
            } else {
                add(Key::other);
            }
            break;
        case Press::esc:
            add(Key::esc);
            break;
        case Press::resize:
        case Press::none:
            break;
        default:
            add(Key::other);
            break;
    }
}

void KeyQueue::add(Key key) {
    if (keys_.size() < typeAhead) {
        keys_.push_back(key);
        return;
    }
    // Full: what is typed now is dropped, but an Esc takes the place of the last other key,
    // so that it still ends the run within typeAhead ticks.
    if (key == Key::esc) {
        // The search runs from the back, so the latest other key gives way; if there is none, the
        // queue holds nothing but Esc already.
        const auto last = std::find(keys_.rbegin(), keys_.rend(), Key::other);
        if (last != keys_.rend()) {
            *last = Key::esc;
        }
    }
}

Key KeyQueue::pop() {
    if (ended_) {
        return Key::esc;
    }
    if (keys_.empty()) {
        return Key::none;
    }
    // Only an Esc waits here; other keys typed after the F1 are still handed out.
    if (f1Pending_ && keysBeforeF1_ == 0 && keys_.front() == Key::esc) {
        return Key::none;
    }
    if (keysBeforeF1_ > 0) {
        --keysBeforeF1_;
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

bool KeyQueue::escNext() const {
    return ended_ || (!keys_.empty() && keys_.front() == Key::esc);
}

void KeyQueue::setF1Trap(bool armed) {
    armed_ = armed;
    if (!armed) {
        f1Pending_ = false;
    }
}

bool KeyQueue::takeF1() {
    const bool pending = f1Pending_;
    f1Pending_ = false;
    return pending;
}

}  // namespace selva
