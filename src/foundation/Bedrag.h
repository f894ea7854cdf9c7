#pragma once
// Whole-euro arithmetic. Amounts are signed 32-bit integers; every sum and difference is checked,
// and an overflow is an error of the calculation, never a wrap-around. The error is raised as
// IntOverflow, which the calculation step that runs the arithmetic catches and reports.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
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

// x truncated toward zero as a whole-euro amount; a value that does not fit raises IntOverflow.
inline std::int32_t AfgekaptBedrag(long double x) {
    const long double t = std::trunc(x);
    if (!(t >= std::numeric_limits<std::int32_t>::min() &&
          t <= std::numeric_limits<std::int32_t>::max()))
        throw IntOverflow();
    return static_cast<std::int32_t>(t);
}

// The absolute value of -2147483648 does not fit either.
inline std::int32_t Absoluut(std::int32_t a) {
    return a < 0 ? Verschil(0, a) : a;
}

} // namespace vaxito
