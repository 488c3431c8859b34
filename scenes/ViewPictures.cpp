#include "scenes/ViewPictures.h"

#include "engine/render/Sprite.h"
#include "engine/storage/Resources.h"

namespace scenes {

std::shared_ptr<engine::Sprite> ViewPictures::Get(const std::string& name) {
    const auto found = loaded.find(name);
    if (found != loaded.end()) {
        return found->second;
    }
    auto picture = engine::Resources::LoadPicture("Pictures/" + name);
    loaded.emplace(name, picture);
    return picture;
}

}  // namespace scenes
