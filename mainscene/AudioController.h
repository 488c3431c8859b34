#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

/// The app's sound player: the library of clips under "Sounds/" (looked up ignoring case),
/// one music source and a pool of effect sources on the child "SoursesParent". Lives from the
/// first scene on. Main thread only.
class AudioController : public Singleton<AudioController> {
public:
    int otherSoundsSourcesCount = 3;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> sounds;
    std::string soundsPath = "Sounds/";
    std::shared_ptr<engine::AudioClip> clip;
    engine::Ref<engine::SceneObject> sourcesParent;
    engine::Ref<engine::AudioSource> musicSource;
    std::vector<engine::Ref<engine::AudioSource>> sfxSources;
    bool multipleSfxSources = false;

    /// Builds the sound library and the sources; called once.
    void Init();
    /// Plays the named clip; its length in seconds, or 0 (logged) when there is no such clip.
    float PlaySound(const std::string& name, bool isLooped, bool isMusic);
    /// True while any effect source plays; the music source is not consulted.
    bool IsPlaying() const;
    /// Stops every playing effect source; music is left alone.
    void Stop();
    void SetSfxVolume(float volume);
    void SetMusicVolume(float volume);
    void MuteSources(bool withMusic);
    void UnMuteSources(bool withMusic);

    void DumpFields(nlohmann::json& out) const override;

private:
    void LoadSounds();
    void StoreSound(std::map<std::string, std::shared_ptr<engine::AudioClip>>& dic,
                    const std::string& name, std::shared_ptr<engine::AudioClip> sound);
    std::shared_ptr<engine::AudioClip> GetSoundByName(const std::string& name) const;
    engine::AudioSource* CreateSource();
    engine::AudioSource* ChooseEffectSource();
};
