#pragma once

#include "screen/canvas.hpp"
#include "screen/chart_data.hpp"
#include "ui/toolkit/geometry.hpp"

namespace selva {

// The chart on black in a rectangle of the forms' screen: a top row of titles and legend, the
// plot in half-block cells (two points a cell, one above the other), the x axis and its labels.
void drawChart(Canvas& canvas, const Rect& area, const Chart& chart);

}  // namespace selva
