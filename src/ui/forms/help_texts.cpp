/*
 * Holds the titles and bodies of four help boxes as constant strings, with no logic of its own. A
 * body is written in pieces that join into one string, so a new source line has no effect on
 * screen, while \r breaks a line and \r\r leaves a blank one. The header must be included here:
 * its extern declarations give these const pointers external linkage, and without them each would
 * be private to this file.
 */
#include "ui/forms/help_texts.hpp"

#include "base/version.hpp"

namespace selva {

// The pointer is const as well as the characters, so a title cannot be pointed at other text at
// run time.
const char* const aboutTitle = "About this program";

// SELVA_VERSION has to expand to a string literal, because it is joined to its neighbours by
// adjacency; a number or a variable would not compile here.
const char* const aboutText =
    "This program simulates the growth of a colony of single cell bacteria, and the effect of "
    "an antibiotic. Each member of the colony is allowed to behave independently, as would "
    "happen in a biological situation. "
    "Any emergent behaviour of the colony as a whole stems from an evolutionary process, "
    "based on the ideas of mutation, exchange of genetic material and natural selection. A "
    "full description should accompany this software; if missing, contact the author."
    "\r\r"
    "Selvagorium " SELVA_VERSION
    " (2026). This program may be copied and shared freely for teaching."
    "\r";

const char* const usingTitle = "Using this program";

// A piece may end inside a key name, as "<DOWN " and "ARROW>" do, so trailing spaces are part of
// the text.
const char* const usingText =
    "This program generally follows 'MS Windows' conventions. Mouse support is provided, but "
    "is disabled when the actual simulation is running. The <TAB> key is used to move between "
    "data entry fields, control buttons etc. "
    "If a control button is highlighted, then it may be operated by pressing <ENTER> or "
    "<RETURN>. The menu bar is accessed with the <F10> key, or a menu at once with <ALT> and "
    "its highlighted letter. Highlighted characters indicate quick access by simply pressing "
    "the appropriate key. "
    "There are also <CONTROL> key short cuts - these are shown on the drop down menus. Toggle "
    "on/off with the <SPACE> bar. "
    "Drop-down selection lists may be activated by holding the <ALT> key and pressing <DOWN "
    "ARROW>. The arrow keys may then be used to highlight the desired item, followed by "
    "<ENTER> to select it. "
    "When the simulation is runnning, the <F1> key is used to start the antibiotic regimen. "
    "The <ESC> key ends the simulation. All default parameter settings may be restored by "
    "selecting the default option from the 'Parameters' menu."
    "\r";

const char* const runKeysTitle = "Run keys";

// Each key's entry ends with its own \r, so the next one starts a new line. The paces are
// multiples of 5 ticks a second: 20x is 100 ticks a second.
const char* const runKeysText =
    "While the colony runs:\r"
    "\r"
    "<F1> or <A>: starts the antibiotic regimen (<A> for terminals that keep <F1> for their "
    "own help).\r"
    "<ESC>: ends the run and shows the analysis.\r"
    "<P> or <SPACE>: pauses the run, and goes on; <F1> and <ESC> still work while paused.\r"
    "<+> and <->: a faster or slower pace: 1x (5 ticks a second), 2x, 5x, 20x, 50x, 100x, and "
    "as fast as the screen allows. The run itself is the same at any pace.\r"
    "\r"
    "Other keys do nothing.\r";

const char* const repeatHelpTitle = "Repeating runs";

// Commands, option names and button captions are quoted by hand. Nothing ties them to the code
// they describe, so a renamed option or button has to be changed here as well.
const char* const repeatHelpText =
    "The current parameters are run the given number of times, without showing the colony, "
    "and the runs are summarised: how the runs ended, how often resistant bacteria were the "
    "majority of the living at the end, and the mean of each count with its 95 % interval. "
    "<ESC> stops the runs; the summary is then of the runs before the first that had not "
    "ended, as if only those had been asked for.\r\r"
    "Each run has its own seed, made from the base seed and the run's number as a sweep makes "
    "it. To repeat a run outside the program, first save the parameters: Exit saves them in "
    "param.dat (or the file given with --params), and batch reads no file it is not given. "
    "Then 'selvagorium batch --params param.dat --seed SEED --stop-when-extinct' repeats it, "
    "with the --until and --regimen-at given to this program, if any. With a lesson in use, "
    "add '--regimen-at' with the lesson's F1 ticks, unless this program was given its own; "
    "or, if no dialog has changed a parameter since the lesson was chosen, give '--preset "
    "NAME' in place of '--params param.dat'.\r\r"
    "In the summary, Runs... (Alt+R) lists the runs, a row each: its number, seed, how it "
    "ended, its last tick, and the bacteria alive and resistant at the end. The arrow keys, "
    "<PgUp>, <PgDn>, <Home> and <End> or the mouse choose a run; Replay or <ENTER> shows it "
    "again on the screen with its seed, ending as it ended (when the colony died out, at that "
    "tick), then its analysis, then the list at the same run. Close or <ESC> goes back to the "
    "summary. Spread chart (Alt+S) charts the runs; OK, <ENTER> or <ESC> closes the "
    "summary.\r";

}  // namespace selva
