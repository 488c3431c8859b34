#include "layout/ObjectsAligner.h"

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "mainscene/Constants.h"
#include "packages/localization/Localization.h"

namespace {
constexpr float NINE_EIGHTEEN_FLUTE_SCALE_Y = 0.6f;
constexpr float NOTCHED_FLUTE_SCALE_Y = 0.62f;
constexpr float TWO_THREE_LOGO_SCALE = 0.5442744f;
constexpr float TWO_THREE_LOGO_Y = -1335.0f;
constexpr float NOTCHED_CAMERA_TEXT_Y = -418.0f;
constexpr float CHINESE_VARIANT_SCALE = 0.6881534f;
constexpr float CHINESE_NOTES_TYPE_SCALE = 0.5436874f;
constexpr float TWO_THREE_ASPECT = 0.66f;

void SetY(const engine::Ref<engine::RectTransform>& rect, float y) {
    if (rect) {
        rect->anchoredPosition.y = y;
    }
}

void SquashY(const engine::Ref<engine::RectTransform>& rect, float y) {
    if (rect) {
        rect->localScale = glm::vec3(rect->localScale.x, y, 0.0f);
    }
}

void ScaleAll(const engine::Ref<engine::RectTransform>& rect, float scale) {
    if (rect) {
        rect->localScale = glm::vec3(scale);
    }
}
}  // namespace

AspectRatios ObjectsAligner::Classify(float aspect) {
    // 9:18 compares in double precision, the other classes in single precision.
    const double wide = static_cast<double>(aspect);
    if (wide > 0.49 && wide < 0.51) {
        return AspectRatios::ASPECT_9_18;
    }
    if (aspect >= Constants::ASPECT_3_4) {
        return AspectRatios::ASPECT_3_4;
    }
    if (aspect >= TWO_THREE_ASPECT) {
        return AspectRatios::ASPECT_2_3;
    }
    return AspectRatios::ASPECT_9_16;
}

void ObjectsAligner::Awake() {
    if (isIphoneX) {
        IPhoneXAlign();
        aspectRatio = AspectRatios::ASPECT_IPHONEX;
    }
    ApplyAspectCorrections();
}

void ObjectsAligner::ApplyAspectCorrections() {
    const engine::Camera* camera = engine::Camera::Main();
    aspectRatio = Classify(camera ? camera->Aspect() : 0.5625f);
    if (aspectRatio == AspectRatios::ASPECT_9_18) {
        SquashY(flute, NINE_EIGHTEEN_FLUTE_SCALE_Y);
    } else if (aspectRatio == AspectRatios::ASPECT_2_3) {
        ScaleAll(selvandiroLogo, TWO_THREE_LOGO_SCALE);
        SetY(selvandiroLogo, TWO_THREE_LOGO_Y);
    }
}

void ObjectsAligner::IPhoneXAlign() {
    SetY(topBar2D, ObjectsAligner::NOTCHED_TOP_BAR_Y);
    SetY(topBar3D, ObjectsAligner::NOTCHED_TOP_BAR_Y);
    SetY(textPositionCamera3D, NOTCHED_CAMERA_TEXT_Y);
    SquashY(flute, NOTCHED_FLUTE_SCALE_Y);
}

void ObjectsAligner::Start() {
    if (localization::Localization::CurrentLanguage() == "Chinese") {
        ScaleAll(txtVariant, CHINESE_VARIANT_SCALE);
        ScaleAll(btnNotesType, CHINESE_NOTES_TYPE_SCALE);
    }
}

void ObjectsAligner::DumpFields(nlohmann::json& out) const {
    out["isIphoneX"] = isIphoneX;
    out["aspectRatio"] = static_cast<int>(aspectRatio);
}
