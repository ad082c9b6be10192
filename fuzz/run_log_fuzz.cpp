// The run-log reader of `selvagorium chart`, and the chart drawn from what it accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "screen/canvas.hpp"
#include "sim/run_log_reader.hpp"
#include "ui/forms/run_chart.hpp"
#include "ui/toolkit/chart_control.hpp"

// Feeds the input bytes to the run-log reader and checks what comes out. A refusal ends the input
// once its line number is found not to be negative. An accepted log must hold a run, and that
// run's samples are checked one by one. If there are any, the run is drawn and its summary line
// must not be empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace selva;
    LineReader in(std::string(reinterpret_cast<const char*>(data), size), runLogLineLimit);
    RunLog log;
    try {
        log = readRunLog(in);
    } catch (const RunLogError& error) {
        fuzz::check(error.line() >= 0, "a refusal names a line or the whole file");
        return 0;
    }
    fuzz::check(log.runs > 0, "an accepted log holds a run");
    RunHistory& last = log.run;
    for (std::size_t i = 0; i < last.samples.size(); ++i) {
        const RunSample& sample = last.samples[i];
        fuzz::check(sample.tick >= 0 && sample.tick % 5 == 0, "a tick is whole seconds x 5");
        fuzz::check(sample.alive >= 0 && sample.resistant >= 0 && sample.level >= 0 &&
                        sample.naturalDeaths >= 0 && sample.antibioticDeaths >= 0,
                    "no count is negative");
        // The first sample has none before it, so i == 0 must be tested before samples[i - 1] is
        // read. Equal ticks pass: 5, 5, 10 is accepted, 10, 5 is not.
        fuzz::check(i == 0 || sample.tick >= last.samples[i - 1].tick, "the time never goes back");
    }
    if (last.samples.empty()) {
        return 0;
    }
    last.source = "output.dat";
    // The chart form's plot area.
    const Rect area{2, 1, 19, 78};
    for (const bool logScale : {false, true}) {
        Canvas canvas;
        drawChart(canvas, area, runChart(last, logScale));
    }
    fuzz::check(!runSummary(last).empty(), "a summary line");
    return 0;
}
