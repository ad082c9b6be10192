/*
 * Finds the known names closest to one that was not recognised and words them for an error
 * message. nearestNames grades each candidate by editDistance or by a substring search, sorts them
 * and keeps three. didYouMean turns such a list into text, and shownName shortens a long name for
 * quoting.
 */
#include "model/nearest_names.hpp"

#include <algorithm>
#include <utility>

namespace selva {

namespace {

// Folds A to Z alone, whatever the locale; other bytes must match exactly.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::size_t editDistance(std::string_view a, std::string_view b) {
    // d[i][j] holds the edits between the first i characters of a and the first j of b, so row and
    // column 0 are pure deletions and insertions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) {
        d[i][0] = i;
    }
    for (std::size_t j = 0; j <= b.size(); ++j) {
        d[0][j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Swapped neighbours cost one edit, not two replacements: "lwo" to "low" is d[1][1] +
            // 1 = 1.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
                lower(a[i - 2]) == lower(b[j - 1])) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

std::vector<std::string> nearestNames(std::string_view name,
                                      const std::vector<std::string>& candidates,
                                      std::size_t limit) {
    // Near in spelling first, by edits; then names that begin with it, then names that hold it.
    enum Kind { spelling, prefix, part, unrelated };
    const auto kindOf = [&](const std::string& candidate, std::size_t distance) {
        if (distance <= limit) {
            return spelling;
        }
        // Two letters or fewer would be found in too many names to help.
        if (name.size() < 3 || name.size() > candidate.size()) {
            return unrelated;
        }
        const auto same = [](char a, char b) { return lower(a) == lower(b); };
        const auto at =
            std::search(candidate.begin(), candidate.end(), name.begin(), name.end(), same);
        return at == candidate.end() ? unrelated : at == candidate.begin() ? prefix : part;
    };
    struct Scored {
        Kind kind;
        std::size_t distance;
        const std::string* candidate;
    };
    std::vector<Scored> scored;
    for (const std::string& candidate : candidates) {
        // Names are at least as many edits apart as their lengths differ: a huge one is skipped.
        const std::size_t apart = name.size() > candidate.size() ? name.size() - candidate.size()
                                                                 : candidate.size() - name.size();
        // When the lengths alone differ by more than limit, that gap is enough to rule out
        // spelling, but kindOf may still find a prefix or part.
        const std::size_t distance = apart <= limit ? editDistance(name, candidate) : apart;
        const Kind kind = kindOf(candidate, distance);
        if (kind != unrelated) {
            // Prefix and part matches all get distance 0, so the stable sort leaves them in the
            // candidates' order.
            scored.push_back({kind, kind == spelling ? distance : 0, &candidate});
        }
    }
    // Kind compares by its declared order, so reordering the enum would reorder the suggestions.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        return std::pair(a.kind, a.distance) < std::pair(b.kind, b.distance);
    });
    std::vector<std::string> nearest;
    for (std::size_t i = 0; i < scored.size() && i < 3; ++i) {
        nearest.push_back(*scored[i].candidate);
    }
    return nearest;
}

std::string shownName(std::string_view name) {
    constexpr std::size_t most = 40;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Bytes 0x80 to 0xBF continue a UTF-8 character and are not counted, so the cut falls
        // where the 41st character starts and never splits one.
        const bool starts = (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80;
        if (starts && ++characters > most) {
            return std::string(name.substr(0, i)) + "...";
        }
    }
    return std::string(name);
}

std::string didYouMean(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first test wins, so a single name gets no " or ": two names read "; did you mean A
        // or B?".
        text += (i == 0 ? "; did you mean " : i + 1 == names.size() ? " or " : ", ");
        text += names[i];
    }
    return names.empty() ? text : text + "?";
}

}  // namespace selva
