#include "web/page.hpp"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "model/cp437.hpp"
#include "web/kept_files.hpp"

// Each of these calls the page's script (web/page.js), which is on Module.selva.

EM_JS(void, selva_show, (const std::uint8_t* cells, int rows, int cursorRow, int cursorColumn), {
    Module.selva.show(HEAPU8.subarray(cells, cells + rows * 80 * 3), rows, cursorRow, cursorColumn);
});

EM_JS(int, selva_run_rows, (), { return Module.selva.runRows(); });

// The shift by 2 turns a byte address into an index of 32-bit elements. subarray is a view, not a
// copy, and the table is a local of describeGlyphs, so the view is good only during the call.
EM_JS(void, selva_describe_glyphs, (const std::uint32_t* table),
      { Module.selva.describeGlyphs(HEAPU32.subarray(table >> 2, (table >> 2) + 256)); });

// A text from the page, in memory that the caller frees; null for none.
EM_JS(char*, selva_text, (const char* what, const char* name), {
    const text = Module.selva[UTF8ToString(what)](UTF8ToString(name));
    if (text == null) {
        return 0;
    }
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

EM_JS(void, selva_files_restored, (), { Module.selva.filesRestored(); });

// Other page code can run before this returns, so state it might change has to be read again
// afterwards.
EM_ASYNC_JS(int, selva_wait_for_input, (int milliseconds),
            { return await Module.selva.waitForInput(milliseconds); });

EM_ASYNC_JS(void, selva_yield, (), { await Module.selva.yieldOnce(); });

// performance.now() counts in milliseconds, hence the division.
EM_JS(double, selva_now, (), { return performance.now() / 1000; });

EM_JS(void, selva_tone, (double hertz, double seconds), { Module.selva.tone(hertz, seconds); });

EM_JS(void, selva_run_ended, (const char* link), { Module.selva.runEnded(UTF8ToString(link)); });

EM_JS(void, selva_set_address_preset, (const char* name),
      { Module.selva.setAddressPreset(UTF8ToString(name)); });

EM_JS(void, selva_files_changed, (), { Module.selva.filesChanged(); });

EM_JS(void, selva_ended, (), { Module.selva.ended(); });

namespace selva::page {

namespace {

std::function<std::string()> offeredParameters;

std::optional<std::string> pageText(const char* what, std::string_view name = {}) {
    char* copy = selva_text(what, std::string(name).c_str());
    if (copy == nullptr) {
        return std::nullopt;
    }
    std::string copied{copy};
    std::free(copy);
    return copied;
}

}  // namespace

std::string address() {
    return pageText("address").value_or("");
}

void setAddressPreset(const std::string& name) {
    selva_set_address_preset(name.c_str());
}

std::optional<std::string> kept(std::string_view name) {
    return pageText("kept", name);
}

void filesRestored() {
    selva_files_restored();
}

void describeGlyphs() {
    std::array<std::uint32_t, 256> table{};
    for (std::size_t code = 0; code < table.size(); ++code) {
        table[code] = cp437::toUnicode(static_cast<std::uint8_t>(code));
    }
    selva_describe_glyphs(table.data());
}

// The page reads the cells where they are, three bytes each.
static_assert(sizeof(Cell) == 3 && alignof(Cell) == 1);

void show(const Canvas& screen, std::optional<CursorAt> cursor) {
    // The script finds the cells by address and takes 80 to a row, so the canvas must have that
    // width. A cursor at -1, -1 means there is none.
    selva_show(reinterpret_cast<const std::uint8_t*>(screen.cells().data()), screen.rows(),
               cursor ? cursor->row : -1, cursor ? cursor->column : -1);
}

int runRows() {
    return selva_run_rows();
}

std::optional<std::string> takeInput() {
    return pageText("takeInput");
}

bool waitForInput(int milliseconds) {
    return selva_wait_for_input(milliseconds) != 0;
}

void yield() {
    selva_yield();
}

double now() {
    return selva_now();
}

void tone(double hertz, double seconds) {
    selva_tone(hertz, seconds);
}

void runEnded(const std::string& link) {
    // The script turns the bytes into a string of its own during the call, so the pointer need not
    // last longer.
    selva_run_ended(link.c_str());
}

void filesChanged() {
    selva_files_changed();
}

void ended() {
    selva_ended();
}

ParameterOffer::ParameterOffer(std::function<std::string()> bytes) {
    offeredParameters = std::move(bytes);
}

ParameterOffer::~ParameterOffer() {
    offeredParameters = nullptr;
}

}  // namespace selva::page

// What the page's Load param.dat asks before it keeps a file of this many bytes: why it is not
// a param.dat, or an empty text. The text lives until the next call, for the script to copy.
extern "C" EMSCRIPTEN_KEEPALIVE const char* selva_upload_refusal(double size) {
    static std::string refusal;
    refusal = selva::paramUploadRefusal(static_cast<std::uint64_t>(std::clamp(size, 0.0, 1e18)))
                  .value_or("");
    return refusal.c_str();
}

// What the page's Download param.dat asks at the press: the size and the address of the bytes,
// and whether they are instead why there are none, living until the next call; null when the
// program offers none (it has not started or has ended), so that the page takes the file.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint32_t* selva_parameter_bytes() {
    static std::string bytes;
    static std::array<std::uint32_t, 3> given{};
    if (!selva::page::offeredParameters) {
        return nullptr;
    }
    bool refused = false;
    try {
        bytes = selva::page::offeredParameters();
    } catch (const std::exception& error) {
        bytes = error.what();
        refused = true;
    }
    given = {static_cast<std::uint32_t>(bytes.size()),
             static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(bytes.data())),
             refused ? 1u : 0u};
    return given.data();
}
