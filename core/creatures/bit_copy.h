#pragma once

#include <cstring>
#include <type_traits>

namespace saver {

// The bits of `value` as a `To` of the same size: std::bit_cast, which not every standard library
// the project is built with has yet.
template <typename To, typename From>
To bitCopy(const From& value) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From>);
    To copy;
    std::memcpy(&copy, &value, sizeof copy);
    return copy;
}

}  // namespace saver
