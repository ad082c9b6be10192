#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace selva {

// The browser's storage keeps the page's files in base64, as its script writes them; what is
// read back is checked as outside input.
struct KeptFile {
    std::string bytes;
    // Why the entry was not taken, told below the screen; the bytes are then empty.
    std::optional<std::string> refusal;
};

// The entry kept for param.dat: Exit's 17 records, and what a later version keeps after them.
KeptFile keptParameters(std::string_view entry);
// The entry kept for the last run log, output.dat.
KeptFile keptLog(std::string_view entry);

// Why a file of this many bytes, given to Load param.dat, is not a param.dat; nothing when it
// can be one.
std::optional<std::string> paramUploadRefusal(std::uint64_t size);

// The bytes of strict base64 (padded, no spaces), as btoa writes it; nothing for other text.
std::optional<std::string> fromBase64(std::string_view text);

}  // namespace selva
