#include "ui/forms/loaded_value.hpp"

namespace selva {

bool keepsLoaded(const ControlRef& field, std::int32_t loaded) {
    return !field.edited() && loaded >= 1;
}

}  // namespace selva
