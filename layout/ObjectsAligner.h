#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "layout/AspectRatios.h"

/// Corrects a few main-screen elements once at scene start for the screen's shape, for notched
/// screens and for the Chinese interface. Values are set, not added.
class ObjectsAligner : public engine::Component {
public:
    /// Where the top bars sit on a notched screen (anchored y).
    static constexpr float NOTCHED_TOP_BAR_Y = -109.0f;

    bool isIphoneX = false;
    AspectRatios aspectRatio = AspectRatios::ASPECT_9_16;
    engine::Ref<engine::RectTransform> topBar2D;
    engine::Ref<engine::RectTransform> topBar3D;
    engine::Ref<engine::RectTransform> textPositionCamera3D;
    engine::Ref<engine::RectTransform> flute;
    engine::Ref<engine::RectTransform> selvandiroLogo;
    engine::Ref<engine::RectTransform> txtVariant;
    engine::Ref<engine::RectTransform> btnNotesType;

    /// The class of a camera aspect (width ÷ height), as the wake-up step chooses it.
    static AspectRatios Classify(float aspect);
    void DumpFields(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;

private:
    void IPhoneXAlign();
    void ApplyAspectCorrections();
};
