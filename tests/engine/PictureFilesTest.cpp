#include "engine/backend/PictureFiles.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "tests/engine/EngineFixture.h"
#include "tests/utility/TempFolder.h"

namespace engine::test {
namespace {

using Bytes = std::vector<unsigned char>;

void PutBigEndian(Bytes& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<unsigned char>(value >> shift));
    }
}

/// A PNG signature and header chunk declaring that size, then nothing: 33 bytes.
Bytes PngHeader(uint32_t width, uint32_t height) {
    Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    PutBigEndian(bytes, width);
    PutBigEndian(bytes, height);
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // RGBA, 8 bits; CRC left out
    return bytes;
}

class PictureFilesTest : public EngineFixture {
protected:
    /// A real 3 x 2 PNG: red, green, blue over white, black, half-transparent grey.
    Bytes SmallPng() {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        const uint32_t colours[6] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF,
                                     0xFFFFFFFF, 0x000000FF, 0x80808080};
        for (int i = 0; i < 6; ++i) {
            const uint32_t c = colours[i];
            static_cast<uint32_t*>(surface->pixels)[i] =
                SDL_MapRGBA(surface->format, c >> 24, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
        }
        const std::string file = folder.File("small.png");
        EXPECT_EQ(IMG_SavePNG(surface, file.c_str()), 0);
        SDL_FreeSurface(surface);
        return *PictureFiles::ReadFile(file);
    }
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string file = folder.File(name);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return file;
    }

    TempFolder folder;
};

TEST_F(PictureFilesTest, APictureDecodesToItsOwnPixels) {
    const auto decoded = PictureFiles::Decode(SmallPng(), "small");
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width, 3);
    ASSERT_EQ(decoded->height, 2);
    EXPECT_FALSE(decoded->opaque) << "it has a half-transparent pixel";
    const auto at = [&](int x, int y) {
        const uint32_t p = decoded->At(x, y);
        return std::vector<int>{static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                                static_cast<int>(p & 0xFF), static_cast<int>(p >> 24)};
    };
    EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(at(2, 0), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(at(2, 1), (std::vector<int>{128, 128, 128, 128}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PictureFilesTest, PicturesClaimingMoreThanTheLimitAreRefusedBeforeDecoding) {
    // A JPEG start-of-frame claiming 20000 x 20000, three channels.
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11,
                        0x08, 0x4E, 0x20, 0x4E, 0x20, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01};
    struct Case {
        const char* what;
        Bytes bytes;
        glm::ivec2 declared;
    };
    const Case cases[] = {{"PNG 20000 x 20000", PngHeader(20000, 20000), {20000, 20000}},
                          {"PNG one pixel too wide", PngHeader(4097, 16), {4097, 16}},
                          {"JPEG 20000 x 20000", jpeg, {20000, 20000}}};
    for (const Case& c : cases) {
        EXPECT_EQ(PictureFiles::DeclaredSize(c.bytes), c.declared) << c.what;
        log.Clear();
        EXPECT_EQ(PictureFiles::Decode(c.bytes, "bomb"), nullptr) << c.what;
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "more than 4096 x 4096: not decoded"), 1)
            << c.what;
    }
    // A sprite of such a file has no size and no pixels, and says so once.
    log.Clear();
    const auto sprite = Sprite::LoadFile(Write("bomb.png", PngHeader(20000, 20000)), "bomb");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Width(), 0);
    EXPECT_EQ(sprite->Picture(), nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "20000 x 20000"), 1);
}

TEST_F(PictureFilesTest, LibpngMessagesReachTheLogAsWarnings) {
    // A text chunk with a wrong checksum after the header: libpng warns and drops it.
    Bytes damaged = SmallPng();
    const Bytes chunk = {0, 0, 0, 4, 't', 'E', 'X', 't', 'a', 0, 'b', 'c', 0, 0, 0, 0};
    damaged.insert(damaged.begin() + 33, chunk.begin(), chunk.end());
    EXPECT_TRUE(PictureFiles::Decode(damaged, "damaged"))
        << "a damaged ancillary chunk does not spoil the picture";
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "picture 'damaged': libpng: tEXt"), 1);

    // A picture cut short fails with libpng's reason.
    log.Clear();
    Bytes cut = SmallPng();
    cut.resize(cut.size() - 20);
    EXPECT_EQ(PictureFiles::Decode(cut, "cut"), nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "cannot read picture 'cut'"), 1);
    EXPECT_EQ(PictureFiles::Decode(PngHeader(16, 16), "header only"), nullptr);
}

}  // namespace
}  // namespace engine::test
