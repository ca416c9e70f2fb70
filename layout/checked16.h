#pragma once

#include <cstdint>
#include <limits>
#include <optional>

// Counters, times and the score are 16-bit signed. A result outside that range
// is a failed step: callers keep the old value.
namespace checked16 {

inline std::optional<int16_t> fit(long long value)
{
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(value);
}

inline std::optional<int16_t> add(long long a, long long b) { return fit(a + b); }
inline std::optional<int16_t> sub(long long a, long long b) { return fit(a - b); }
inline std::optional<int16_t> mul(long long a, long long b) { return fit(a * b); }

// Stores the result when there is one; returns whether the step succeeded.
inline bool assign(int16_t &target, std::optional<int16_t> result)
{
    if (result)
        target = *result;
    return result.has_value();
}

} // namespace checked16
