/*
 * Drives a KeyQueue by hand, pushing presses as a terminal would deliver them and popping keys as
 * a run would read them. Presses go in through push and come out of pop in order, with Key::none
 * marking that nothing can be read now. An armed F1 trap diverts F1 and the letter a from that
 * stream into a pending press, which takeF1 collects and which holds back a later Esc. Each test
 * builds its own queue, so neither keys nor an armed trap carry over.
 */
#include "run_keys/key_queue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace selva {
namespace {

// Empties the queue as far as it can be read: an Esc held behind an untaken F1 stays inside, and a
// second call after takeF1 returns it. Don't call it after endInput, since pop then keeps giving
// Esc and the loop would not end.
std::vector<Key> popAll(KeyQueue& queue) {
    std::vector<Key> keys;
    for (Key key = queue.pop(); key != Key::none; key = queue.pop()) {
        keys.push_back(key);
    }
    return keys;
}

TEST(KeyQueue, KeysComeOutOneAtATimeInTheOrderTyped) {
    KeyQueue queue;
    for (Press press : {Press::other, Press::space, Press::enter, Press::esc}) {
        queue.push(press);
    }
    // The Esc is fourth in line, and escNext reports it only once the three keys before it are
    // popped.
    EXPECT_FALSE(queue.escNext());
    EXPECT_EQ(queue.pop(), Key::other);
    EXPECT_EQ(queue.pop(), Key::other);
    EXPECT_EQ(queue.pop(), Key::other);
    EXPECT_TRUE(queue.escNext());
    EXPECT_EQ(queue.pop(), Key::esc);  // the 4th read
    EXPECT_EQ(queue.pop(), Key::none);
    EXPECT_FALSE(queue.escNext());
}

// A paste of a megabyte during a run: one key a tick would keep Esc waiting for days.
TEST(KeyQueue, TypeAheadBeyondFifteenKeysIsDroppedButAnEscStillComesInTime) {
    KeyQueue queue;
    for (int i = 0; i < 100000; ++i) {
        queue.push(Press::other);
    }
    queue.push(Press::esc);
    const std::vector<Key> keys = popAll(queue);
    // Must stop the test on failure, because back() on an empty vector is undefined.
    ASSERT_EQ(keys.size(), KeyQueue::typeAhead);
    EXPECT_EQ(keys.back(), Key::esc) << "the Esc typed last, after the fourteen kept before it";
    EXPECT_EQ(std::count(keys.begin(), keys.end(), Key::esc), 1);

    // A queue that is all Esc has nothing to give up; one more changes nothing.
    for (std::size_t i = 0; i <= KeyQueue::typeAhead; ++i) {
        queue.push(Press::esc);
    }
    EXPECT_EQ(popAll(queue), std::vector<Key>(KeyQueue::typeAhead, Key::esc));
}

TEST(KeyQueue, ArmedTrapTakesF1AndTheLetterAOutOfTheStream) {
    for (Press press : {Press::f1, Press::letterA}) {
        KeyQueue queue;
        queue.setF1Trap(true);
        queue.push(Press::other);
        queue.push(press);
        queue.push(press);
        queue.push(Press::esc);
        EXPECT_EQ(popAll(queue), (std::vector<Key>{Key::other}));
        EXPECT_TRUE(queue.takeF1());
        EXPECT_FALSE(queue.takeF1()) << "presses before a take count once";
        EXPECT_EQ(popAll(queue), (std::vector<Key>{Key::esc}));
    }
}

// Whatever was typed before the F1 comes out; an Esc after it waits until the F1 is taken, or
// forgotten, and is still seen coming so that the run's wait is cut short.
TEST(KeyQueue, AnEscTypedAfterATrappedF1WaitsUntilTheF1IsTaken) {
    // An empty afterTake also means that no Esc is waiting, so it gives the expected escNext too.
    // Only Esc is held back: in "F1, a key, Esc" the key still comes out before the take.
    struct Case {
        const char* name;
        std::vector<Press> typed;
        std::vector<Key> beforeTake;
        std::vector<Key> afterTake;
    };
    const Case cases[] = {
        {"F1 then Esc", {Press::f1, Press::esc}, {}, {Key::esc}},
        {"Esc then F1", {Press::esc, Press::f1}, {Key::esc}, {}},
        {"a key, F1, Esc", {Press::other, Press::f1, Press::esc}, {Key::other}, {Key::esc}},
        {"F1, a key, Esc", {Press::f1, Press::other, Press::esc}, {Key::other}, {Key::esc}},
        {"F1, Esc, F1 again", {Press::f1, Press::esc, Press::f1}, {}, {Key::esc}},
    };
    for (const Case& c : cases) {
        for (const bool taken : {true, false}) {
            KeyQueue queue;
            queue.setF1Trap(true);
            for (Press press : c.typed) {
                queue.push(press);
            }
            EXPECT_EQ(popAll(queue), c.beforeTake) << c.name;
            EXPECT_EQ(queue.escNext(), !c.afterTake.empty()) << c.name;
            if (taken) {
                EXPECT_TRUE(queue.takeF1()) << c.name;
            } else {
                queue.setF1Trap(false);
            }
            EXPECT_EQ(popAll(queue), c.afterTake) << c.name << (taken ? ", taken" : ", forgotten");
        }
    }
}

TEST(KeyQueue, DisarmedTrapLeavesF1AndTheLetterAAsOrdinaryKeys) {
    KeyQueue queue;
    // Pushed before the trap is armed, so it is already an ordinary key and arming does not reach
    // back for it.
    queue.push(Press::f1);
    queue.setF1Trap(true);
    queue.setF1Trap(false);
    queue.push(Press::letterA);
    EXPECT_FALSE(queue.takeF1());
    EXPECT_EQ(popAll(queue), (std::vector<Key>{Key::other, Key::other}));
}

TEST(KeyQueue, DisarmingForgetsAnUntakenPress) {
    KeyQueue queue;
    queue.setF1Trap(true);
    queue.push(Press::f1);
    queue.setF1Trap(false);
    // Armed again so that a press that outlived the disarming would show up in takeF1.
    queue.setF1Trap(true);
    EXPECT_FALSE(queue.takeF1());
}

TEST(KeyQueue, ResizesAreNotKeys) {
    KeyQueue queue;
    queue.push(Press::resize);
    EXPECT_EQ(queue.pop(), Key::none);
}

TEST(KeyQueue, AfterTheInputEndsEveryReadIsEsc) {
    KeyQueue queue;
    queue.push(Press::other);
    // The key still queued is passed over: the very next pop is Esc.
    queue.endInput();
    EXPECT_TRUE(queue.escNext());
    EXPECT_EQ(queue.pop(), Key::esc);
    EXPECT_EQ(queue.pop(), Key::esc);
}

}  // namespace
}  // namespace selva
