#pragma once

#include "base/error.hpp"

namespace selva {

// A sweep that must not start or go on: another experiment's directory, a missing shard.
class SweepError : public Error {
  public:
    using Error::Error;
};

}  // namespace selva
