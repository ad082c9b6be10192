/*
 * Writes each entry the page keeps for param.dat and output.dat to its file once its check passes,
 * collects the refusals of the others, and then tells the page that the files are in place.
 */
#include "web/kept_restore.hpp"

#include "io/replacing_file.hpp"
#include "web/kept_files.hpp"
#include "web/page.hpp"

namespace selva {

std::vector<std::string> restoreKeptFiles() {
    std::vector<std::string> refusals;
    const auto restore = [&refusals](const char* name, KeptFile (*check)(std::string_view)) {
        if (const std::optional<std::string> entry = page::kept(name)) {
            const KeptFile file = check(*entry);
            if (file.refusal) {
                refusals.push_back(*file.refusal);
            } else {
                replaceFile(name, file.bytes);
            }
        }
    };
    restore("param.dat", keptParameters);
    restore("output.dat", keptLog);
    page::filesRestored();
    return refusals;
}

}  // namespace selva
