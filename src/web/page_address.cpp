/*
 * Turns the text after the address's # into command-line arguments, and builds the options that
 * replay a run. Both split the text at "&" before they percent-decode, so that an encoded "&" or
 * "=" stays inside its name or value. Decoded bytes must also be UTF-8 without hidden characters,
 * and one bad part refuses the whole address.
 */
#include "web/page_address.hpp"

#include <algorithm>

#include "model/shown_text.hpp"
#include "web/run_link.hpp"

namespace selva {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The length of the UTF-8 sequence at the start of text, or 0 when none is there.
std::size_t utf8Length(std::string_view text) {
    // The text must not be empty, as its first byte is read unchecked.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte's range is narrower after four leads: E0 and F0 would otherwise allow
        // overlong forms, ED the surrogates (ED A0 80 would be U+D800), and F4 values above
        // U+10FFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

// What decodeURIComponent gives, when it gives text that an argument may hold.
std::optional<std::string> percentDecoded(std::string_view part) {
    std::string bytes;
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] != '%') {
            bytes += part[i];
            continue;
        }
        // A "%" needs two more bytes: at the end of "a%4" only two are left, and the text is
        // refused.
        if (part.size() - i < 3) {
            return std::nullopt;
        }
        const int high = hexValue(part[i + 1]), low = hexValue(part[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Checked only once all is decoded, since one character may take several escapes: %C3%A9 is a
    // single é.
    for (std::string_view rest = bytes; !rest.empty();) {
        const std::size_t length = utf8Length(rest);
        if (length == 0 || hiddenCharacterAt(rest, 0)) {
            return std::nullopt;
        }
        rest.remove_prefix(length);
    }
    return bytes;
}

// The address's parts between its "&"s, empty ones left out.
std::vector<std::string_view> parts(std::string_view options) {
    std::vector<std::string_view> found;
    while (!options.empty()) {
        // With no "&" left, find gives npos and the minimum makes it the rest's length; "a&&b"
        // gives a and b.
        const std::size_t end = std::min(options.find('&'), options.size());
        if (end > 0) {
            found.push_back(options.substr(0, end));
        }
        options.remove_prefix(std::min(end + 1, options.size()));
    }
    return found;
}

const std::string cannotRead =
    "The page's address cannot be read (a % that is not a whole, encoded character, or a "
    "control character, line separator or direction control): the page starts without its "
    "options.";

}  // namespace

AddressArguments addressArguments(std::string_view options) {
    if (options.size() > addressLimit) {
        return {{},
                "The page's address is too long (more than " + std::to_string(addressLimit) +
                    " characters after its #): the page starts without its options."};
    }
    AddressArguments read;
    for (const std::string_view part : parts(options)) {
        const std::size_t equals = part.find('=');
        const std::optional<std::string> name = percentDecoded(part.substr(0, equals));
        if (!name) {
            return {{}, cannotRead};
        }
        read.arguments.push_back("--" + *name);
        // A part without "=" gives a name alone, while "x=" gives --x and an empty value.
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::optional<std::string> value = percentDecoded(part.substr(equals + 1));
        if (!value) {
            return {{}, cannotRead};
        }
        read.arguments.push_back(*value);
    }
    return read;
}

std::optional<std::string> replayOptions(std::string_view options, std::string_view runOptions) {
    std::string kept;
    // Once the whole address has been read without a refusal, each name below decodes, so *name
    // holds a value.
    if (!addressArguments(options).refusal) {
        for (const std::string_view part : parts(options)) {
            const std::optional<std::string> name = percentDecoded(part.substr(0, part.find('=')));
            if (std::find(runLinkOptions.begin(), runLinkOptions.end(), *name) ==
                runLinkOptions.end()) {
                // Kept as written, still encoded: "a=1&seed=5" with the run's "seed=42" becomes
                // "a=1&seed=42".
                kept.append(part).append("&");
            }
        }
    }
    kept.append(runOptions);
    // Exactly addressLimit characters still pass, as they do in addressArguments.
    if (kept.size() > addressLimit) {
        return std::nullopt;
    }
    return kept;
}

}  // namespace selva
