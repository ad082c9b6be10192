/*
 * Puts a chart on the terminal as a modal form, or prints it as text. A run's history goes to the
 * form in every case, while a ready chart view is printed when standard output is no terminal. The
 * printed chart is drawn on a canvas first, then each row's character codes are turned into UTF-8
 * or ASCII.
 */
#include "app/chart_viewer.hpp"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string_view>

#include "model/cp437.hpp"
#include "screen/canvas.hpp"
#include "term/forms_terminal.hpp"
#include "term/glyph_fallback.hpp"
#include "term/tty.hpp"
#include "ui/forms/program.hpp"
#include "ui/forms/run_chart.hpp"
#include "ui/toolkit/chart_control.hpp"
#include "ui/toolkit/desktop.hpp"

namespace selva {

namespace {

constexpr int textRows = 22;

// Without colour, each line's points tell it from the others and from the lines between.
constexpr std::string_view textMarks = "*o+x@%&=";

char asciiOf(std::uint8_t code) {
    const Fallback fallback = fallbackFor(code);
    switch (fallback.line) {
        case LineShape::none:
            return fallback.ascii;
        case LineShape::vertical:
            return '|';
        case LineShape::horizontal:
            return '-';
        case LineShape::shade:
            return ':';
        case LineShape::block:
            return '#';
        default:
            return '+';
    }
}

std::string textOf(std::string_view codes, bool utf8) {
    std::string line;
    for (const char c : codes) {
        const auto code = static_cast<std::uint8_t>(c);
        if (utf8) {
            cp437::appendUtf8(line, cp437::toUnicode(code));
        } else {
            line += asciiOf(code);
        }
    }
    return line;
}

void printChart(ChartView view, std::FILE* out) {
    // A program starts in the "C" locale, so the environment's must be set before nl_langinfo is
    // asked for its character set.
    std::setlocale(LC_CTYPE, "");
    const bool utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    for (std::size_t k = 0; k < view.chart.series.size(); ++k) {
        // The eight marks repeat: series 8 gets '*' again, like series 0.
        view.chart.series[k].mark = static_cast<std::uint8_t>(textMarks[k % textMarks.size()]);
    }
    Canvas canvas(textRows);
    drawChart(canvas, {0, 0, textRows, Canvas::columns}, view.chart);
    std::fprintf(out, "%s\n", textOf(view.summary, utf8).c_str());
    for (int r = 1; r <= textRows; ++r) {
        std::string codes;
        for (int c = 1; c <= Canvas::columns; ++c) {
            codes += static_cast<char>(canvas.at(r, c).code);
        }
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased.
        codes.erase(codes.find_last_not_of(' ') + 1);
        std::fprintf(out, "%s\n", textOf(codes, utf8).c_str());
    }
}

}  // namespace

int showChart(RunHistory history) {
    Program program;
    program.lastRun = std::move(history);
    // Each object is built on the one before it, and they are destroyed in reverse: the desktop
    // first, the tty after the terminal, and program last.
    Tty tty;
    FormsTerminal terminal{tty};
    Desktop desktop{terminal};
    desktop.add(chartForm(program));
    desktop.show("Chart", ShowMode::modal);
    return 0;
}

int showChartView(ChartView view) {
    if (isatty(STDOUT_FILENO) == 0) {
        printChart(std::move(view), stdout);
        return 0;
    }
    Tty tty;
    FormsTerminal terminal{tty};
    Desktop desktop{terminal};
    desktop.add(chartViewForm(std::move(view)));
    desktop.show(chartViewName, ShowMode::modal);
    return 0;
}

}  // namespace selva
