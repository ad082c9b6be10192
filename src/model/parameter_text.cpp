/*
 * Moves parameter text between UTF-8, as typed or stored, and the single-byte code page 437 form
 * of a variant's name. Inward, characters are decoded and mapped one at a time into a separate
 * string, so a failure part-way leaves the input whole. Outward, a name becomes UTF-8 again, plain
 * for display or quoted and escaped for TOML. Numbers pass through unchanged.
 */
#include "model/parameter_text.hpp"

#include <cstdio>

#include "model/cp437.hpp"

namespace selva {

namespace {

std::string codePoint(char32_t c) {
    char text[16];
    // %04X sets a least width, not a greatest: 0x9 gives U+0009, and 0x1F600 keeps its five
    // digits.
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// The character itself where a terminal can show it, and always its code point.
std::string described(char32_t c) {
    if (isControl(c)) {
        return codePoint(c);
    }
    std::string text = "\"";
    cp437::appendUtf8(text, c);
    return text + "\" (" + codePoint(c) + ")";
}

}  // namespace

std::optional<std::string> nameToCodePage437(std::string& value) {
    std::string converted;
    for (std::size_t at = 0; at < value.size();) {
        const auto decoded = cp437::decodeUtf8(value, at);
        if (!decoded) {
            return "the value is not UTF-8 text";
        }
        const auto code = cp437::fromUnicode(decoded->character);
        if (!code) {
            return "the character " + described(decoded->character) + " has no code page 437 code";
        }
        converted += static_cast<char>(*code);
        at += decoded->length;
    }
    // Reached only when every character has mapped: for "a€" the 'a' is already in converted when
    // the euro sign fails, yet value still holds both.
    value = converted;
    return std::nullopt;
}

// Stops at the first failing value. Name values before it are already code page 437 by then, so a
// second call would decode those bytes as UTF-8. Unknown names are passed over without an error.
std::optional<std::string> namesToCodePage437(Assignments& assignments) {
    for (auto& [name, value] : assignments) {
        const ParameterName* found = findParameterName(name);
        if (found != nullptr && found->isText) {
            if (auto error = nameToCodePage437(value)) {
                std::string message = name;
                message.append("=").append(value).append(": ").append(*error);
                return message;
            }
        }
    }
    return std::nullopt;
}

std::string typedValue(const ParameterName& name, std::string_view value) {
    return name.isText ? cp437::toUtf8(value) : std::string(value);
}

std::string tomlValue(const ParameterName& name, std::string_view value) {
    if (!name.isText) {
        return std::string(value);
    }
    std::string text = "\"";
    for (const char c : value) {
        // Taken as unsigned first: where char is signed, byte 0x82 would be negative and pass for
        // a control code below 0x20.
        const auto code = static_cast<std::uint8_t>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (code < 0x20 || code == 0x7F) {
            // The bytes that a name cannot hold, kept as they are so that they show.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(code));
            text += escape;
        } else {
            cp437::appendUtf8(text, cp437::toUnicode(code));
        }
    }
    return text + "\"";
}

}  // namespace selva
