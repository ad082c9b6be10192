/*
 * Paints a chart into a rectangle of a text canvas at two plot points to the cell, the upper and
 * lower half of a character. The painter's constructor fixes the layout from the area and the
 * series; draw then builds the scales, settles the x title and paints titles, axes, marker, lines
 * and points in that order, each over what came before. Values pass through a scale to a place
 * from 0 to 1, and from there to a column or a pixel. Lines are first gathered as series numbers
 * in a grid of pixels, which is turned into characters only once all of them are in.
 */
#include "ui/toolkit/chart_control.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "ui/toolkit/paint.hpp"

namespace selva {

namespace {

constexpr std::uint8_t black = 0;
constexpr std::uint8_t axisColour = 7;
constexpr int leftLabelWidth = 6;
constexpr int rightLabelWidth = 5;
// The most steps a linear axis gets: the step is at least a quarter of the largest value, so four
// of them reach it.
constexpr int yTicks = 4;
constexpr int columnsPerXTick = 10;

// Characters of code page 437. The blocks draw the lines, the box pieces the axes and whiskers.
constexpr char upperHalf = '\xDF';
constexpr char lowerHalf = '\xDC';
constexpr char fullBlock = '\xDB';
constexpr char swatch = '\xFE';
constexpr char vertical = '\xB3';
constexpr char horizontal = '\xC4';
constexpr char cornerLeft = '\xC0';
constexpr char cornerRight = '\xD9';
constexpr char tickLeft = '\xB4';
constexpr char tickRight = '\xC3';
constexpr char tickDown = '\xC2';
constexpr char tickUp = '\xC1';
constexpr char cross = '\xC5';
constexpr char lightShade = '\xB0';

// An axis: its range and the values that get a tick. High must lie above low, and low must be
// positive on a log axis, or place divides by zero or takes the log of nothing; the functions
// below that build scales keep to this.
struct Scale {
    double low = 0;
    double high = 1;
    bool log = false;
    std::vector<double> ticks;

    // Where v stands from low (0) to high (1); nothing for a value the scale cannot show.
    std::optional<double> place(double v) const {
        // A log axis starts at 1, so smaller values, zero and negatives among them, have no place
        // on it, and the logarithms below see none of them.
        if (!std::isfinite(v) || (log && v < 1)) {
            return std::nullopt;
        }
        // On a log axis from 1 to 1000, 100 stands at 2 / 3.
        if (log) {
            return (std::log10(v) - std::log10(low)) / (std::log10(high) - std::log10(low));
        }
        return (v - low) / (high - low);
    }
};

// 1, 2 or 5 times a power of ten, at least rough and at least 1: the axes count whole things.
double niceStep(double rough) {
    // This also takes in zero and negative input, which the logarithm below could not.
    if (rough <= 1) {
        return 1;
    }
    // The power of ten at or below rough. For 32.5 it is 10, and the loop passes 10 and 20 and
    // returns 50.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * power >= rough) {
            return m * power;
        }
    }
    // Rough lies between 5 and 10 times the power: 60 passes 10, 20 and 50 and gives 100.
    return 10 * power;
}

// From 0 up to a whole number of nice steps at or above the largest value.
Scale linearScale(double largest) {
    Scale s;
    // A largest value of 130 asks for steps of at least 32.5 and gets 50, so the axis runs to 150
    // with ticks at 0, 50, 100 and 150.
    const double step = niceStep(largest / yTicks);
    // At least one step, so that an axis whose values are all 0 still has a height to divide by.
    s.high = std::max(1.0, std::ceil(largest / step)) * step;
    // The half step beyond high lets the top tick in even if the added steps come out slightly
    // above it.
    for (double t = 0; t <= s.high + step / 2; t += step) {
        s.ticks.push_back(t);
    }
    return s;
}

// Whole decades from 1 up to the one at or above the largest value, at least 10.
Scale logScale(double largest) {
    Scale s;
    s.log = true;
    s.low = 1;
    // A largest value of 1500 needs four decades, so the axis ends at 10000. Up to 10, and for no
    // values at all, one decade does, without a logarithm of 0.
    const int decades = largest > 10 ? static_cast<int>(std::ceil(std::log10(largest))) : 1;
    s.high = std::pow(10.0, decades);
    for (int d = 0; d <= decades; ++d) {
        s.ticks.push_back(std::pow(10.0, d));
    }
    return s;
}

// The scale of one y axis, from the series that use it. The search starts at 0, so an axis with no
// series or only negative values runs from 0 to 1, or from 1 to 10 when logarithmic. Only the left
// axis can be logarithmic.
Scale yScale(const Chart& chart, bool right) {
    double largest = 0;
    for (const ChartSeries& s : chart.series) {
        if (s.rightAxis == right) {
            // The upper ends of intervals count as well, so that whiskers and bands fit under the
            // top of the axis.
            for (const auto* values : {&s.values, &s.high}) {
                for (const double v : *values) {
                    // Missing points are NaN and must not reach the scale.
                    if (std::isfinite(v)) {
                        largest = std::max(largest, v);
                    }
                }
            }
        }
    }
    return !right && chart.logScale ? logScale(largest) : linearScale(largest);
}

// The x axis runs from the first x to the last, with a tick every nice step between.
Scale xScale(const Chart& chart, int columns) {
    Scale s;
    // With labels of its own, the chart has one tick for each x and half a step of room at both
    // ends: x of 1, 2 and 3 gives an axis from 0.5 to 3.5.
    if (!chart.xLabels.empty() && !chart.x.empty()) {
        const auto n = static_cast<double>(chart.x.size());
        const double step = n > 1 ? (chart.x.back() - chart.x.front()) / (n - 1) : 0;
        const double room = step > 0 ? step / 2 : 0.5;
        s.low = chart.x.front() - room;
        s.high = chart.x.back() + room;
        // The ticks are the x values themselves, so a tick's index is also the index of its label,
        // which tickLabel relies on.
        s.ticks = chart.x;
        return s;
    }
    if (!chart.x.empty()) {
        s.low = chart.x.front();
        // A single x still gets a range of 1, so that place does not divide by zero.
        s.high = std::max(chart.x.back(), s.low + 1);
    }
    // One tick for about ten columns, and at least one step when the plot is narrower than that.
    const double step = niceStep((s.high - s.low) / std::max(columns / columnsPerXTick, 1));
    // Ticks fall on multiples of the step, not on the first x: from 130 to 1130 over 70 columns
    // the step is 200 and the ticks run from 200 to 1000.
    for (double t = std::ceil(s.low / step) * step; t <= s.high; t += step) {
        s.ticks.push_back(t);
    }
    return s;
}

// A whole number in at most width places, in thousands or millions when it needs them.
std::string label(double v, int width) {
    const auto n = static_cast<long long>(std::llround(v));
    std::string text = std::to_string(n);
    for (const auto& [divisor, suffix] : {std::pair{1000LL, "k"}, std::pair{1000000LL, "M"}}) {
        // A suffix is taken only where the division is exact, so no digits are lost. In five
        // places 1500000 becomes 1500k and stops there, while 20000000 is still too long as 20000k
        // and becomes 20M.
        if (static_cast<int>(text.size()) > width && n % divisor == 0) {
            text = std::to_string(n / divisor) + suffix;
        }
    }
    return text;
}

// A place in the plot, its column counted from the plot's left edge and not from the canvas's.
struct Point {
    int column = 0;
    int pixel = 0;  // from the bottom, two a cell
};

// Each plot point holds the first series drawn through it, or -1: earlier series lie above.
class Pixels {
  public:
    // The rows here are pixel rows, twice the text rows of the plot.
    Pixels(int columns, int rows)
        : columns_(columns),
          rows_(rows),
          series_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), -1) {}

    // Neither coordinate is checked: callers stay within the columns and pixels given to the
    // constructor.
    int at(int column, int pixel) const { return series_[index(column, pixel)]; }

    // Marks a vertical run of pixels, its ends in either order. Pixels above or below the grid are
    // dropped, but the column must already be valid.
    void span(int column, int from, int to, int series) {
        for (int p = std::max(std::min(from, to), 0); p <= std::min(std::max(from, to), rows_ - 1);
             ++p) {
            int& at = series_[index(column, p)];
            // The first series to reach a pixel keeps it, so the order of tracing decides which
            // line lies on top.
            if (at < 0) {
                at = series;
            }
        }
    }

    // A straight line, steep parts filled in, so that every column it crosses is continuous.
    void line(Point a, Point b, int series) {
        // The loop below runs from left to right.
        if (a.column > b.column) {
            std::swap(a, b);
        }
        // A vertical piece has no slope to compute: the division below would be by zero.
        if (a.column == b.column) {
            span(a.column, a.pixel, b.pixel, series);
            return;
        }
        const int low = std::min(a.pixel, b.pixel);
        const int high = std::max(a.pixel, b.pixel);
        const double slope = static_cast<double>(b.pixel - a.pixel) / (b.column - a.column);
        for (int c = a.column; c <= b.column; ++c) {
            // Each column covers the line from half a column before its centre to half a column
            // after, so neighbours meet at the same height. From column 0, pixel 0 to column 2,
            // pixel 10, the middle column spans 2.5 to 7.5, rounded to pixels 3 to 8.
            const double y0 = a.pixel + slope * (c - 0.5 - a.column);
            const double y1 = a.pixel + slope * (c + 0.5 - a.column);
            const auto from = static_cast<int>(std::lround(std::min(y0, y1)));
            const auto to = static_cast<int>(std::lround(std::max(y0, y1)));
            // The first and last columns reach half a column past the end points; the clamp keeps
            // them from overshooting in height.
            span(c, std::clamp(from, low, high), std::clamp(to, low, high), series);
        }
    }

  private:
    std::size_t index(int column, int pixel) const {
        return static_cast<std::size_t>(pixel) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }
    int columns_;
    int rows_;
    std::vector<int> series_;
};

// Both ends must be given for a series to have whiskers or a band; a single point may still lack
// its interval.
bool hasInterval(const ChartSeries& s) {
    return !s.low.empty() && !s.high.empty();
}

// A list shorter than the chart's x reads as NaN past its end, which the scales and endPixel treat
// as a missing point.
double at(const std::vector<double>& values, std::size_t i) {
    return i < values.size() ? values[i] : std::nan("");
}

// The dim colour of a bright one.
std::uint8_t dim(std::uint8_t colour) {
    // Of the sixteen text colours the bright ones are 8 to 15, each eight above its dim form: 10
    // gives 2, and 7 stays 7.
    return colour >= 8 ? static_cast<std::uint8_t>(colour - 8) : colour;
}

// Paints one chart once. It holds references to the canvas and the chart, so both must outlive it,
// and its layout changes during draw, when the x title may take a row from the plot.
class ChartPainter {
  public:
    ChartPainter(Canvas& canvas, const Rect& area, const Chart& chart)
        : canvas_(canvas), area_(area), chart_(chart) {
        // The right axis takes up columns only when some series uses it.
        right_ = std::any_of(chart.series.begin(), chart.series.end(),
                             [](const ChartSeries& s) { return s.rightAxis; });
        // The one column beyond the labels is the axis line itself. An area 78 wide leaves 71
        // columns to the plot, or 65 with a right axis.
        plotLeft_ = area.column + leftLabelWidth + 1;
        plotColumns_ = area.width - leftLabelWidth - 1 - (right_ ? rightLabelWidth + 1 : 0);
        plotTop_ = area.row + 1;
        // The title row above and the axis and label rows below are taken off: a height of 18
        // leaves 15 rows, or 30 pixels.
        plotRows_ = area.height - 3;
        offsets_.assign(chart.series.size(), 0);
        // Bands are drawn behind the lines and need no room beside each other, so only series with
        // whiskers are counted.
        const auto whiskered = static_cast<int>(
            std::count_if(chart.series.begin(), chart.series.end(),
                          [](const ChartSeries& s) { return hasInterval(s) && !s.band; }));
        // Around the x, a column apart; an even number leaves the x's own column free.
        int next = 0;
        // With one such series or none, all offsets stay 0 and the points stand on their x.
        for (std::size_t k = 0; whiskered > 1 && k < chart.series.size(); ++k) {
            if (hasInterval(chart.series[k]) && !chart.series[k].band) {
                // Three series get -1, 0 and 1. Two would get -1 and 0, and the step past zero
                // makes that -1 and 1.
                int offset = next++ - whiskered / 2;
                if (whiskered % 2 == 0 && offset >= 0) {
                    ++offset;
                }
                offsets_[k] = offset;
            }
        }
    }

    void draw() {
        fill(canvas_, area_, {axisColour, black});
        // An area too small for a plot is left blank; the code below counts on at least two
        // columns and one row.
        if (plotColumns_ < 2 || plotRows_ < 1) {
            return;
        }
        const Scale x = xScale(chart_, plotColumns_);
        const auto labels = xLabels(x);
        // This may lower plotRows_, so it comes before anything that turns a pixel into a row; the
        // labels it needs depend on the columns alone.
        placeXTitle(labels);
        const Scale left = yScale(chart_, false);
        const Scale right = yScale(chart_, true);
        drawTitles();
        drawYAxis(left, plotLeft_ - 1, tickLeft, false);
        if (right_) {
            drawYAxis(right, plotLeft_ + plotColumns_, tickRight, true);
        }
        drawXAxis(x, labels);
        // The marker goes under the lines and the points, which overwrite it where they cross.
        drawMarker(x);
        drawLines(x, left, right);
        drawPoints(x, left, right);
        if (chart_.x.empty()) {
            const std::string none = "No data";
            put(plotTop_ + plotRows_ / 2,
                plotLeft_ + (plotColumns_ - static_cast<int>(none.size())) / 2, none, axisColour);
        }
    }

  private:
    int areaEnd() const { return area_.column + area_.width; }
    int pixelRows() const { return 2 * plotRows_; }

    // Text clipped to the right edge of the chart.
    void put(int row, int column, std::string_view text, std::uint8_t colour) {
        // Text that would start left of the area is dropped whole, not cut.
        const int room = areaEnd() - column;
        if (room > 0 && column >= area_.column) {
            putText(canvas_, row, column, text.substr(0, static_cast<std::size_t>(room)),
                    {colour, black});
        }
    }

    void drawTitles() {
        std::vector<std::pair<std::string, std::uint8_t>> entries;
        const auto add = [&](std::string text, std::uint8_t colour) {
            const std::pair entry{std::move(text), colour};
            // Series with the same name, glyph and colour share one legend entry.
            if (std::find(entries.begin(), entries.end(), entry) == entries.end()) {
                entries.push_back(entry);
            }
        };
        for (const ChartSeries& s : chart_.series) {
            if (!s.name.empty()) {
                // A series is shown by its own mark, or by a small square when it has none.
                const char glyph = s.mark != 0 ? static_cast<char>(s.mark) : swatch;
                add(std::string(1, glyph) + " " + s.name, s.colour);
            }
            if (s.meeting && !s.meeting->name.empty()) {
                add(std::string(1, static_cast<char>(s.meeting->mark)) + " " + s.meeting->name,
                    s.meeting->colour);
            }
        }
        if (chart_.marker) {
            entries.emplace_back(std::string(1, vertical) + " " + chart_.markerName,
                                 chart_.markerColour);
        }
        // Two blanks are kept between the left title and the legend.
        const int leftEnd = area_.column + static_cast<int>(chart_.leftTitle.size()) + 2;
        const int rightStart =
            right_ ? areaEnd() - static_cast<int>(chart_.rightTitle.size()) - 1 : areaEnd();
        // Two blanks between entries, or one where two would not leave room for the titles.
        const auto length = [&](int gap) {
            int total = 0;
            for (const auto& entry : entries) {
                total += static_cast<int>(entry.first.size()) + (total > 0 ? gap : 0);
            }
            return total;
        };
        const int gap = leftEnd + length(2) <= rightStart ? 2 : 1;
        // The legend is centred in the area, but pushed right where it would cover the left title.
        int column = std::max(area_.column + (area_.width - length(gap)) / 2, leftEnd);
        put(area_.row, area_.column, chart_.leftTitle, axisColour);
        if (right_) {
            put(area_.row, areaEnd() - static_cast<int>(chart_.rightTitle.size()),
                chart_.rightTitle, axisColour);
        }
        for (const auto& [text, colour] : entries) {
            put(area_.row, column, text, colour);
            column += static_cast<int>(text.size()) + gap;
        }
    }

    int pixelOf(double place) const {
        // The lowest pixel is 0 and the highest one less than their number: with 30 pixels a place
        // of 0.5 is 14.5, rounded to 15. The clamp puts values outside the axis, such as negative
        // ones, on its edge.
        const auto p = static_cast<int>(std::lround(place * (pixelRows() - 1)));
        return std::clamp(p, 0, pixelRows() - 1);
    }

    // An end of an interval: one below what the axis shows stands at its foot.
    std::optional<int> endPixel(const Scale& scale, double v) const {
        if (!std::isfinite(v)) {
            return std::nullopt;
        }
        const std::optional<double> place = scale.place(v);
        // A finite value lacks a place only below 1 on a log axis. Its interval is still drawn,
        // from the foot up, where a line would break.
        return place ? pixelOf(*place) : 0;
    }

    // Pixels count up from the bottom, rows down from the top. With 15 rows, pixels 0 and 1 fall
    // in the last row and 28 and 29 in the first.
    int rowOfPixel(int pixel) const { return plotTop_ + plotRows_ - 1 - pixel / 2; }

    int columnOf(const Scale& scale, double x) const {
        // The x scale is linear, so every finite x has a place; the x values must therefore be
        // finite.
        const double place = *scale.place(x);
        return std::clamp(static_cast<int>(std::lround(place * (plotColumns_ - 1))), 0,
                          plotColumns_ - 1);
    }

    // Where series k's i-th point stands, in plot columns.
    int pointColumn(const Scale& scale, std::size_t k, std::size_t i) const {
        // Clamped again after the offset, so that whiskers set beside the first or last x stay
        // inside the plot.
        return std::clamp(columnOf(scale, chart_.x[i]) + offsets_[k], 0, plotColumns_ - 1);
    }

    void drawYAxis(const Scale& scale, int axis, char tick, bool labelsRight) {
        for (int r = 0; r < plotRows_; ++r) {
            put(plotTop_ + r, axis, std::string(1, vertical), axisColour);
        }
        std::vector<int> used;
        // From the top down, so that in a low plot, where two ticks share a row, the higher one
        // keeps it and the top of the axis stays labelled.
        for (auto it = scale.ticks.rbegin(); it != scale.ticks.rend(); ++it) {
            const int row = rowOfPixel(pixelOf(*scale.place(*it)));
            if (std::find(used.begin(), used.end(), row) != used.end()) {
                continue;
            }
            used.push_back(row);
            put(row, axis, std::string(1, tick), axisColour);
            const int width = labelsRight ? rightLabelWidth : leftLabelWidth;
            const std::string text = label(*it, width);
            // Left labels end against their axis, right ones begin just after theirs.
            put(row, labelsRight ? axis + 1 : axis - static_cast<int>(text.size()), text,
                axisColour);
        }
    }

    // The label of the i-th tick: a number, or the chart's own label cut to the room between
    // its neighbours.
    std::string tickLabel(const Scale& scale, std::size_t i) const {
        if (chart_.xLabels.empty()) {
            return label(scale.ticks[i], plotColumns_);
        }
        int room = plotColumns_;
        const int c = columnOf(scale, scale.ticks[i]);
        if (i > 0) {
            // One column less than the distance between ticks, so that centred labels of full
            // width still have a blank between them.
            room = std::min(room, c - columnOf(scale, scale.ticks[i - 1]) - 1);
        }
        if (i + 1 < scale.ticks.size()) {
            room = std::min(room, columnOf(scale, scale.ticks[i + 1]) - c - 1);
        }
        // An x beyond the chart's labels gets an empty one. The conditional yields a temporary
        // string, which the reference keeps alive.
        const std::string& text = i < chart_.xLabels.size() ? chart_.xLabels[i] : "";
        // At least one character is kept, however close the neighbours stand.
        return text.substr(0, static_cast<std::size_t>(std::max(room, 1)));
    }

    // Each tick's label: where it starts on the label row, and its text.
    std::vector<std::pair<int, std::string>> xLabels(const Scale& scale) const {
        std::vector<std::pair<int, std::string>> labels;
        for (std::size_t i = 0; i < scale.ticks.size(); ++i) {
            const int c = columnOf(scale, scale.ticks[i]);
            std::string text = tickLabel(scale, i);
            const int width = static_cast<int>(text.size());
            // Centred under its tick, then shifted to stay within the area. The start is a canvas
            // column, while the tick's column counts from the plot.
            labels.emplace_back(
                std::clamp(plotLeft_ + c - width / 2, area_.column, areaEnd() - width),
                std::move(text));
        }
        return labels;
    }

    // The x title stands at the right end of the labels' row, or else at its left end, where it
    // hides no label; where neither leaves room, on a row of its own under them, taken from the
    // plot, so that every label is drawn.
    void placeXTitle(const std::vector<std::pair<int, std::string>>& labels) {
        const int titleWidth = static_cast<int>(chart_.xTitle.size());
        titleColumn_ = areaEnd() - titleWidth;
        if (labels.empty() || titleWidth == 0) {
            return;
        }
        const auto& last = labels.back();
        // Strictly less, so that at least one blank stands between the last label and the title.
        if (last.first + static_cast<int>(last.second.size()) < titleColumn_) {
            return;
        }
        if (labels.front().first > area_.column + titleWidth) {
            titleColumn_ = area_.column;
            return;
        }
        // A plot of a single row has none to give: the title then stays at the right, and
        // drawXAxis leaves out the labels it would touch.
        if (plotRows_ > 1) {
            titleRow_ = true;
            --plotRows_;
        }
    }

    void drawXAxis(const Scale& scale, const std::vector<std::pair<int, std::string>>& labels) {
        const int axisRow = plotTop_ + plotRows_;
        std::string line =
            cornerLeft + std::string(static_cast<std::size_t>(plotColumns_), horizontal);
        if (right_) {
            line += cornerRight;
        }
        for (const double tick : scale.ticks) {
            // The line starts with the corner, one column left of the plot, so plot column c is
            // character c + 1.
            line[static_cast<std::size_t>(columnOf(scale, tick)) + 1] = tickDown;
        }
        put(axisRow, plotLeft_ - 1, line, axisColour);
        put(axisRow + (titleRow_ ? 2 : 1), titleColumn_, chart_.xTitle, axisColour);
        const bool titleBeside = !titleRow_ && !chart_.xTitle.empty();
        const int titleEnd = titleColumn_ + static_cast<int>(chart_.xTitle.size());
        // The labels may use the columns from free up to end. A title on the same row takes its
        // part from the left or the right; otherwise the limit is one past the area, which lets a
        // label finish flush with its edge.
        int free = titleBeside && titleColumn_ == area_.column ? titleEnd + 1 : area_.column;
        const int end = titleBeside && titleColumn_ > area_.column ? titleColumn_ : areaEnd() + 1;
        for (const auto& [start, text] : labels) {
            const int width = static_cast<int>(text.size());
            // A label that would touch the one before it or the title is left out, though its tick
            // stays.
            if (width > 0 && start >= free && start + width < end) {
                put(axisRow + 1, start, text, axisColour);
                free = start + width + 1;
            }
        }
    }

    void drawMarker(const Scale& scale) {
        // A marker outside the x range is left out: columnOf would otherwise clamp it to the edge,
        // at a false x.
        if (!chart_.marker || chart_.x.empty() || *chart_.marker < scale.low ||
            *chart_.marker > scale.high) {
            return;
        }
        const int column = plotLeft_ + columnOf(scale, *chart_.marker);
        for (int r = 0; r < plotRows_; ++r) {
            put(plotTop_ + r, column, std::string(1, vertical), chart_.markerColour);
        }
    }

    // Each plot cell's band: the first series whose band covers it, or -1.
    std::vector<int> bandCells(const Scale& x, const Scale& left, const Scale& right) const {
        // Text rows from the top, unlike the pixels, which are stored from the bottom.
        std::vector<int> cells(
            static_cast<std::size_t>(plotColumns_) * static_cast<std::size_t>(plotRows_), -1);
        const auto cover = [&](int column, double lowPixel, double highPixel, int series) {
            const auto low = static_cast<int>(std::lround(lowPixel));
            const auto high = static_cast<int>(std::lround(highPixel));
            // The higher pixel lies in the row with the smaller number, so the loop starts from
            // it.
            for (int row = rowOfPixel(high); row <= rowOfPixel(low); ++row) {
                int& at = cells[static_cast<std::size_t>(row - plotTop_) *
                                    static_cast<std::size_t>(plotColumns_) +
                                static_cast<std::size_t>(column)];
                if (at < 0) {
                    at = series;
                }
            }
        };
        for (std::size_t k = 0; k < chart_.series.size(); ++k) {
            const ChartSeries& s = chart_.series[k];
            if (!s.band || !hasInterval(s)) {
                continue;
            }
            const Scale& y = s.rightAxis ? right : left;
            const auto ends = [&](std::size_t i) -> std::optional<std::pair<int, int>> {
                const auto low = endPixel(y, at(s.low, i));
                const auto high = endPixel(y, at(s.high, i));
                if (!low || !high) {
                    return std::nullopt;
                }
                // Ordered by height, so an interval given upside down still covers its cells.
                return std::pair{std::min(*low, *high), std::max(*low, *high)};
            };
            for (std::size_t i = 0; i < chart_.x.size(); ++i) {
                const auto here = ends(i);
                if (!here) {
                    continue;
                }
                const int c0 = pointColumn(x, k, i);
                cover(c0, here->first, here->second, static_cast<int>(k));
                const auto next = i + 1 < chart_.x.size() ? ends(i + 1) : std::nullopt;
                // A point without an interval interrupts the band; the one before it still covers
                // its own column.
                if (!next) {
                    continue;
                }
                const int c1 = pointColumn(x, k, i + 1);
                for (int c = c0 + 1; c < c1; ++c) {
                    // Between two points the ends move in a straight line: from 8 at column 10 to
                    // 16 at column 14, column 11 has 10.
                    const double t = static_cast<double>(c - c0) / (c1 - c0);
                    cover(c, here->first + t * (next->first - here->first),
                          here->second + t * (next->second - here->second), static_cast<int>(k));
                }
            }
        }
        return cells;
    }

    // Series k's line into pixels, under any line already there.
    void trace(Pixels& pixels, std::size_t k, const Scale& x, const Scale& left,
               const Scale& right) const {
        const ChartSeries& s = chart_.series[k];
        const int series = static_cast<int>(k);
        const Scale& y = s.rightAxis ? right : left;
        // A flag rather than an optional: GCC 12 takes the optional's point as unset.
        Point previous;
        bool linked = false;
        const std::size_t n = std::min(chart_.x.size(), s.values.size());
        for (std::size_t i = 0; i < n; ++i) {
            const std::optional<double> place = y.place(s.values[i]);
            // A missing value, or one below 1 on a log axis, breaks the line, and the next good
            // point starts a new piece rather than bridging the gap.
            if (!place) {
                linked = false;
                continue;
            }
            const Point point{pointColumn(x, k, i), pixelOf(*place)};
            if (linked) {
                pixels.line(previous, point, series);
            } else {
                // The first point of a piece is drawn by itself, so that a value between two gaps
                // still shows.
                pixels.span(point.column, point.pixel, point.pixel, series);
            }
            previous = point;
            linked = true;
        }
    }

    // Each plot cell's meeting: the first series whose line shares it with the line it meets,
    // or -1.
    std::vector<int> meetingCells(const Scale& x, const Scale& left, const Scale& right) const {
        std::vector<int> cells(
            static_cast<std::size_t>(plotColumns_) * static_cast<std::size_t>(plotRows_), -1);
        for (std::size_t k = 0; k < chart_.series.size(); ++k) {
            const std::optional<ChartMeeting>& meeting = chart_.series[k].meeting;
            // The partner is given by its index among the chart's series; an index past the end
            // marks nothing.
            if (!meeting || meeting->with >= chart_.series.size()) {
                continue;
            }
            // Each line needs a grid of its own: in a shared one the second would leave no trace
            // where the first already lies.
            Pixels own(plotColumns_, pixelRows());
            Pixels other(plotColumns_, pixelRows());
            trace(own, k, x, left, right);
            trace(other, meeting->with, x, left, right);
            const auto in = [&](const Pixels& pixels, int column, int row) {
                const int top = pixelRows() - 1 - 2 * row;
                // Either half will do, so two lines meet when they pass through the same cell,
                // even in different halves of it.
                return pixels.at(column, top) >= 0 || pixels.at(column, top - 1) >= 0;
            };
            for (int r = 0; r < plotRows_; ++r) {
                for (int c = 0; c < plotColumns_; ++c) {
                    int& at =
                        cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(plotColumns_) +
                              static_cast<std::size_t>(c)];
                    if (at < 0 && in(own, c, r) && in(other, c, r)) {
                        at = static_cast<int>(k);
                    }
                }
            }
        }
        return cells;
    }

    void drawLines(const Scale& x, const Scale& left, const Scale& right) {
        Pixels pixels(plotColumns_, pixelRows());
        // Tracing in list order puts the first series on top, since a taken pixel is not
        // overwritten.
        for (std::size_t k = 0; k < chart_.series.size(); ++k) {
            trace(pixels, k, x, left, right);
        }
        const std::vector<int> bands = bandCells(x, left, right);
        const std::vector<int> meetings = meetingCells(x, left, right);
        for (int r = 0; r < plotRows_; ++r) {
            // Row r holds this pixel and the one below it: of 30 pixels, row 0 has 29 and 28.
            const int top = pixelRows() - 1 - 2 * r;
            for (int c = 0; c < plotColumns_; ++c) {
                const int upper = pixels.at(c, top);
                const int lower = pixels.at(c, top - 1);
                const std::size_t cell =
                    static_cast<std::size_t>(r) * static_cast<std::size_t>(plotColumns_) +
                    static_cast<std::size_t>(c);
                const int band = bands[cell];
                const int meet = meetings[cell];
                // A meeting hides the lines, and a line hides the band. A cell with none of them
                // is not touched, so the marker shows through.
                if (meet >= 0) {
                    const ChartMeeting& m = *chart_.series[static_cast<std::size_t>(meet)].meeting;
                    putText(canvas_, plotTop_ + r, plotLeft_ + c,
                            std::string(1, static_cast<char>(m.mark)), {m.colour, black});
                } else if (upper >= 0 || lower >= 0) {
                    const Halves h = halves(upper, lower);
                    putText(canvas_, plotTop_ + r, plotLeft_ + c, std::string(1, h.code),
                            h.colours);
                } else if (band >= 0) {
                    const std::uint8_t colour =
                        chart_.series[static_cast<std::size_t>(band)].colour;
                    putText(canvas_, plotTop_ + r, plotLeft_ + c, std::string(1, lightShade),
                            {dim(colour), black});
                }
            }
        }
    }

    // The whiskers, then the marks over them; the series listed first last, so that it shows.
    void drawPoints(const Scale& x, const Scale& left, const Scale& right) {
        // The index is unsigned: testing it before it is lowered ends the loop after 0 without
        // wrapping round.
        for (std::size_t k = chart_.series.size(); k-- > 0;) {
            const ChartSeries& s = chart_.series[k];
            // Nothing to draw without a mark or whiskers. A series with a band comes through only
            // for its marks.
            if (s.mark == 0 && (s.band || !hasInterval(s))) {
                continue;
            }
            const Scale& y = s.rightAxis ? right : left;
            for (std::size_t i = 0; i < chart_.x.size(); ++i) {
                const int column = plotLeft_ + pointColumn(x, k, i);
                const auto low = endPixel(y, at(s.low, i));
                const auto high = endPixel(y, at(s.high, i));
                if (!s.band && low && high) {
                    const int top = rowOfPixel(std::max(*low, *high));
                    const int bottom = rowOfPixel(std::min(*low, *high));
                    for (int row = top; row <= bottom; ++row) {
                        // An interval within one row shrinks to a cross; a taller one is capped at
                        // both ends.
                        const char glyph = top == bottom   ? cross
                                           : row == top    ? tickDown
                                           : row == bottom ? tickUp
                                                           : vertical;
                        put(row, column, std::string(1, glyph), s.colour);
                    }
                }
                // A missing value leaves out the mark but not the whiskers drawn above.
                const std::optional<double> place = y.place(at(s.values, i));
                if (s.mark != 0 && place) {
                    put(rowOfPixel(pixelOf(*place)), column,
                        std::string(1, static_cast<char>(s.mark)), s.colour);
                }
            }
        }
    }

    // A cell of two points. Where two series share it, the one drawn above is the text colour,
    // so that a terminal that cannot show the other (a bright background on 8 colours) can
    // still show it whole.
    struct Halves {
        char code;
        Colours colours;
    };

    // Picks the character for a cell from the series in its two halves. At least one must be a
    // series: with -1 in both, the colour lookup would run past the list.
    Halves halves(int upper, int lower) const {
        const auto colour = [&](int series) {
            return chart_.series[static_cast<std::size_t>(series)].colour;
        };
        if (upper == lower) {
            return {fullBlock, {colour(upper), black}};
        }
        if (lower < 0) {
            return {upperHalf, {colour(upper), black}};
        }
        // The lower half is the text colour when it is alone or its series comes first: upper 2
        // and lower 0 give a lower half block in the colour of series 0 on that of series 2.
        if (upper < 0 || lower < upper) {
            return {lowerHalf, {colour(lower), upper < 0 ? black : colour(upper)}};
        }
        return {upperHalf, {colour(upper), colour(lower)}};
    }

    Canvas& canvas_;
    Rect area_;
    const Chart& chart_;
    bool right_ = false;
    int plotLeft_ = 0;
    int plotColumns_ = 0;
    int plotTop_ = 0;
    // Text rows, not pixels, and final only after placeXTitle.
    int plotRows_ = 0;
    std::vector<int> offsets_;  // each series's columns from its x, where whiskers crowd
    int titleColumn_ = 0;       // where the x title starts
    bool titleRow_ = false;     // whether it has a row of its own
};

}  // namespace

// The painter is made anew for each call, so nothing of the layout carries over from one drawing
// to the next.
void drawChart(Canvas& canvas, const Rect& area, const Chart& chart) {
    ChartPainter(canvas, area, chart).draw();
}

}  // namespace selva
