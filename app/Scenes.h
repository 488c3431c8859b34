#pragma once

#include "catalogue/EnumNames.h"

/// The application's scenes; each value's name is the registered scene name.
enum class Scenes { InitScene = 0, MainScene = 1 };

template <>
struct EnumNames<Scenes> {
    static constexpr std::array<std::pair<std::string_view, Scenes>, 2> values{
        {{"InitScene", Scenes::InitScene}, {"MainScene", Scenes::MainScene}}};
};

/// The registered name of a scene.
constexpr std::string_view SceneName(Scenes scene) {
    return scene == Scenes::InitScene ? "InitScene" : "MainScene";
}
