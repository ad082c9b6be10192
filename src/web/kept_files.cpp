#include "web/kept_files.hpp"

#include "store/param_file.hpp"

namespace selva {

namespace {

// Far more than the browser's storage holds for a page (a few million characters).
constexpr std::size_t entryLimit = std::size_t{1} << 24;

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    return c == '/' ? 63 : -1;
}

const std::string startsFromDefaults =
    ": the page starts from the defaults, and the next Exit or Load param.dat replaces it.";

// An empty param.dat gives the defaults (the page keeps one until the first Exit), and bytes
// past the 17 records are a later version's, which Exit keeps, both as the terminal reads them.
std::optional<std::string> paramSizeFault(std::uint64_t size) {
    if (size > 0 && size < paramFileSize) {
        return std::to_string(size) + " bytes, where a param.dat has " +
               std::to_string(paramFileSize);
    }
    if (size > paramFileLimit) {
        return std::to_string(size) + " bytes, where a param.dat has at most " +
               std::to_string(paramFileLimit);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> fromBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        // "xx==" holds one byte, "xxx=" two.
        const std::size_t padding = last && text[at + 3] == '=' ? (text[at + 2] == '=' ? 2 : 1) : 0;
        unsigned group = 0;
        for (std::size_t i = 0; i < 4 - padding; ++i) {
            const int value = sextet(text[at + i]);
            if (value < 0) {
                return std::nullopt;
            }
            group = group << 6 | static_cast<unsigned>(value);
        }
        group <<= 6 * padding;
        // Bits past the last byte are zero in what btoa writes.
        if ((group & ((1U << (8 * padding)) - 1)) != 0) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < 3 - padding; ++i) {
            bytes += static_cast<char>(group >> (16 - 8 * i) & 0xFF);
        }
    }
    return bytes;
}

KeptFile keptParameters(std::string_view entry) {
    const std::optional<std::string> bytes =
        entry.size() <= entryLimit ? fromBase64(entry) : std::nullopt;
    if (!bytes) {
        return {
            {},
            "The param.dat this browser kept is not a file the page wrote" + startsFromDefaults};
    }
    if (const std::optional<std::string> fault = paramSizeFault(bytes->size())) {
        return {{},
                "The param.dat this browser kept is not one (it has " + *fault + ")" +
                    startsFromDefaults};
    }
    return {*bytes, std::nullopt};
}

KeptFile keptLog(std::string_view entry) {
    std::optional<std::string> bytes =
        entry.size() <= entryLimit ? fromBase64(entry) : std::nullopt;
    if (!bytes) {
        return {{},
                "The last run log this browser kept is not a file the page wrote: there is "
                "no output.dat.1 this time."};
    }
    return {std::move(*bytes), std::nullopt};
}

std::optional<std::string> paramUploadRefusal(std::uint64_t size) {
    if (const std::optional<std::string> fault = paramSizeFault(size)) {
        return "That file is not a param.dat: it has " + *fault +
               ". The parameters stay as they are.";
    }
    return std::nullopt;
}

}  // namespace selva
