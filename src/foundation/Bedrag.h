#pragma once
// Whole-euro arithmetic. Amounts are signed 32-bit integers; every sum and difference is checked,
// and an overflow is an error of the calculation, never a wrap-around. The error is raised as
// IntOverflow, which the calculation step that runs the arithmetic catches and reports.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>

namespace vaxito {

class IntOverflow : public std::runtime_error {
public:
    IntOverflow() : std::runtime_error("Integer overflow") {}
};

inline std::int32_t Som(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r)) throw IntOverflow();
    return r;
}

inline std::int32_t Som(std::initializer_list<std::int32_t> delen) {
    std::int32_t r = 0;
    for (auto d : delen) r = Som(r, d);
    return r;
}

inline std::int32_t Verschil(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) throw IntOverflow();
    return r;
}

// The absolute value of -2147483648 does not fit either.
inline std::int32_t Absoluut(std::int32_t a) {
    return a < 0 ? Verschil(0, a) : a;
}

} // namespace vaxito
