/*
 * Queues presses as keys in order of arrival, except that F1 and A set a flag instead while the
 * trap is armed. Once ended_ is set, Esc is reported whatever is queued.
 */
#include "term/key_queue.hpp"

namespace selva {

void KeyQueue::push(Press press) {
    switch (press) {
        case Press::f1:
        case Press::letterA:
            if (armed_) {
                // A flag, not a count: several presses before takeF1 are taken as one.
                f1Pending_ = true;
            } else {
                keys_.push_back(Key::other);
            }
            break;
        case Press::esc:
            keys_.push_back(Key::esc);
            break;
        case Press::resize:
        case Press::none:
            break;
        default:
            keys_.push_back(Key::other);
            break;
    }
}

Key KeyQueue::pop() {
    if (ended_) {
        return Key::esc;
    }
    if (keys_.empty()) {
        return Key::none;
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

bool KeyQueue::escNext() const {
    // Tests ended_ first, as pop does, so the two agree.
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
