/*
 * Walks the line from quote to quote and comma to comma, overwriting the strings already in fields
 * and trimming the surplus at the end.
 */
#include "report/csv_fields.hpp"

namespace selva {

bool splitCsvLine(std::string_view line, std::vector<std::string>& fields) {
    std::size_t count = 0;
    std::size_t at = 0;
    while (true) {
        if (fields.size() == count) {
            fields.emplace_back();
        }
        std::string& field = fields[count++];
        field.clear();
        if (at < line.size() && line[at] == '"') {
            ++at;
            while (true) {
                const std::size_t quote = line.find('"', at);
                if (quote == std::string_view::npos) {
                    return false;
                }
                field.append(line.substr(at, quote - at));
                at = quote + 1;
                // A doubled quote stands for one: "a""b" appends a, then a quote, then b.
                if (at < line.size() && line[at] == '"') {
                    field += '"';
                    ++at;
                    continue;
                }
                break;
            }
        }
        const std::size_t comma = line.find(',', at);
        // Without a further comma the length exceeds what is left and substr stops at the line's
        // end, so an empty line gives one empty field.
        field.append(line.substr(at, comma - at));
        if (comma == std::string_view::npos) {
            break;
        }
        at = comma + 1;
    }
    fields.resize(count);
    return true;
}

}  // namespace selva
