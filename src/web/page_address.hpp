#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selva {

// The longest address options the page reads: a link to a run with every F1 press of a long
// run is far shorter.
inline constexpr std::size_t addressLimit = 8192;

// The command line's arguments that the page's address gives after its "#":
// "seed=42&preset=full-course" is --seed 42 --preset full-course. Names and values are
// percent-encoded, as a browser writes them.
struct AddressArguments {
    std::vector<std::string> arguments;
    // Why the address could not be read at all; the arguments are then empty.
    std::optional<std::string> refusal;
};
AddressArguments addressArguments(std::string_view options);

// The options that replay a run on this page: those of its address that are not the run's
// own, then the run's (see runLink); the run's alone when the address could not be read.
// None when they are longer than the page reads (a run with a great many F1 presses).
std::optional<std::string> replayOptions(std::string_view options, std::string_view runOptions);

}  // namespace selva
