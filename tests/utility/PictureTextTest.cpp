#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/FunctionsLibrary.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Pixels.h"
#include "engine/render/Sprite.h"
#include "tests/utility/TempFolder.h"

namespace {

// 3 × 2 RGBA PNG, encoded by another tool: red, green, blue / white, black, transparent.
constexpr const char* PNG_3X2 =
    "iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAYAAACddGYaAAAAGElEQVR4nGP4z8DwHwwZ/gNJIGAACQABAKB5CvZ9"
    "BUhnAAAAAElFTkSuQmCC";

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const unsigned bits =
            bytes[i] << 16 | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        text += alphabet[bits >> 18 & 63];
        text += alphabet[bits >> 12 & 63];
        text += left > 1 ? alphabet[bits >> 6 & 63] : '=';
        text += left > 2 ? alphabet[bits & 63] : '=';
    }
    return text;
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

SDL_Color PixelAt(const engine::Pixels& pixels, int x, int y) {
    const std::uint32_t argb = pixels.At(x, y);
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                     static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
}

void ExpectColor(SDL_Color color, int r, int g, int b, int a) {
    EXPECT_EQ(color.r, r);
    EXPECT_EQ(color.g, g);
    EXPECT_EQ(color.b, b);
    EXPECT_EQ(color.a, a);
}

class PictureTextTest : public ::testing::Test {
protected:
    engine::LogCapture log;
};

TEST_F(PictureTextTest, DecodesAPngWithItsSizeAndPixels) {
    const FunctionsLibrary::Texture2D texture = FunctionsLibrary::TextureFromString(PNG_3X2, false);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 3);
    EXPECT_EQ(texture->height, 2);
    ExpectColor(PixelAt(*texture, 0, 0), 255, 0, 0, 255);
    ExpectColor(PixelAt(*texture, 2, 0), 0, 0, 255, 255);
    ExpectColor(PixelAt(*texture, 1, 1), 0, 0, 0, 255);
    EXPECT_EQ(PixelAt(*texture, 2, 1).a, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PictureTextTest, TrimDropsADataAddressPrefixThatIsOtherwiseNotBase64) {
    const std::string address = std::string("data:image/png;base64,") + PNG_3X2;
    EXPECT_TRUE(FunctionsLibrary::TextureFromString(address, true));
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_FALSE(FunctionsLibrary::TextureFromString(address, false));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "not valid base64"), 1);
}

TEST_F(PictureTextTest, SkipsLineBreaksAsMailStyleBase64HasThem) {
    std::string wrapped = PNG_3X2;
    wrapped.insert(40, "\r\n");
    wrapped.insert(20, "\n ");
    EXPECT_TRUE(FunctionsLibrary::TextureFromString(wrapped, false));
}

TEST_F(PictureTextTest, DecodesAJpeg) {
    TempFolder folder;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 120, 200, 255));
    ASSERT_EQ(IMG_SaveJPG(surface, folder.File("p.jpg").c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);

    const auto texture =
        FunctionsLibrary::TextureFromString(ToBase64(ReadFile(folder.File("p.jpg"))), false);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 8);
    EXPECT_EQ(texture->height, 4);
}

TEST_F(PictureTextTest, EmptyTextGivesNothingQuietly) {
    EXPECT_FALSE(FunctionsLibrary::TextureFromString("", true));
    EXPECT_FALSE(FunctionsLibrary::SpriteFromString("", false, 100.0f));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PictureTextTest, TextThatIsNotBase64GivesNothingWithAWarning) {
    for (const char* text : {"abc", "ab=c", "a===", "@@@@", "iVBO=AAA", "iVBORw0KGgo=AAAA"}) {
        log.Clear();
        EXPECT_FALSE(FunctionsLibrary::TextureFromString(text, false)) << text;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "not valid base64"), 1) << text;
    }
}

TEST_F(PictureTextTest, BytesThatAreNoPictureGiveNothingWithAWarning) {
    const std::string png = ToBase64([] {
        // The PNG cut short inside its pixel data.
        TempFolder folder;
        auto texture = FunctionsLibrary::TextureFromString(PNG_3X2, false);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            texture->argb.data(), texture->width, texture->height, 32, texture->width * 4,
            SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(surface, folder.File("p.png").c_str());
        SDL_FreeSurface(surface);
        std::vector<std::uint8_t> bytes = ReadFile(folder.File("p.png"));
        bytes.resize(bytes.size() - 20);
        return bytes;
    }());
    for (const std::string& text : {std::string("aGVsbG8gd29ybGQ="), png, std::string("  ")}) {
        log.Clear();
        EXPECT_FALSE(FunctionsLibrary::TextureFromString(text, false)) << text;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "no PNG or JPEG"), 1) << text;
    }
}

TEST_F(PictureTextTest, APictureKeepsItsPixelsAfterTheTextureIsGone) {
    std::shared_ptr<engine::Sprite> sprite = FunctionsLibrary::SpriteFromString(
        std::string("data:image/png;base64,") + PNG_3X2, true, 100.0f);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Width(), 3);
    EXPECT_EQ(sprite->Height(), 2);
    ExpectColor(PixelAt(*sprite->Picture(), 1, 0), 0, 255, 0, 255);

    EXPECT_FALSE(FunctionsLibrary::Texture2DToSprite(nullptr, 100.0f));
}

}  // namespace
