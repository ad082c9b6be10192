/*
 * Reads and parses TOML files and turns parse failures into TomlError messages that begin with
 * path, line and column. parseToml checks the bounds, then lets toml++ parse. For a key defined
 * twice, redefinition finds the key in the text itself through lineOf and keyOnLine; other errors
 * keep the library's description.
 */
#include "store/toml_file.hpp"

#include <optional>

#include "io/file.hpp"
#include "model/shown_text.hpp"
#include "model/toml_bounds.hpp"
#include "store/redefined_key.hpp"

namespace selva {

namespace {

std::string_view lineOf(std::string_view text, std::size_t number) {
    std::size_t start = 0;
    for (std::size_t n = 1; n < number && start != std::string_view::npos; ++n) {
        start = text.find('\n', start);
        // npos is kept as it is, since npos + 1 would wrap to 0 and give the first line.
        start = start == std::string_view::npos ? start : start + 1;
    }
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find('\n', start) - start);
}

// toml++ names a redefined key from a buffer that garbles a quoted one ('"a"a" '): the key as
// the line writes it instead, at its own place.
std::optional<std::string> redefinition(std::string_view text, const std::string& path,
                                        const toml::parse_error& error) {
    const std::string_view what = error.description();
    // Told by the wording of toml++'s messages. One that matches neither phrase is shown with the
    // library's own description.
    if (what.find("cannot redefine existing") == std::string_view::npos &&
        what.find("cannot insert") == std::string_view::npos) {
        return std::nullopt;
    }
    const bool header = what.starts_with("Error while parsing table header");
    const toml::source_position at = error.source().begin;
    const auto key = keyOnLine(lineOf(text, at.line), at.column, header);
    if (!key) {
        return std::nullopt;
    }
    return path + ":" + std::to_string(at.line) + ":" + std::to_string(key->column) + ": " +
           (header ? "table " : "key ") + shownText(key->text) +
           " redefines a key or table defined before";
}

}  // namespace

std::string tomlPlace(const toml::source_position& at) {
    return std::to_string(at.line) + ":" + std::to_string(at.column);
}

std::string readTomlFile(const std::string& path) {
    return readWholeFile(path, tomlSizeLimit);
}

toml::table parseToml(std::string_view text, const std::string& path) {
    // Comes first, so that a text out of bounds never reaches the parser.
    if (const auto refused = tomlBoundsError(text, path)) {
        throw TomlError(*refused);
    }
    try {
        return toml::parse(text, std::string_view(path));
    } catch (const toml::parse_error& error) {
        throw TomlError(redefinition(text, path, error)
                            .value_or(path + ":" + tomlPlace(error.source().begin) + ": " +
                                      std::string(error.description())));
    }
}

}  // namespace selva
