#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "screen/canvas.hpp"
#include "ui/toolkit/terminal.hpp"

// The page's script, as the program reaches it: the only part that knows it runs in a browser.
namespace selva::page {

// The page's address after its "#", as the browser holds it.
std::string address();
// The address's preset from now on, in place of any it had; none when empty. The page does not
// start again.
void setAddressPreset(const std::string& name);

// The browser storage's entry for one of the page's files, if it keeps one.
std::optional<std::string> kept(std::string_view name);
// The kept files are in place: the page keeps them again only once they change.
void filesRestored();

// Tells the page the character each code page 437 code shows, for its test hook's text.
void describeGlyphs();

// Draws the screen, with the text cursor where given (hidden otherwise).
void show(const Canvas& screen, std::optional<CursorAt> cursor);
// The rows of the run's view that the page's room shows legibly: the whole run's, the compact
// view's or the dots view's. When the room comes to call for another, an input says so.
int runRows();

// The next input the page holds (see BrowserInput), without waiting.
std::optional<std::string> takeInput();
// Gives the browser its turn until an input comes or the milliseconds pass (never, when
// negative); whether an input came.
bool waitForInput(int milliseconds);
// Gives the browser its turn once, so that it paints and takes input in a long busy stretch.
void yield();

// Seconds since the page loaded, with sub-millisecond resolution.
double now();

void tone(double hertz, double seconds);

// A run is over: the options after the "#" of the address that replays it; none (empty) when
// no address the page reads would.
void runEnded(const std::string& link);

// The program's files changed or it ended: the page keeps param.dat and offers the downloads.
void filesChanged();
void ended();

// While it lives, the page's Download param.dat gives the bytes that bytes() returns at the
// press, in place of the file as it was last written.
class ParameterOffer {
  public:
    explicit ParameterOffer(std::function<std::string()> bytes);
    ~ParameterOffer();
    ParameterOffer(const ParameterOffer&) = delete;
    ParameterOffer& operator=(const ParameterOffer&) = delete;
};

}  // namespace selva::page
