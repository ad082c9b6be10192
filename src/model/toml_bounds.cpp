#include "model/toml_bounds.hpp"

#include <utility>
#include <vector>

namespace selva {

namespace {

// A place in the text; columns count characters, as the parser's messages do.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool done() const { return at_ >= text_.size(); }
    char peek() const { return done() ? '\0' : text_[at_]; }
    bool startsWith(std::string_view s) const { return text_.substr(at_, s.size()) == s; }
    std::string place() const { return std::to_string(line_) + ":" + std::to_string(column_); }

    void step() {
        const auto c = static_cast<unsigned char>(text_[at_++]);
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column_;
        }
    }
    void step(std::size_t n) {
        for (std::size_t i = 0; i < n && !done(); ++i) {
            step();
        }
    }
    // Up to the line's end, which stays for the caller.
    void skipLine() {
        while (!done() && peek() != '\n') {
            step();
        }
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::size_t column_ = 1;
};

// A string of any of TOML's four kinds, the cursor on its first quote. A one-line string left
// open stops at the line's end, so that the line still ends the key or value.
void skipString(Cursor& at) {
    const char quote = at.peek();
    const std::string triple(3, quote);
    if (at.startsWith(triple)) {
        at.step(3);
        while (!at.done() && !at.startsWith(triple)) {
            at.step(quote == '"' && at.peek() == '\\' ? 2 : 1);
        }
        at.step(3);
        // Up to two quotes more belong to the string: """a""""" holds a"".
        for (int i = 0; i < 2 && at.peek() == quote; ++i) {
            at.step();
        }
        return;
    }
    at.step();
    while (!at.done() && at.peek() != '\n' && at.peek() != quote) {
        if (quote == '"' && at.peek() == '\\') {
            at.step();
            if (at.done() || at.peek() == '\n') {
                break;
            }
        }
        at.step();
    }
    if (at.peek() == quote) {
        at.step();
    }
}

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Walks the text as TOML's grammar nests it, without building anything: a key is read up to
// its '=', a value up to the line's end outside any list or inline table.
class Depths {
  public:
    Depths(std::string_view text, const std::string& path) : at_(text), path_(path) {}

    std::optional<std::string> check() {
        while (!at_.done() && !refused_) {
            const char c = at_.peek();
            if (c == '#') {
                at_.skipLine();
            } else if (c == '\n') {
                at_.step();
                if (open_.empty()) {
                    startKey(0);
                }
            } else if (inKey_) {
                key(c);
            } else {
                value(c);
            }
        }
        return refused_;
    }

  private:
    void startKey(std::size_t base) {
        inKey_ = true;
        keyBase_ = base;
        parts_ = 0;
        depth_ = base;
    }

    // A key's parts alone, or with the lists and inline tables around it.
    void deeper(std::size_t depth, bool keyAlone) {
        depth_ = depth;
        if (depth_ > tomlDepthLimit && !refused_) {
            const std::string limit = std::to_string(tomlDepthLimit);
            refused_ = path_ + ":" + at_.place() + ": " +
                       (keyAlone ? "a key of more than " + limit + " parts"
                                 : "nested more than " + limit + " levels deep");
        }
    }

    void key(char c) {
        if (c == '[' && open_.empty() && parts_ == 0) {
            header();
        } else if (c == '=') {
            inKey_ = false;
            at_.step();
        } else if (c == '}') {
            close();
        } else if (c == '.') {
            ++parts_;
            deeper(keyBase_ + parts_, open_.empty());
            at_.step();
        } else if (blank(c)) {
            at_.step();
        } else {
            if (parts_ == 0) {
                parts_ = 1;
                deeper(keyBase_ + 1, open_.empty());
            }
            if (c == '"' || c == '\'') {
                skipString(at_);
            } else {
                at_.step();
            }
        }
    }

    void value(char c) {
        if (c == '"' || c == '\'') {
            skipString(at_);
            return;
        }
        if (c == '[' || c == '{') {
            open_.emplace_back(c, depth_);
            deeper(depth_ + 1, false);
            at_.step();
            if (c == '{') {
                startKey(depth_);
            }
            return;
        }
        if (c == ']' || c == '}') {
            close();
            return;
        }
        if (c == ',' && !open_.empty() && open_.back().first == '{') {
            at_.step();
            startKey(open_.back().second + 1);
            return;
        }
        at_.step();
    }

    void close() {
        if (!open_.empty()) {
            depth_ = open_.back().second;
            open_.pop_back();
        }
        inKey_ = false;
        at_.step();
    }

    // [a.b.c] or [[a.b.c]]: parts counted up to the closing bracket.
    void header() {
        at_.step(at_.startsWith("[[") ? 2 : 1);
        std::size_t parts = 1;
        while (!at_.done() && at_.peek() != ']' && at_.peek() != '\n' && !refused_) {
            const char c = at_.peek();
            if (c == '"' || c == '\'') {
                skipString(at_);
                continue;
            }
            if (c == '.' && ++parts > tomlDepthLimit) {
                refused_ = path_ + ":" + at_.place() + ": a table header of more than " +
                           std::to_string(tomlDepthLimit) + " parts";
            }
            at_.step();
        }
        // The rest of the line is a value's, so that the line's end starts a key again.
        inKey_ = false;
        depth_ = 0;
        at_.skipLine();
    }

    Cursor at_;
    const std::string& path_;
    std::optional<std::string> refused_;
    // Each open list or inline table, with the depth outside it.
    std::vector<std::pair<char, std::size_t>> open_;
    bool inKey_ = true;
    std::size_t keyBase_ = 0;
    std::size_t parts_ = 0;
    std::size_t depth_ = 0;
};

}  // namespace

std::optional<std::string> tomlBoundsError(std::string_view text, const std::string& path) {
    if (text.size() > tomlSizeLimit) {
        Cursor at(text);
        at.step(tomlSizeLimit);
        return path + ":" + at.place() + ": larger than " + std::to_string(tomlSizeLimit) +
               " bytes, the most read here";
    }
    return Depths(text, path).check();
}

}  // namespace selva
