#include "scenes/RateDialogView.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "packages/rateprompt/RateBox.h"
#include "packages/rateprompt/RateBoxPrompt.h"
#include "scenes/SceneBuilder.h"
#include "tests/rateprompt/PromptFixture.h"

namespace rateprompt::test {
namespace {

class RateDialogViewTest : public PromptFixture {
protected:
    void SetUp() override {
        PromptFixture::SetUp();
        engine::Resources::SetRoot(FINGERHOLE_SOURCE_DIR "/resources");
        engine::SceneManager::RegisterScene("Main",
                                            {nullptr, [this](engine::Scene&) { BuildMain(); }});
        engine::SceneManager::LoadScene("Main");
        Frame();
    }

    // A screen with a button near the top (where the backdrop lies beside the card), then the
    // dialog, then more of the screen built after it.
    void BuildMain() {
        engine::SceneObject* canvas = SceneBuilder::Canvas("Canvas");
        engine::SceneObject* top = SceneBuilder::Element("TopButton", canvas, {0.5f, 1.0f},
                                                         {0.0f, -120.0f}, {400.0f, 160.0f});
        SceneBuilder::AddImage(top, glm::vec4(1.0f));
        top->AddComponent<engine::Button>()->onClick.AddListener([this]() { ++screenTaps; });
        dialog = scenes::RateDialogView::Build(*canvas);
        SceneBuilder::Stretched("Later", canvas);
    }

    engine::SceneObject* Part(const std::string& path) const {
        engine::SceneObject* part = dialog->FindChild(path);
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    std::string Label(const std::string& button) const {
        return Part("Card/" + button + "/Label")->GetComponent<engine::Text>()->text;
    }

    engine::SceneObject* dialog = nullptr;
    int screenTaps = 0;
};

TEST_F(RateDialogViewTest, BuildsAHiddenDialogAndTheRateBoxThatUsesIt) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Name(), "RateDialog");
    EXPECT_EQ(dialog->Parent()->Name(), "Canvas");
    EXPECT_FALSE(dialog->ActiveSelf());
    for (const char* button : {"Card/BtnRate", "Card/BtnPostpone", "Card/BtnReject"}) {
        EXPECT_NE(Part(button)->GetComponent<engine::Button>(), nullptr) << button;
    }
    EXPECT_NE(Part("Card")->GetComponent<engine::Image>()->sprite, nullptr);
    EXPECT_NE(Part("Card/Icon")->GetComponent<engine::Image>()->sprite, nullptr);

    RateBox* box = RateBox::Find();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Name(), "RateBox");
    EXPECT_EQ(box->minSessions, 3);
    EXPECT_FALSE(box->requiresInternet);
    const RateBoxSettings settings = box->BuildSettings();
    EXPECT_EQ(settings.conditions.delayAfterInstallSeconds, 2 * DAY);
    EXPECT_EQ(settings.conditions.postponeCooldownSeconds, DAY);
    ASSERT_TRUE(settings.customDialog);
    EXPECT_EQ(&settings.customDialog->GetSceneObject(), dialog);
    EXPECT_TRUE(settings.customDialog->IsComplete());
    EXPECT_EQ(settings.storeLink,
              "https://play.google.com/store/apps/details?id=org.fingerhole.app");
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(RateDialogViewTest, ShownDialogCoversTheScreenAndAnswersThroughItsButtons) {
    RateBox* box = RateBox::Find();
    box->SetTexts("Titel", "Nachricht", "Jetzt bewerten", "Später", "Nein, danke");
    box->minSessions = 1;
    box->delayAfterInstallHours = 0.0;
    auto prompt = NewPrompt();
    box->Init(*prompt);
    ASSERT_TRUE(prompt->Show());

    EXPECT_TRUE(dialog->ActiveInHierarchy());
    EXPECT_EQ(dialog->SiblingIndex(), dialog->Parent()->ChildCount() - 1);
    EXPECT_EQ(Part("Card/Title")->GetComponent<engine::Text>()->text, "Titel");
    EXPECT_EQ(Part("Card/Message")->GetComponent<engine::Text>()->text, "Nachricht");
    EXPECT_EQ(Label("BtnRate"), "Jetzt bewerten");
    EXPECT_EQ(Label("BtnPostpone"), "Später");
    EXPECT_EQ(Label("BtnReject"), "Nein, danke");

    // A tap beside the card lands on the backdrop, not on the screen behind it.
    engine::SceneObject* top = engine::SceneObject::Find("TopButton");
    Tap(*top);
    EXPECT_EQ(screenTaps, 0);
    EXPECT_TRUE(dialog->ActiveInHierarchy());
    EXPECT_FALSE(prompt->Statistics().Answered());

    Tap(*Part("Card/BtnReject"));
    EXPECT_FALSE(dialog->ActiveInHierarchy());
    EXPECT_TRUE(prompt->Statistics().rejected);
    EXPECT_FALSE(prompt->Show());
    Tap(*top);
    EXPECT_EQ(screenTaps, 1);
}

}  // namespace
}  // namespace rateprompt::test
