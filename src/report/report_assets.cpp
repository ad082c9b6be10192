/*
 * Assembles files into the program's read-only data and hands them out as string views. The macro
 * emits a start label, a file's bytes and an end label; the extern declarations name those labels
 * for C++, and reportAssets turns each pair into a view. Nothing is copied, so the views last as
 * long as the program runs.
 */
#include "report/report_assets.hpp"

// Each file as read-only bytes between two symbols; the build names the files and rebuilds this
// when one changes.
#define SELVA_EMBED(symbol, file)                                                            \
    asm(".section .rodata\n.balign 16\n.globl " #symbol "\n.hidden " #symbol "\n" #symbol    \
        ":\n.incbin \"" file "\"\n.globl " #symbol "_end\n.hidden " #symbol "_end\n" #symbol \
        "_end:\n.previous\n")

SELVA_EMBED(selva_vega, SELVA_REPORT_VEGA);
SELVA_EMBED(selva_vega_lite, SELVA_REPORT_VEGA_LITE);
SELVA_EMBED(selva_report_script, SELVA_REPORT_SCRIPT);
SELVA_EMBED(selva_report_style, SELVA_REPORT_STYLE);
SELVA_EMBED(selva_report_licences, SELVA_REPORT_LICENCES);

extern "C" {
extern const char selva_vega[], selva_vega_end[];
extern const char selva_vega_lite[], selva_vega_lite_end[];
extern const char selva_report_script[], selva_report_script_end[];
extern const char selva_report_style[], selva_report_style_end[];
extern const char selva_report_licences[], selva_report_licences_end[];
}

namespace selva {

namespace {

// The end label lies one past the last byte, so the difference is the size; .incbin adds no
// terminating NUL.
std::string_view between(const char* begin, const char* end) {
    return {begin, static_cast<std::size_t>(end - begin)};
}

}  // namespace

// The libraries come first because the page writes the scripts in this order.
PageAssets reportAssets() {
    return {{between(selva_vega, selva_vega_end), between(selva_vega_lite, selva_vega_lite_end),
             between(selva_report_script, selva_report_script_end)},
            between(selva_report_style, selva_report_style_end),
            between(selva_report_licences, selva_report_licences_end)};
}

}  // namespace selva
