// The forms' key decoder and the mouse's mapping to the forms' screen: a stream of curses reads,
// decoded with and without an Alt+Down key code, into keys, clicks and resizes that must make
// sense to the forms.
#include <curses.h>

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.hpp"
#include "key_reads.hpp"
#include "term/forms_key_decoder.hpp"
#include "term/mouse_click.hpp"

namespace selva::fuzz {
namespace {

using Code = KeyPress::Code;

// Fixed, while the terminal's own size comes from the fuzzed stream, so clicks are mapped between
// differing sizes.
constexpr TerminalSize formsSize{80, 25};

// Each kind of key limits what its character may hold. A plain character may be anything, and a
// named key must leave the field at zero.
void checkKey(const KeyPress& key) {
    switch (key.code) {
        case Code::character:
            break;
        case Code::ctrl:
            check(key.ch >= 'A' && key.ch <= 'Z', "Ctrl with a letter");
            break;
        case Code::alt:
            check((key.ch >= 'A' && key.ch <= 'Z') || (key.ch >= '0' && key.ch <= '9'),
                  "Alt with a capital letter or a digit");
            break;
        case Code::function:
            check(key.ch >= 1 && key.ch <= 12, "F1 to F12");
            break;
        default:
            check(key.ch == 0, "no character with a named key");
            break;
    }
}

// Compares an input with the last raw key read, so it must run straight after the decoder returns,
// before another read replaces that key.
void checkInput(const FormsInput& input, const KeyReads& reads, TerminalSize have) {
    const std::optional<RawKey>& last = reads.last();
    switch (input.kind) {
        case FormsInput::Kind::key:
            checkKey(input.key);
            break;
        case FormsInput::Kind::resize:
            check(last && last->function && last->code == KEY_RESIZE, "a resize from KEY_RESIZE");
            break;
        case FormsInput::Kind::mouse: {
            check(last && last->function && last->code == KEY_MOUSE && last->mouse == input.mouse,
                  "a mouse report as curses gave it");
            // A report that maps to no click is acceptable and leaves nothing to check. Rows and
            // columns count from zero, so a value equal to the size is already outside.
            if (const std::optional<MouseClick> click = clickOn(formsSize, have, input.mouse)) {
                check(click->row >= 0 && click->row < formsSize.rows && click->column >= 0 &&
                          click->column < formsSize.columns,
                      "a click inside the forms' screen");
                check(click->released == input.mouse.released, "a release stays a release");
            }
            break;
        }
        case FormsInput::Kind::ignored:
        case FormsInput::Kind::undecoded:
            break;
    }
}

// Plays the whole input through one decoder. Each outer pass moves the clock on and then drains
// the decoder until it has no more input to give; an empty read, from a gap or a trap step, is
// what ends a drain.
void decode(const std::uint8_t* data, std::size_t size, std::optional<std::uint32_t> altDown) {
    RawKeyStream stream(data, size);
    KeyReads reads(stream);
    const FormsKeyDecoder::Read read = [&reads] { return reads.read(); };
    FormsKeyDecoder decoder(altDown);
    // Every other gap is a pause within one burst of the terminal's output, the rest a keystroke.
    constexpr FormsKeyDecoder::Clock::duration withinBurst = EscapeSequence::gap / 4;
    constexpr FormsKeyDecoder::Clock::duration keystroke = std::chrono::seconds(1);
    FormsKeyDecoder::Clock::time_point now{};
    bool withinBurstNext = true;
    int inputs = 0;
    for (bool last = false; !last;) {
        // Taken before the drain, so the decoder gets one more pass, at a later time, after the
        // stream has run out. An empty input still gets one pass.
        last = stream.atEnd();
        now += withinBurstNext ? withinBurst : keystroke;
        withinBurstNext = !withinBurstNext;
        while (const std::optional<FormsInput> input = decoder.next(read, now)) {
            ++inputs;
            // Both counts run over the whole stream. Three reads merged into one input pass as 1
            // against 3, while two inputs from a single read fail as 2 against 1. This also stops
            // a decoder that invents inputs from looping forever.
            check(inputs <= reads.keys(), "no input without a key read for it");
            checkInput(*input, reads, stream.size());
        }
        // Stopping right after a real key would mean that the key was swallowed without an input,
        // or that later reads were left waiting.
        check(!reads.last(), "the decoder stops only when a read comes up empty");
    }
}

}  // namespace
}  // namespace selva::fuzz

// Each call builds its own stream and decoder, so the same bytes are replayed from the start and
// no state passes between the two.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    selva::fuzz::decode(data, size, selva::fuzz::altDownCode);
    selva::fuzz::decode(data, size, std::nullopt);
    return 0;
}
