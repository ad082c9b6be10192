// What the page reads from outside: the options after its address's "#", and the entries the
// browser's storage keeps for its files.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "web/kept_files.hpp"
#include "web/page_address.hpp"

namespace {

// btoa's text for the bytes, to hold the decoder to the one text it writes for them.
std::string toBase64(std::string_view bytes) {
    constexpr std::string_view digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - at);
        unsigned group = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            group = group << 8 | (i < n ? static_cast<unsigned char>(bytes[at + i]) : 0U);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            text += i <= n ? digits[group >> (18 - 6 * i) & 63] : '=';
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace selva;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const AddressArguments read = addressArguments(input);
    fuzz::check(!read.refusal || read.arguments.empty(), "a refused address gives no argument");
    fuzz::check(read.arguments.empty() || read.arguments[0].starts_with("--"),
                "the first argument is an option");
    for (const std::string& argument : read.arguments) {
        fuzz::check(std::none_of(argument.begin(), argument.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
                    "an argument holds no control character");
    }
    // No link is offered only where the address's own options leave the run's no room.
    if (const std::optional<std::string> replay = replayOptions(input, "seed=1")) {
        fuzz::check(replay->ends_with("seed=1"), "the run's options end its replay");
        fuzz::check(!addressArguments(*replay).refusal, "a replay's address can be read");
    } else {
        fuzz::check(input.size() > 8000, "a short address leaves room for the run's options");
    }

    if (const std::optional<std::string> bytes = fromBase64(input)) {
        fuzz::check(toBase64(*bytes) == input, "only btoa's text for the bytes is taken");
    }
    const KeptFile parameters = keptParameters(input);
    fuzz::check(parameters.refusal ? parameters.bytes.empty()
                                   : !paramUploadRefusal(parameters.bytes.size()),
                "a kept param.dat is one that Load param.dat takes, or refused");
    const KeptFile log = keptLog(input);
    fuzz::check(!log.refusal || log.bytes.empty(), "a refused log gives no bytes");
    return 0;
}
