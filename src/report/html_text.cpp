/*
 * Appends text to a page under construction, with separate escaping for markup, JSON and script
 * bodies. The functions share no state, so the caller must choose by the place where the text will
 * stand.
 */
#include "report/html_text.hpp"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace selva {

void appendHtmlText(std::string& page, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&':
                page += "&amp;";
                break;
            case '<':
                page += "&lt;";
                break;
            case '>':
                page += "&gt;";
                break;
            case '"':
                page += "&quot;";
                break;
            case '\'':
                page += "&#39;";
                break;
            default:
                page += c;
        }
    }
}

void appendJsonString(std::string& page, std::string_view text) {
    page += '"';
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters; the cast prevents that.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            page += '\\';
            page += c;
        } else if (byte < 0x20 || c == '<' || c == '>' || c == '&' || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            page += escape;
        } else {
            page += c;
        }
    }
    page += '"';
}

void appendJsonNumber(std::string& page, std::optional<double> value) {
    if (!value) {
        page += "null";
        return;
    }
    char digits[32];
    // The shortest form of a double fits in 32 characters; to_chars writes no NUL, so its end
    // pointer bounds the append.
    const auto end = std::to_chars(digits, digits + sizeof digits, *value).ptr;
    page.append(digits, end);
}

namespace {

// Only text is folded, so lower must already be in lower case.
bool startsWithFolded(std::string_view text, std::string_view lower) {
    if (text.size() < lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < lower.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

void appendScriptText(std::string& page, std::string_view script) {
    for (std::size_t i = 0; i < script.size(); ++i) {
        page += script[i];
        const std::string_view rest = script.substr(i + 1);
        // "</SCRIPT" becomes "<\x2fSCRIPT" and "<!--" becomes "<\x21--"; a '<' before anything
        // else stays as it is.
        if (script[i] == '<' && (rest.starts_with("!--") || startsWithFolded(rest, "/script"))) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(rest[0]));
            page += escape;
            // Steps over the character just written as an escape, which would otherwise appear
            // twice.
            ++i;
        }
    }
}

}  // namespace selva
