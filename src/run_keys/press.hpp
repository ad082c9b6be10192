#pragma once

namespace selva {

// What a key means to a run; resize is the terminal's, not the user's, and none (a mouse report,
// the rest of a control sequence cut short) means nothing to a run.
enum class Press { esc, f1, letterA, enter, space, pause, faster, slower, resize, none, other };

// What a typed character means to a run, in the terminal and the page alike.
constexpr Press pressOfCharacter(char32_t c) {
    switch (c) {
        case 'a':
        case 'A':
            return Press::letterA;
        case ' ':
            return Press::space;
        case 'p':
        case 'P':
            return Press::pause;
        case '+':
            return Press::faster;
        case '-':
            return Press::slower;
        default:
            return Press::other;
    }
}

}  // namespace selva
