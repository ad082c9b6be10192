#include "sim/thinned_samples.hpp"

#include <algorithm>
#include <array>

namespace selva {

namespace {

// The counts a chart draws.
constexpr std::array<std::int32_t RunSample::*, 3> charted = {
    &RunSample::alive, &RunSample::resistant, &RunSample::level};

// The most a span keeps: its first and last, each least and largest count with the samples
// either side of it, so that the lines into and out of a peak are the run's own, and the first
// with an antibiotic level, where the chart marks the regimen's start.
constexpr std::size_t keptASpan = 3 + charted.size() * 2 * 3;

// Marks what the span from begin to end keeps. The first sample of each least and largest
// count is the one kept, so that thinning thinned samples again, with spans as wide or wider,
// keeps the same ones.
void markSpan(const std::vector<RunSample>& samples, std::size_t begin, std::size_t end,
              std::vector<bool>& keep) {
    const auto around = [&](std::size_t i) {
        keep[i] = true;
        keep[i > 0 ? i - 1 : i] = true;
        keep[i + 1 < samples.size() ? i + 1 : i] = true;
    };
    keep[begin] = true;
    keep[end - 1] = true;
    const auto dosed = std::find_if(samples.begin() + static_cast<std::ptrdiff_t>(begin),
                                    samples.begin() + static_cast<std::ptrdiff_t>(end),
                                    [](const RunSample& s) { return s.level > 0; });
    if (dosed != samples.begin() + static_cast<std::ptrdiff_t>(end)) {
        keep[static_cast<std::size_t>(dosed - samples.begin())] = true;
    }
    for (const auto count : charted) {
        std::size_t least = begin;
        std::size_t largest = begin;
        for (std::size_t i = begin + 1; i < end; ++i) {
            const std::int32_t v = samples[i].*count;
            least = v < samples[least].*count ? i : least;
            largest = v > samples[largest].*count ? i : largest;
        }
        around(least);
        around(largest);
    }
}

}  // namespace

ThinnedSamples::ThinnedSamples(std::size_t buckets) : buckets_(std::max<std::size_t>(buckets, 1)) {}

void ThinnedSamples::add(const RunSample& sample) {
    kept_.push_back(sample);
    // Twice what a thinning leaves, so that each one costs no more than the samples since.
    if (kept_.size() > 2 * buckets_ * keptASpan) {
        thin();
    }
}

std::vector<RunSample> ThinnedSamples::take() {
    if (width_ > 0) {
        thin();
    }
    width_ = 0;
    return std::move(kept_);
}

// The spans grow only as the time does, by doubling, so that every earlier span lies whole
// in one of the new ones and the result is that of thinning every sample at once.
void ThinnedSamples::thin() {
    const std::int64_t origin = kept_.front().tick;
    const std::int64_t span = std::int64_t{kept_.back().tick} - origin;
    width_ = std::max<std::int64_t>(width_, 1);
    while (span / width_ >= static_cast<std::int64_t>(buckets_)) {
        width_ *= 2;
    }
    std::vector<bool> keep(kept_.size());
    for (std::size_t begin = 0; begin < kept_.size();) {
        const std::int64_t bucket = (kept_[begin].tick - origin) / width_;
        std::size_t end = begin + 1;
        while (end < kept_.size() && (kept_[end].tick - origin) / width_ == bucket) {
            ++end;
        }
        markSpan(kept_, begin, end, keep);
        begin = end;
    }
    std::size_t to = 0;
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        if (keep[i]) {
            kept_[to++] = kept_[i];
        }
    }
    kept_.resize(to);
}

}  // namespace selva
