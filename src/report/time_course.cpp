/*
 * Gathers runs into samples: addSample counts a row at once, while addExtinction just notes where
 * a run's zeros start, which finish spreads to the horizon by a running sum.
 */
#include "report/time_course.hpp"

namespace selva {

namespace {

template <class Item>
Item& at(std::vector<Item>& items, std::int64_t index) {
    const auto place = static_cast<std::size_t>(index);
    if (items.size() <= place) {
        items.resize(place + 1);
    }
    return items[place];
}

}  // namespace

void TimeCourse::addSample(std::int32_t interval, std::int64_t tick, std::int64_t alive,
                           std::int64_t resistant) {
    if (tick % interval != 0) {
        return;
    }
    Sample& sample = at(samples_, tick / interval);
    sample.alive.add(static_cast<double>(alive));
    sample.resistant.add(static_cast<double>(resistant));
}

// With an interval of 10, a run extinct at tick 37 has zeros from sample 4 (tick 40), and one
// extinct at tick 40 from sample 5.
void TimeCourse::addExtinction(std::int32_t interval, std::int64_t finalTick) {
    // The sample at the final tick itself, if there is one, shows the empty world already.
    ++at(extinctFrom_, finalTick / interval + 1);
}

void TimeCourse::finish(std::int32_t interval, std::int64_t horizon) {
    const std::int64_t last = horizon / interval;
    // Called for its growth alone, so that the loop's index stays in range when the runs ended
    // early.
    at(samples_, last);
    std::int64_t extinct = 0;
    for (std::int64_t i = 0; i <= last; ++i) {
        extinct += i < static_cast<std::int64_t>(extinctFrom_.size())
                       ? extinctFrom_[static_cast<std::size_t>(i)]
                       : 0;
        Sample& sample = samples_[static_cast<std::size_t>(i)];
        sample.alive.addRepeated(0, extinct);
        sample.resistant.addRepeated(0, extinct);
    }
    extinctFrom_.clear();
}

}  // namespace selva
