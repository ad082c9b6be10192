#pragma once

#include <stdexcept>

namespace selva {

// The base of every error the program tells its user about: a file that fails, an input that
// is refused, a terminal that cannot be driven. The message is whole, ready to be printed.
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace selva
