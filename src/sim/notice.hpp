#pragma once

#include <string_view>

namespace selva {

// Tells the user why a run ended early, once the run is back on the 80 x 25 screen; returns
// when the user has read it.
class Notice {
  public:
    virtual ~Notice() = default;
    virtual void show(std::string_view text) = 0;
};

}  // namespace selva
