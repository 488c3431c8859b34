#include "mainscene/AudioController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/storage/Resources.h"

namespace {
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

void AudioController::Init() {
    sfxSources.clear();
    sounds.clear();
    engine::SceneObject* parent = engine::SceneObject::Create("SoursesParent");
    parent->SetParent(&GetSceneObject(), true);
    sourcesParent = parent;
    LoadSounds();
    musicSource = CreateSource();
    for (int i = 0; i < otherSoundsSourcesCount; ++i) {
        sfxSources.emplace_back(CreateSource());
    }
    multipleSfxSources = sfxSources.size() >= 2;
}

void AudioController::LoadSounds() {
    for (auto& sound : engine::Resources::LoadAllClips(soundsPath)) {
        const std::string name = sound->Name();
        StoreSound(sounds, name, std::move(sound));
    }
}

void AudioController::StoreSound(std::map<std::string, std::shared_ptr<engine::AudioClip>>& dic,
                                 const std::string& name,
                                 std::shared_ptr<engine::AudioClip> sound) {
    const std::string key = LowerCase(name);
    if (dic.contains(key)) {
        engine::Log::Warning("Clip '" + name + "' has the same name as '" + dic.at(key)->Name() +
                             "' apart from letter case; the first one is kept");
        return;
    }
    dic.emplace(key, std::move(sound));
}

std::shared_ptr<engine::AudioClip> AudioController::GetSoundByName(const std::string& name) const {
    const auto found = sounds.find(LowerCase(name));
    return found == sounds.end() ? nullptr : found->second;
}

engine::AudioSource* AudioController::CreateSource() {
    if (!sourcesParent) {
        return nullptr;
    }
    return sourcesParent->AddComponent<engine::AudioSource>();
}

engine::AudioSource* AudioController::ChooseEffectSource() {
    if (multipleSfxSources) {
        for (const auto& source : sfxSources) {
            if (source && !source->IsPlaying()) {
                return source.Get();
            }
        }
    } else if (!sfxSources.empty() && sfxSources.front()) {
        return sfxSources.front().Get();
    }
    engine::AudioSource* grown = CreateSource();
    if (grown) {
        sfxSources.emplace_back(grown);
    }
    return grown;
}

float AudioController::PlaySound(const std::string& name, bool isLooped, bool isMusic) {
    clip = GetSoundByName(name);
    if (!clip) {
        engine::Log::Info("Clip with name \"" + name + "\" doesn't exist!");
        return 0.0f;
    }
    const float length = clip->Length();
    engine::AudioSource* source = isMusic ? musicSource.Get() : ChooseEffectSource();
    if (source) {
        source->clip = clip;
        source->loop = isLooped;
        source->Play();
    }
    return length;
}

bool AudioController::IsPlaying() const {
    return std::any_of(sfxSources.begin(), sfxSources.end(),
                       [](const auto& source) { return source && source->IsPlaying(); });
}

void AudioController::Stop() {
    for (const auto& source : sfxSources) {
        if (source && source->IsPlaying()) {
            source->Stop();
        }
    }
}

void AudioController::SetSfxVolume(float volume) {
    for (const auto& source : sfxSources) {
        if (source) {
            source->SetVolume(volume);
        }
    }
}

void AudioController::SetMusicVolume(float volume) {
    if (musicSource) {
        musicSource->SetVolume(volume);
    }
}

void AudioController::MuteSources(bool withMusic) {
    for (const auto& source : sfxSources) {
        if (source) {
            source->SetMute(true);
        }
    }
    if (withMusic && musicSource) {
        musicSource->SetMute(true);
    }
}

void AudioController::UnMuteSources(bool withMusic) {
    for (const auto& source : sfxSources) {
        if (source) {
            source->SetMute(false);
        }
    }
    if (withMusic && musicSource && musicSource->clip) {
        musicSource->SetMute(false);
    }
}

void AudioController::DumpFields(nlohmann::json& out) const {
    out["sounds"] = sounds.size();
    out["sfxSources"] = sfxSources.size();
    out["multipleSfxSources"] = multipleSfxSources;
}
