#pragma once

#include <stdexcept>

namespace selva {

// Every error of the program that reaches the user as one message: a file that failed, an
// input refused. Its text is the message, without the program's name.
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace selva
