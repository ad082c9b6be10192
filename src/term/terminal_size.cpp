/*
 * Builds the sentence that names the needed and the actual terminal size, columns before rows in
 * both.
 */
#include "term/terminal_size.hpp"

namespace selva {

std::string sizeMessage(TerminalSize need, TerminalSize have) {
    return "Selvagorium needs a terminal of at least " + std::to_string(need.columns) + " x " +
           std::to_string(need.rows) + "; this one is " + std::to_string(have.columns) + " x " +
           std::to_string(have.rows) + ".";
}

}  // namespace selva
