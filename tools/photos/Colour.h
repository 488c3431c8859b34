#pragma once

#include <algorithm>
#include <cstdint>

namespace photos {

/// A straight-alpha RGBA colour, 0 to 255 per channel.
struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    static constexpr Colour Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), alpha};
    }

    /// This colour moved towards other by t (0 keeps it, 1 gives other), alpha included.
    constexpr Colour Mixed(Colour other, float t) const {
        return {Lerp(r, other.r, t), Lerp(g, other.g, t), Lerp(b, other.b, t), Lerp(a, other.a, t)};
    }

    /// The channels multiplied by factor (above 1 lightens), alpha kept.
    constexpr Colour Scaled(float factor) const {
        return {Clamp(r * factor), Clamp(g * factor), Clamp(b * factor), a};
    }

    constexpr Colour WithAlpha(float alpha) const { return {r, g, b, Clamp(alpha * 255.0f)}; }

    constexpr bool operator==(const Colour&) const = default;

private:
    static constexpr std::uint8_t Clamp(float value) {
        return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
    }
    static constexpr std::uint8_t Lerp(std::uint8_t from, std::uint8_t to, float t) {
        return Clamp(from + (static_cast<float>(to) - from) * t);
    }
};

}  // namespace photos
