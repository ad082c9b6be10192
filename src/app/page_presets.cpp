#include "app/page_presets.hpp"

#include "base/error.hpp"
#include "store/preset_source.hpp"
#include "store/presets.hpp"

namespace selva {

namespace {

// Where the page's script puts the sources, beside the parameter files made from them.
const std::filesystem::path presetDirectory = "/presets";

}  // namespace

std::filesystem::path makePagePresets() {
    for (const Preset& preset : readPresets(presetDirectory)) {
        if (const auto refusal =
                makePresetFile((presetDirectory / (preset.name + ".set")).string(),
                               (presetDirectory / (preset.name + ".dat")).string())) {
            throw Error(preset.name + ".set: " + *refusal);
        }
    }
    return presetDirectory;
}

}  // namespace selva
