#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Task.h"

namespace engine {
struct Pixels;
class AudioSource;
class CanvasGroup;
class Graphic;
class RectTransform;
class SceneObject;
class Sprite;
class Transform;
}  // namespace engine

/// General helpers of the application shell.
///
/// Transitions only make their stepped task; start it on one of your components, which owns it.
/// Each change sets start + (end − start) × clamp(i, 0, 1), where the progress i grows by the
/// step × (1 ÷ duration) once per frame; the task ends on the frame after i reaches 1, so the
/// last change sets the end value exactly. A negative duration, or a duration of 0 on a step of
/// 0, makes no progress: the task logs a warning and ends without touching its target. A target
/// destroyed while its task runs ends the task.
class FunctionsLibrary {
public:
    using myDelegate = std::function<void()>;
    using myDelegateInt = std::function<void(int)>;
    /// A pixel image in memory, freed with its last holder.
    using Texture2D = std::shared_ptr<engine::Pixels>;

    /// Seconds a transition advances per frame when it ignores the time scale.
    static constexpr float UNSCALED_TIMESTEP = 0.017f;

    /// A stepped task that waits `delay` seconds of game time, then calls `del` once. Start it
    /// on a component; stopped before the wait ends, it never calls `del`. Even with a delay of
    /// 0 the call comes on a later frame, never inside the start.
    static engine::Task CallWithDelay(myDelegate del, float delay);

    /// Moves the volume of `source` to `endValue` over `time` seconds (of game time, or of
    /// UNSCALED_TIMESTEP per frame with `unscaledTime`).
    static engine::Task FadeAudioSource(engine::AudioSource& source, float endValue, float time,
                                        bool unscaledTime);
    /// Moves the local scale to (endScale.x, endScale.y, 0); the start's z counts as 0, so the
    /// first change already flattens it.
    static engine::Task ScaleTo(engine::Transform& element, glm::vec2 endScale, float time,
                                bool unscaledTime);
    /// Moves the local scale of a UI element to `endScale`.
    static engine::Task ScaleTo(engine::RectTransform& element, glm::vec3 endScale, float time,
                                bool unscaledTime);
    /// Shows (`state` true) or hides `go` once `time` seconds of game time have passed.
    static engine::Task ChangeEnabledState(engine::SceneObject& go, bool state, float time);
    /// Moves the alpha of a text's or image's colour to `to` over `time` seconds of game time;
    /// red, green and blue keep their start values.
    static engine::Task Fade(engine::Graphic& overlay, float time, float to);
    /// Moves the alpha of a UI group to `to` over `time` seconds of game time.
    static engine::Task Fade(engine::CanvasGroup& overlay, float time, float to);

    /// Crossing point of the unbounded lines A1–A2 and B1–B2; (0, 0) with `found` false when
    /// they are parallel or degenerate.
    static glm::vec2 GetIntersectionPointCoordinates(glm::vec2 A1, glm::vec2 A2, glm::vec2 B1,
                                                     glm::vec2 B2, bool& found);

    /// Decodes a base64 PNG or JPEG. With `trim`, everything up to the first comma (a data
    /// address prefix) is dropped first. Null for an empty text; null with a warning for text
    /// that is not base64 or bytes that are no picture.
    static Texture2D TextureFromString(const std::string& baseString, bool trim);
    /// A picture of the whole texture, holding its own copy of the pixels. The engine sizes
    /// pictures by the element that draws them, so `pixelsPer` has no effect. Null for null.
    static std::shared_ptr<engine::Sprite> Texture2DToSprite(const Texture2D& texture,
                                                             float pixelsPer);
    /// TextureFromString followed by Texture2DToSprite.
    static std::shared_ptr<engine::Sprite> SpriteFromString(const std::string& baseString,
                                                            bool trim, float pixelsPer);

    /// "MM:SS" with at least two digits of minutes (61 → "01:01", 6000 → "100:00"), computed in
    /// single precision; a negative count is written as "-" and the text of its magnitude.
    static std::string SecondsToTimerString(int totalSeconds);
};
