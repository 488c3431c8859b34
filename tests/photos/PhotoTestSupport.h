#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "tools/photos/Colour.h"

namespace photos {

inline std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ")";
}

namespace test {

/// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        path = std::filesystem::temp_directory_path() /
               ("fingerhole_photos_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

    /// Writes text to Path()/relativePath, creating folders.
    void Write(const std::filesystem::path& relativePath, const std::string& text) const {
        std::filesystem::create_directories((path / relativePath).parent_path());
        std::ofstream(path / relativePath, std::ios::binary) << text;
    }

private:
    std::filesystem::path path;
};

/// The pixel of an RGBA32 surface under a point given in picture pixels.
inline Colour PixelAt(const SDL_Surface* surface, glm::vec2 point) {
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    const std::uint8_t* pixel = row + 4 * x;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

/// Every channel within tolerance.
inline bool Near(Colour a, Colour b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace test
}  // namespace photos
