/*
 * Checks what a FormsKeyDecoder makes of raw curses reads, with no terminal and no real clock. A
 * test lists raw keys, grouped into bursts that wait together; decodeArrivals feeds them to one
 * decoder through a read callback and a made-up time, and collects each decoded input as a line of
 * text. decode is the short form for a single burst, and expectEach for single keys. Comparing
 * whole lists of lines shows lost and extra inputs as well as wrong ones.
 */
#include "term/forms_key_decoder.hpp"

#include <curses.h>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "term/event_text.hpp"

namespace selva {
namespace {

// Any code outside curses' own keys: what a terminal's kDN3 is numbered is only known at run time.
constexpr std::uint32_t altDown = KEY_MAX + 7;

RawKey character(std::uint32_t code) {
    return {false, code, std::nullopt};
}
RawKey function(std::uint32_t code) {
    return {true, code, std::nullopt};
}
RawKey mouse(int y, int x, bool released) {
    return {true, KEY_MOUSE, RawMouse{y, x, !released, released}};
}

const RawKey esc = character(27);

// Keys are spelled by keyText. A mouse report still holds the terminal's own y and x, so its text
// is built here and not by clickText, which takes a MouseClick.
std::string inputText(const FormsInput& input) {
    switch (input.kind) {
        case FormsInput::Kind::key:
            return keyText(input.key);
        case FormsInput::Kind::mouse:
            return "mouse " + std::to_string(input.mouse.y) + ',' + std::to_string(input.mouse.x) +
                   (input.mouse.released ? " released" : " pressed");
        case FormsInput::Kind::resize:
            return "resize";
        case FormsInput::Kind::ignored:
            return "ignored";
        case FormsInput::Kind::undecoded:
            return "undecoded";
    }
    return "?";
}

// Raw reads that are waiting together, ms after the first burst.
struct Arrival {
    int ms = 0;
    std::deque<RawKey> keys;
};

// What bursts of waiting raw reads decode into, one line of text each.
std::vector<std::string> decodeArrivals(std::vector<Arrival> arrivals,
                                        std::optional<std::uint32_t> altDownCode = altDown) {
    // One decoder serves all the bursts, since a sequence cut short in one burst affects how the
    // next is read. A new decoder per burst would lose that.
    FormsKeyDecoder decoder(altDownCode);
    std::vector<std::string> inputs;
    for (Arrival& arrival : arrivals) {
        // An empty answer means that nothing is waiting right now. That is how the decoder can
        // tell a lone Esc from one with a key right behind it.
        const FormsKeyDecoder::Read read = [&]() -> std::optional<RawKey> {
            if (arrival.keys.empty()) {
                return std::nullopt;
            }
            const RawKey key = arrival.keys.front();
            arrival.keys.pop_front();
            return key;
        };
        // Time counts from the clock's zero point, so a pause of 1000 ms costs no waiting. All
        // reads of a burst share one time.
        const auto now =
            FormsKeyDecoder::Clock::time_point{} + std::chrono::milliseconds(arrival.ms);
        while (const std::optional<FormsInput> input = decoder.next(read, now)) {
            inputs.push_back(inputText(*input));
        }
    }
    return inputs;
}

std::vector<std::string> decode(std::deque<RawKey> waiting,
                                std::optional<std::uint32_t> altDownCode = altDown) {
    return decodeArrivals({{0, std::move(waiting)}}, altDownCode);
}

std::deque<RawKey> characters(const std::string& text) {
    std::deque<RawKey> keys;
    for (const char c : text) {
        // Without the cast a byte above 127 would be negative where char is signed, and turn into
        // a huge code.
        keys.push_back(character(static_cast<unsigned char>(c)));
    }
    return keys;
}

std::string rawText(const RawKey& key) {
    return (key.function ? "function key " : "character ") + std::to_string(key.code);
}

struct Case {
    RawKey key;
    std::string input;
};

// Each case gets a fresh decoder and must give exactly one input, so no case depends on the one
// before.
void expectEach(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(decode({c.key}), std::vector<std::string>{c.input}) << rawText(c.key);
    }
}

// Code n is Ctrl with the letter at 64 + n: 19 gives 83, which is S. Codes 8, 9, 10 and 13 fall in
// that range too but are keys of their own. 0 lies before A, and 28 and 31 lie past Z, so these
// are ignored.
TEST(FormsKeyDecoder, ControlCodesAreCtrlLettersExceptTabEnterAndBackspace) {
    expectEach({
        {character(1), "key ctrl A"},
        {character(3), "key ctrl C"},
        {character(17), "key ctrl Q"},
        {character(19), "key ctrl S"},
        {character(26), "key ctrl Z"},
        {character('\t'), "key tab"},
        {character('\r'), "key enter"},
        {character('\n'), "key enter"},
        {character('\b'), "key backspace"},
        {character(127), "key backspace"},
        {character(27), "key esc"},
        {character(0), "ignored"},
        {character(28), "ignored"},
        {character(31), "ignored"},
    });
}

// F4 and the terminal's Alt+Down both open a list, so F4 must not come out as function 4. F12
// still passes as a numbered key, while F13 is ignored.
TEST(FormsKeyDecoder, FunctionKeysOfCurses) {
    expectEach({
        {function(KEY_ENTER), "key enter"},
        {function(KEY_BTAB), "key backTab"},
        {function(KEY_BACKSPACE), "key backspace"},
        {function(KEY_DC), "key del"},
        {function(KEY_LEFT), "key left"},
        {function(KEY_RIGHT), "key right"},
        {function(KEY_UP), "key up"},
        {function(KEY_DOWN), "key down"},
        {function(KEY_HOME), "key home"},
        {function(KEY_END), "key end"},
        {function(KEY_PPAGE), "key pageUp"},
        {function(KEY_NPAGE), "key pageDown"},
        {function(KEY_F(1)), "key function 1"},
        {function(KEY_F(10)), "key function 10"},
        {function(KEY_F(12)), "key function 12"},
        {function(KEY_F(4)), "key openList"},
        {function(altDown), "key openList"},
        {function(KEY_RESIZE), "resize"},
        {function(KEY_F(13)), "ignored"},
        {function(KEY_IC), "ignored"},
        // A report of another button, or none at all.
        {function(KEY_MOUSE), "ignored"},
    });
}

TEST(FormsKeyDecoder, WithoutAnAltDownKeyItsCodeMeansNothing) {
    EXPECT_EQ(decode({function(altDown)}, std::nullopt), std::vector<std::string>{"ignored"});
}

// The expected numbers are code page 437 positions, not Unicode ones: é is code point 233 but sits
// at 130, while 233 in the page is Θ. 0x80 is taken as a code point too, so it does not become the
// page's character 128.
TEST(FormsKeyDecoder, TypedCharactersBecomeCodePage437Codes) {
    expectEach({
        {character(' '), "key character 32"},
        {character('a'), "key character 97"},
        {character('~'), "key character 126"},
        {character(U'é'), "key character 130"},
        {character(U'Θ'), "key character 233"},
        {character(U'ε'), "key character 238"},
        {character(U'☻'), "key character 2"},
        {character(U'═'), "key character 205"},
        {character(U'€'), "key unmappable"},
        {character(U'中'), "key unmappable"},
        {character(0x80), "key unmappable"},
    });
}

// An Esc looks one key ahead. With Esc, Esc, p the first Esc finds another Esc and stands alone,
// then the second takes p and gives Alt+P. Letters are raised to upper case, so p and P read the
// same.
TEST(FormsKeyDecoder, AKeyWaitingBehindAnEscCameWithIt) {
    struct Burst {
        std::deque<RawKey> keys;
        std::vector<std::string> inputs;
    };
    const Burst bursts[] = {
        {{esc, character('p')}, {"key alt P"}},
        {{esc, character('P')}, {"key alt P"}},
        {{esc, character('7')}, {"key alt 7"}},
        {{esc, function(KEY_DOWN)}, {"key openList"}},
        {{character('x'), esc}, {"key character 120", "key esc"}},
        {{esc, esc}, {"key esc", "key esc"}},
        {{esc, esc, character('p')}, {"key esc", "key alt P"}},
        // Alt with a key that means nothing to the forms is neither Esc nor the key.
        {{esc, character('.')}, {"ignored"}},
        {{esc, function(KEY_F(5))}, {"ignored"}},
        {{esc, character(19)}, {"ignored"}},
        // The terminal's own events are not part of an Esc.
        {{esc, function(KEY_RESIZE), character('x')}, {"key esc", "resize", "key character 120"}},
        {{esc, mouse(3, 4, true)}, {"key esc", "mouse 3,4 released"}},
    };
    for (const Burst& burst : bursts) {
        std::string keys;
        for (const RawKey& key : burst.keys) {
            keys += rawText(key) + "; ";
        }
        EXPECT_EQ(decode(burst.keys), burst.inputs) << keys;
    }
}

// After Esc, a [ or O may open a sequence, which must give one undecoded input and not its bytes
// as keys. Esc [ 4 ~ x is swallowed up to the ~ that ends it, and x then counts as typed. When
// nothing that fits follows the opener, it is plain Alt with that key.
TEST(FormsKeyDecoder, ControlSequencesCursesDidNotDecodeAreSwallowedWhole) {
    struct Burst {
        std::string bytes;
        std::vector<std::string> inputs;
    };
    const Burst bursts[] = {
        {"\x1b[4~", {"undecoded"}},        // End on a terminal that terminfo calls another
        {"\x1b[1;5H", {"undecoded"}},      // Ctrl+Home
        {"\x1b[<0;12;5M", {"undecoded"}},  // a mouse report curses was not told of
        {"\x1b[?1;2c", {"undecoded"}},     // a device attributes answer
        {"\x1bOF", {"undecoded"}},         // End in application mode
        {"\x1bO1;2P", {"undecoded"}},      // Shift+F1 of older terminals
        {"\x1b[4~x", {"undecoded", "key character 120"}},
        {"\x1b[4~\x1b[4~", {"undecoded", "undecoded"}},
        // Alt+O and Alt+[ come alone.
        {"\x1bO", {"key alt O"}},
        {"\x1b[", {"ignored"}},
        {"\x1bo", {"key alt O"}},
        // A byte that cannot be in a sequence ends it, and is a key of its own.
        {"\x1b[4\x1b", {"undecoded", "key esc"}},
        {"\x1b[4\t", {"undecoded", "key tab"}},
        {"\x1bO\r", {"key alt O", "key enter"}},
    };
    for (const Burst& burst : bursts) {
        EXPECT_EQ(decode(characters(burst.bytes)), burst.inputs) << burst.bytes.substr(1);
    }
    // Built by hand because characters cannot make a function key. The resize ends the open
    // sequence and still comes through as itself.
    EXPECT_EQ(decode({esc, character('['), character('4'), function(KEY_RESIZE)}),
              (std::vector<std::string>{"undecoded", "resize"}));
}

// Undecoded is reported at once for the cut sequence, and the decoder keeps watching for its tail.
// In the second case ;5 at 20 ms gives a single ignored and leaves the sequence open, H at 40 ms
// closes it, and x is a key again. After 1000 ms the ~ comes too late and is typed text, 126.
TEST(FormsKeyDecoder, TheRestOfASequenceCutShortIsSwallowedWhenItComesSoonAfter) {
    const int soon = 20;
    const int later = 1000;
    struct Case {
        std::vector<Arrival> arrivals;
        std::vector<std::string> inputs;
    };
    const Case cases[] = {
        {{{0, characters("\x1b[4")}, {soon, characters("~")}}, {"undecoded", "ignored"}},
        {{{0, characters("\x1b[1")}, {soon, characters(";5")}, {2 * soon, characters("Hx")}},
         {"undecoded", "ignored", "ignored", "key character 120"}},
        // A key typed after the pause is the user's.
        {{{0, characters("\x1b[4")}, {later, characters("~")}}, {"undecoded", "key character 126"}},
        {{{0, characters("\x1b[4")}, {soon, characters("\t")}}, {"undecoded", "key tab"}},
        // A whole sequence leaves nothing open.
        {{{0, characters("\x1b[4~")}, {soon, characters("5")}}, {"undecoded", "key character 53"}},
    };
    for (const Case& c : cases) {
        std::string bytes;
        for (const Arrival& arrival : c.arrivals) {
            bytes += " at " + std::to_string(arrival.ms) + ":";
            for (const RawKey& key : arrival.keys) {
                bytes += ' ' + std::to_string(key.code);
            }
        }
        EXPECT_EQ(decodeArrivals(c.arrivals), c.inputs) << bytes;
    }
}

TEST(FormsKeyDecoder, MouseReportsPassThrough) {
    EXPECT_EQ(decode({mouse(5, 10, false), mouse(5, 10, true)}),
              (std::vector<std::string>{"mouse 5,10 pressed", "mouse 5,10 released"}));
}

// The very first read comes back empty, so the decoder must return no input at all, not an ignored
// one.
TEST(FormsKeyDecoder, NothingWaitingDecodesToNothing) {
    EXPECT_TRUE(decode({}).empty());
}

}  // namespace
}  // namespace selva
