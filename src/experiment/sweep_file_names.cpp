/*
 * Builds the names of a sweep's runs, series and lock files around one shared shard suffix, so the
 * three agree on the slice.
 */
#include "experiment/sweep_file_names.hpp"

namespace selva {

namespace {

// Index 2 and count 5 give ".2-of-5"; no shard gives an empty suffix.
std::string suffix(const std::optional<Shard>& shard) {
    if (!shard) {
        return {};
    }
    std::string text = ".";
    text += std::to_string(shard->index);
    text += "-of-";
    text += std::to_string(shard->count);
    return text;
}

}  // namespace

std::string runsFileName(const std::optional<Shard>& shard) {
    return "runs" + suffix(shard) + ".csv";
}

std::string seriesFileName(const std::optional<Shard>& shard) {
    return "series" + suffix(shard) + ".csv";
}

std::string lockFileName(const std::optional<Shard>& shard) {
    return "sweep" + suffix(shard) + ".lock";
}

}  // namespace selva
