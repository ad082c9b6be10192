#pragma once

namespace selva {

// One run with the default parameters on the terminal; returns the exit status.
int runInteractive();

}  // namespace selva
