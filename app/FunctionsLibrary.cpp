#include "app/FunctionsLibrary.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/backend/PictureFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Pixels.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

float StepSeconds(bool unscaledTime) {
    return unscaledTime ? FunctionsLibrary::UNSCALED_TIMESTEP : engine::Time::DeltaTime();
}

void RejectDuration(float time) {
    std::ostringstream message;
    message << "transition of " << time << " s makes no progress; ignored";
    engine::Log::Warning(message.str());
}

// Adds one step to the progress `i`. A zero duration turns a zero step into NaN, which would
// never reach 1: that is refused (false) rather than waited on forever.
bool Advance(float& i, float rate, bool unscaledTime, float time) {
    const float increment = StepSeconds(unscaledTime) * rate;
    if (std::isnan(increment)) {
        RejectDuration(time);
        return false;
    }
    i += increment;
    return true;
}

// Exact at t = 1, so the last change of a transition lands on the end value.
template <typename Value>
Value Lerp(const Value& start, const Value& end, float t) {
    return t >= 1.0f ? end : start + (end - start) * t;
}

// The shared stepping of every value transition. `begin` reads the start value from the target
// when the task starts; `apply` writes the value for the clamped progress.
template <typename Target, typename Begin, typename Apply>
engine::Task Transition(engine::Ref<Target> target, float time, bool unscaledTime, Begin begin,
                        Apply apply) {
    if (!(time >= 0.0f)) {
        RejectDuration(time);
        co_return;
    }
    Target* first = target.Get();
    if (!first) {
        co_return;
    }
    const auto start = begin(*first);
    const float rate = 1.0f / time;
    float i = 0.0f;
    while (i < 1.0f) {
        if (!Advance(i, rate, unscaledTime, time)) {
            co_return;
        }
        Target* live = target.Get();
        if (!live) {
            co_return;
        }
        apply(*live, start, std::clamp(i, 0.0f, 1.0f));
        co_await engine::Task::NextFrame();
    }
}

engine::Task SwitchAfter(engine::Ref<engine::SceneObject> go, bool state, float time) {
    if (!(time >= 0.0f)) {
        RejectDuration(time);
        co_return;
    }
    const float rate = 1.0f / time;
    float i = 0.0f;
    while (i < 1.0f) {
        if (!Advance(i, rate, false, time)) {
            co_return;
        }
        co_await engine::Task::NextFrame();
    }
    if (engine::SceneObject* live = go.Get()) {
        live->SetActive(state);
    }
}

bool IsBase64Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

// Standard base64 with '=' padding; blanks and line breaks are skipped, as platform decoders
// do. Anything else (a stray character, a short group, padding before the end) is refused.
std::optional<std::vector<unsigned char>> DecodeBase64(std::string_view text) {
    std::string symbols;
    symbols.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(symbols),
                 [](char c) { return !IsBase64Blank(c); });
    if (symbols.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    bytes.reserve(symbols.size() / 4 * 3);
    for (std::size_t group = 0; group < symbols.size(); group += 4) {
        const bool last = group + 4 == symbols.size();
        std::array<int, 4> values{};
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = symbols[group + k];
            if (c == '=' && last && k >= 2) {
                ++padding;
                continue;
            }
            if (padding > 0 || (values[k] = Base64Value(c)) < 0) {
                return std::nullopt;
            }
        }
        const unsigned bits = (values[0] << 18) | (values[1] << 12) | (values[2] << 6) | values[3];
        bytes.push_back(static_cast<unsigned char>(bits >> 16));
        if (padding < 2) {
            bytes.push_back(static_cast<unsigned char>(bits >> 8));
        }
        if (padding < 1) {
            bytes.push_back(static_cast<unsigned char>(bits));
        }
    }
    return bytes;
}

// PNG and JPEG only, like the phone platforms' texture loaders.
std::shared_ptr<engine::Pixels> DecodePicture(const std::vector<unsigned char>& bytes) {
    if (bytes.empty() || !engine::PictureFiles::IsPngOrJpeg(bytes)) {
        return nullptr;
    }
    return engine::PictureFiles::Decode(bytes, "picture text");
}

}  // namespace

engine::Task FunctionsLibrary::CallWithDelay(myDelegate del, float delay) {
    co_await engine::Task::WaitSeconds(delay);
    if (del) {
        del();
    }
}

engine::Task FunctionsLibrary::FadeAudioSource(engine::AudioSource& source, float endValue,
                                               float time, bool unscaledTime) {
    return Transition(
        engine::Ref<engine::AudioSource>(&source), time, unscaledTime,
        [](engine::AudioSource& audio) { return audio.Volume(); },
        [endValue](engine::AudioSource& audio, float startScale, float t) {
            audio.SetVolume(Lerp(startScale, endValue, t));
        });
}

engine::Task FunctionsLibrary::ScaleTo(engine::Transform& element, glm::vec2 endScale, float time,
                                       bool unscaledTime) {
    return Transition(
        engine::Ref<engine::Transform>(&element), time, unscaledTime,
        [](engine::Transform& placement) {
            return glm::vec3(placement.localScale.x, placement.localScale.y, 0.0f);
        },
        [end = glm::vec3(endScale, 0.0f)](engine::Transform& placement, const glm::vec3& startScale,
                                          float t) {
            placement.localScale = Lerp(startScale, end, t);
        });
}

engine::Task FunctionsLibrary::ScaleTo(engine::RectTransform& element, glm::vec3 endScale,
                                       float time, bool unscaledTime) {
    return Transition(
        engine::Ref<engine::RectTransform>(&element), time, unscaledTime,
        [](engine::RectTransform& rect) { return rect.localScale; },
        [endScale](engine::RectTransform& rect, const glm::vec3& startScale, float t) {
            rect.localScale = Lerp(startScale, endScale, t);
        });
}

engine::Task FunctionsLibrary::ChangeEnabledState(engine::SceneObject& go, bool state, float time) {
    return SwitchAfter(engine::Ref<engine::SceneObject>(&go), state, time);
}

engine::Task FunctionsLibrary::Fade(engine::Graphic& overlay, float time, float to) {
    return Transition(
        engine::Ref<engine::Graphic>(&overlay), time, false,
        [](engine::Graphic& graphic) { return graphic.color; },
        [to](engine::Graphic& graphic, const glm::vec4& start, float t) {
            graphic.color = Lerp(start, glm::vec4(glm::vec3(start), to), t);
        });
}

engine::Task FunctionsLibrary::Fade(engine::CanvasGroup& overlay, float time, float to) {
    return Transition(
        engine::Ref<engine::CanvasGroup>(&overlay), time, false,
        [](engine::CanvasGroup& group) { return group.alpha; },
        [to](engine::CanvasGroup& group, float from, float t) { group.alpha = Lerp(from, to, t); });
}

glm::vec2 FunctionsLibrary::GetIntersectionPointCoordinates(glm::vec2 A1, glm::vec2 A2,
                                                            glm::vec2 B1, glm::vec2 B2,
                                                            bool& found) {
    const float d = (A2.y - A1.y) * (B2.x - B1.x) - (A2.x - A1.x) * (B2.y - B1.y);
    if (d == 0.0f) {
        found = false;
        return glm::vec2(0.0f);
    }
    const float mu = ((A2.y - A1.y) * (A1.x - B1.x) - (A2.x - A1.x) * (A1.y - B1.y)) / d;
    found = true;
    return glm::vec2(B1.x + (B2.x - B1.x) * mu, B1.y + (B2.y - B1.y) * mu);
}

FunctionsLibrary::Texture2D FunctionsLibrary::TextureFromString(const std::string& baseString,
                                                                bool trim) {
    if (baseString.empty()) {
        return nullptr;
    }
    std::string_view encoded = baseString;
    if (const std::size_t comma = encoded.find(','); trim && comma != std::string_view::npos) {
        encoded.remove_prefix(comma + 1);
    }
    const auto bytes = DecodeBase64(encoded);
    if (!bytes) {
        engine::Log::Warning("picture text is not valid base64");
        return nullptr;
    }
    std::shared_ptr<engine::Pixels> pixels = DecodePicture(*bytes);
    if (!pixels) {
        engine::Log::Warning("picture text holds no PNG or JPEG picture");
        return nullptr;
    }
    return pixels;
}

std::shared_ptr<engine::Sprite> FunctionsLibrary::Texture2DToSprite(const Texture2D& texture,
                                                                    float /*pixelsPer*/) {
    if (!texture) {
        return nullptr;
    }
    return std::make_shared<engine::Sprite>("", std::make_shared<const engine::Pixels>(*texture));
}

std::shared_ptr<engine::Sprite> FunctionsLibrary::SpriteFromString(const std::string& baseString,
                                                                   bool trim, float pixelsPer) {
    return Texture2DToSprite(TextureFromString(baseString, trim), pixelsPer);
}

std::string FunctionsLibrary::SecondsToTimerString(int totalSeconds) {
    const float magnitude = std::fabs(static_cast<float>(totalSeconds));
    const auto minutes = static_cast<long long>(std::floor(magnitude / 60.0f));
    const auto seconds = static_cast<long long>(std::fmod(magnitude, 60.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%s%02lld:%02lld", totalSeconds < 0 ? "-" : "", minutes,
                  seconds);
    return text;
}
