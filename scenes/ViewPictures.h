#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace scenes {

/// The pictures of "Pictures/" that one build of a screen uses, each read once and shared by
/// every element that shows it. Lives only while the screen is built; the elements keep their
/// pictures.
class ViewPictures {
public:
    /// "Pictures/<name>", or null (the resources log why) when it cannot be read.
    std::shared_ptr<engine::Sprite> Get(const std::string& name);

private:
    std::map<std::string, std::shared_ptr<engine::Sprite>> loaded;
};

}  // namespace scenes
