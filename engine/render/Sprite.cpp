#include "engine/render/Sprite.h"

#include <cctype>
#include <filesystem>

#include "engine/backend/PictureFiles.h"
#include "engine/core/Log.h"

namespace engine {

Sprite::Sprite(std::string name, std::shared_ptr<const Pixels> pixels)
    : name(std::move(name)),
      pixels(std::move(pixels)),
      width(this->pixels ? this->pixels->width : 0),
      height(this->pixels ? this->pixels->height : 0) {}

Sprite::Sprite(std::string name, std::string path) : name(std::move(name)), path(std::move(path)) {
    const auto dot = this->path.find_last_of('.');
    std::string extension = dot == std::string::npos ? "" : this->path.substr(dot);
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    vector = extension == ".svg";
}

std::shared_ptr<const Pixels> Sprite::Rasterize(int pixelWidth, int pixelHeight) const {
    if (!vector || pixelWidth <= 0 || pixelHeight <= 0) {
        return nullptr;
    }
    return PictureFiles::DrawVector(path, pixelWidth, pixelHeight);
}

void Sprite::EnsureDecoded() const {
    if (pixels || failed || path.empty()) {
        return;
    }
    if (vector) {
        pixels = PictureFiles::DrawVector(path, 0, 0);
    } else if (const auto bytes = PictureFiles::ReadFile(path)) {
        pixels = PictureFiles::Decode(*bytes, path);
    }
    if (!pixels) {
        failed = true;
        width = height = 0;
        return;
    }
    width = pixels->width;
    height = pixels->height;
}

void Sprite::EnsureSize() const {
    if (width >= 0) {
        return;
    }
    // A bitmap's header tells its size: no need to decode every photo of a folder to lay it out.
    if (!vector && !path.empty() && !failed) {
        const auto bytes = PictureFiles::ReadFile(path);
        const auto size = bytes ? PictureFiles::DeclaredSize(*bytes) : std::nullopt;
        if (size && size->x > 0 && size->y > 0 && size->x <= PictureFiles::MAX_SIDE &&
            size->y <= PictureFiles::MAX_SIDE) {
            width = size->x;
            height = size->y;
            return;
        }
    }
    EnsureDecoded();  // says why the picture cannot be used
}

std::shared_ptr<const Pixels> Sprite::Picture() const {
    std::lock_guard lock(mutex);
    EnsureDecoded();
    return pixels;
}

int Sprite::Width() const {
    std::lock_guard lock(mutex);
    EnsureSize();
    return width;
}

int Sprite::Height() const {
    std::lock_guard lock(mutex);
    EnsureSize();
    return height;
}

void Sprite::Unload() const {
    std::lock_guard lock(mutex);
    if (!path.empty()) {
        pixels.reset();
    }
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::string& path, const std::string& name) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::Warning("cannot read picture '" + path + "': no such file");
        return nullptr;
    }
    if (!PictureFiles::IsPicture(path)) {
        Log::Warning("cannot read picture '" + path + "': not a PNG, JPEG or SVG file");
        return nullptr;
    }
    return std::make_shared<Sprite>(name, path);
}

}  // namespace engine
