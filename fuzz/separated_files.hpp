#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace selva::fuzz {

// The files of an input, each ended by a record separator (0x1E); what follows the last one is
// no file.
inline std::vector<std::string_view> filesOf(std::string_view input) {
    std::vector<std::string_view> files;
    for (std::size_t end; (end = input.find('\x1e')) != std::string_view::npos;) {
        files.push_back(input.substr(0, end));
        input.remove_prefix(end + 1);
    }
    return files;
}

}  // namespace selva::fuzz
