#pragma once

#include <optional>
#include <string>

#include "screen/canvas.hpp"
#include "ui/toolkit/terminal.hpp"

// The page's script, as the program reaches it: the only part that knows it runs in a browser.
namespace selva::page {

// Tells the page the character each code page 437 code shows, for its test hook's text.
void describeGlyphs();

// Draws the screen, with the text cursor where given (hidden otherwise).
void show(const Canvas& screen, std::optional<CursorAt> cursor);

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

// A run is over: the address's options that replay it.
void runEnded(const std::string& link);

// The program's files changed or it ended: the page keeps param.dat and offers the downloads.
void filesChanged();
void ended();

}  // namespace selva::page
