#pragma once

namespace selva {

// What a key means to a run; resize is the terminal's, not the user's, and none (a mouse report,
// the rest of a control sequence cut short) means nothing to a run.
enum class Press { esc, f1, letterA, enter, space, pause, faster, slower, resize, none, other };

}  // namespace selva
