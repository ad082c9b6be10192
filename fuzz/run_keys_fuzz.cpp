// The run's key decoder with its pace and key queue, as the run's console drains them once a
// tick: a stream of curses reads with gaps between the ticks and the F1 trap armed and disarmed.
#include <curses.h>

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.hpp"
#include "key_reads.hpp"
#include "run_keys/key_queue.hpp"
#include "run_keys/run_pace.hpp"
#include "term/key_decoder.hpp"

namespace selva::fuzz {
namespace {

// False for an empty read, and for a typed character whose code happens to equal the key code.
bool isFunction(const std::optional<RawKey>& key, std::uint32_t code) {
    return key && key->function && key->code == code;
}

// The tick's Esc check: what escNext promises, pop keeps, once the trapped F1 that an Esc typed
// after it waits for is taken.
void tick(KeyQueue& queue) {
    KeyQueue copy = queue;
    const bool escNext = queue.escNext();
    Key next = copy.pop();
    if (escNext && next != Key::esc) {
        check(next == Key::none, "a held Esc holds back the keys behind it");
        check(copy.takeF1(), "an Esc is held only behind a trapped F1");
        next = copy.pop();
    }
    check(escNext == (next == Key::esc), "escNext says what pop gives");
    const Key key = queue.pop();
    check(key == Key::none || key == Key::esc || key == Key::other, "a key of the run");
    queue.takeF1();
    check(!queue.takeF1(), "taking F1 clears it");
}

}  // namespace
}  // namespace selva::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace selva;
    using namespace selva::fuzz;
    RawKeyStream stream(data, size);
    KeyReads reads(stream);
    int characters = 0;  // characters read so far
    const KeyDecoder::Read read = [&reads, &characters] {
        const std::optional<RawKey> key = reads.read();
        // Only typed characters count; key codes and empty reads leave the number as it is.
        characters += key && !key->function ? 1 : 0;
        return key;
    };
    KeyDecoder decoder;
    KeyQueue queue;
    RunPace pace;
    bool armed = false;
    int presses = 0;
    double now = 0;
    // last is set before the reads are drained, so one more tick follows the one that uses up the
    // input, and an empty input still gets one tick.
    for (bool last = false; !last;) {
        last = stream.atEnd();
        // now is in seconds. All the reads of one tick share this time, so only the step between
        // ticks lets time pass for the decoder.
        const auto readAt = KeyDecoder::Clock::time_point{} +
                            std::chrono::duration_cast<KeyDecoder::Clock::duration>(
                                std::chrono::duration<double>(now));
        for (;;) {
            // A higher count after the call shows that the decoder read at least one character
            // during it.
            const int charactersBefore = characters;
            const std::optional<Press> press = decoder.next(read, readAt);
            if (!press) {
                break;
            }
            ++presses;
            check(presses <= reads.keys(), "no press without a key read for it");
            if (*press == Press::resize) {
                check(isFunction(reads.last(), KEY_RESIZE), "a resize from KEY_RESIZE");
            } else if (*press == Press::none) {
                check(isFunction(reads.last(), KEY_MOUSE) || characters > charactersBefore,
                      "nothing only for a mouse report or the rest of a control sequence");
            } else if (*press == Press::f1) {
                check(isFunction(reads.last(), KEY_F(1)), "F1 from KEY_F(1)");
            }
            // A press that the pace takes for itself never reaches the queue.
            if (!pace.take(*press, now)) {
                queue.push(*press);
            }
            check(pace.prompt().size() <= 28, "the pace fits the prompt");
        }
        check(!reads.last(), "the decoder stops only when a read comes up empty");
        // The trap changes before the tick's checks, so they already run with the new state.
        if (reads.stoppedAtTrap()) {
            armed = !armed;
            queue.setF1Trap(armed);
        }
        tick(queue);
        now += 0.2;
    }
    // This must hold whatever keys the ticks above left in the queue.
    queue.endInput();
    check(queue.escNext() && queue.pop() == Key::esc, "after a hangup every read is Esc");
    return 0;
}
