#include "catalogue/PickerEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/Flute.h"
#include "catalogue/ICatalogueSelectionHandler.h"
#include "catalogue/NamingConventionProperty.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "packages/localization/Localization.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::SceneObject;
using localization::Localization;
using localization::PhraseTable;

constexpr const char* ENTRY_TEMPLATE = "Test/PickerEntry";

constexpr const char* PHRASES = R"json({
  "languages": ["English"],
  "phrases": {
    "SopranoBaroqueFull": {"English": "Soprano recorder, baroque fingering"},
    "AltoBaroqueFull": {"English": ""},
    "English": {"English": "English (C D E)"}
  }
})json";

/// Stands in for the main scene controller: records what the entries select.
class SelectionRecorder : public engine::Component, public ICatalogueSelectionHandler {
public:
    void SetFluteByName(const std::string& name, bool generateKeyboard) override {
        calls.push_back("flute " + name + (generateKeyboard ? " +keyboard" : ""));
    }
    void SetNamingByName(const std::string& name) override { calls.push_back("naming " + name); }

    std::vector<std::string> calls;
};

/// Two lists with toggle groups, each holding one entry per record of a small catalogue.
class PickerEntryTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Localization::SetTable(PhraseTable::Parse(PHRASES, "test phrases"));
        Localization::SetCurrentLanguage("English");
        // The entry shape: a toggle on the root, the label on the second child.
        engine::Templates::Register(
            ENTRY_TEMPLATE,
            [](SceneObject& root) {
                root.AddComponent<engine::Toggle>();
                SceneObject::Create("Selection", &root, true);
                SceneObject::Create("Label", &root, true)->AddComponent<engine::Text>();
            },
            true);
        recorder = SceneObject::Create("Controller")->AddComponent<SelectionRecorder>();
        fluteList = List("FlutesFingeringListParent");
        namingList = List("NamingListParent");

        flutes = {MakeFlute("SopranoBaroque"), MakeFlute("AltoBaroque"), MakeFlute("TenorBaroque")};
        namings = {MakeNaming("English"), MakeNaming("Solfege")};
        // Records must not move once their entries exist: the entries call back into them.
        for (auto& naming : namings) {
            naming.Initialize(ENTRY_TEMPLATE, namingList);
        }
        for (auto& flute : flutes) {
            flute.Initialize(ENTRY_TEMPLATE, fluteList);
        }
    }
    void TearDown() override {
        Localization::SetTable(PhraseTable{});
        EngineFixture::TearDown();
    }

    static Flute MakeFlute(const std::string& name) {
        Flute flute;
        flute.name = name;
        flute.fullName = name + "Full";
        return flute;
    }
    static NamingConventionProperty MakeNaming(const std::string& name) {
        NamingConventionProperty naming;
        naming.name = name;
        return naming;
    }
    static engine::RectTransform* List(const std::string& name) {
        SceneObject* list = SceneObject::Create(name, nullptr, true);
        list->AddComponent<engine::ToggleGroup>();
        SceneObject::Create("Header", list, true);  // a child the list had before
        return list->GetRectTransform();
    }
    static std::string Label(const engine::Ref<SceneObject>& entry) {
        return entry->Child(1)->GetComponent<engine::Text>()->text;
    }
    static engine::Toggle& ToggleOf(const engine::Ref<SceneObject>& entry) {
        return *entry->GetComponent<engine::Toggle>();
    }
    std::vector<bool> FlutesOn() const {
        std::vector<bool> on;
        for (const Flute& flute : flutes) {
            on.push_back(ToggleOf(flute.settingsButton).IsOn());
        }
        return on;
    }

    SelectionRecorder* recorder = nullptr;
    engine::RectTransform* fluteList = nullptr;
    engine::RectTransform* namingList = nullptr;
    std::vector<Flute> flutes;
    std::vector<NamingConventionProperty> namings;
};

TEST_F(PickerEntryTest, EntriesFollowTheListsChildrenInCatalogueOrderWithTranslatedOrOwnLabels) {
    const SceneObject& list = fluteList->GetSceneObject();
    ASSERT_EQ(list.ChildCount(), static_cast<int>(1 + flutes.size()));
    for (size_t i = 0; i < flutes.size(); ++i) {
        EXPECT_EQ(list.Child(static_cast<int>(i + 1)), flutes[i].settingsButton.Get());
        EXPECT_EQ(ToggleOf(flutes[i].settingsButton).Group(),
                  list.GetComponent<engine::ToggleGroup>());
    }
    EXPECT_EQ(Label(flutes[0].settingsButton), "Soprano recorder, baroque fingering");
    EXPECT_EQ(Label(flutes[1].settingsButton), "AltoBaroqueFull") << "an empty text falls back";
    EXPECT_EQ(Label(flutes[2].settingsButton), "TenorBaroqueFull") << "no phrase falls back";
    EXPECT_EQ(Label(namings[0].settingsButton), "English (C D E)");
    EXPECT_EQ(Label(namings[1].settingsButton), "Solfege");
    EXPECT_EQ(namingList->GetSceneObject().Child(1), namings[0].settingsButton.Get());
    EXPECT_TRUE(recorder->calls.empty()) << "making the entries selects nothing";
}

TEST_F(PickerEntryTest, TurningAnEntryOnSelectsItOnceAndTurnsTheSelectedOneOff) {
    flutes[0].SetTougleState(true);
    namings[1].SetTougleState(true);
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"flute SopranoBaroque +keyboard", "naming Solfege"}));

    recorder->calls.clear();
    ToggleOf(flutes[2].settingsButton).OnPointerClick({});  // a tap on an off entry
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"flute TenorBaroque +keyboard"})
        << "the entry turned off by the group selects nothing";
    EXPECT_EQ(FlutesOn(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(ToggleOf(namings[1].settingsButton).IsOn()) << "the other list is untouched";
}

TEST_F(PickerEntryTest, ATapOnTheEntryThatIsOnSelectsItAgainWhereAllOffIsForbidden) {
    flutes[1].SetTougleState(true);
    namings[0].SetTougleState(true);
    recorder->calls.clear();

    ToggleOf(flutes[1].settingsButton).OnPointerClick({});
    ToggleOf(namings[0].settingsButton).OnPointerClick({});
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"flute AltoBaroque +keyboard", "naming English"}));
    EXPECT_EQ(FlutesOn(), (std::vector<bool>{false, true, false})) << "it stays on";

    // Where the group lets every entry go off, the tap turns it off, which selects nothing.
    fluteList->GetSceneObject().GetComponent<engine::ToggleGroup>()->allowSwitchOff = true;
    recorder->calls.clear();
    ToggleOf(flutes[1].settingsButton).OnPointerClick({});
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(FlutesOn(), (std::vector<bool>{false, false, false}));
}

TEST_F(PickerEntryTest, SettingAnEntryToTheStateItHasOrTurningItOffSelectsNothing) {
    flutes[1].SetTougleState(true);
    recorder->calls.clear();

    flutes[1].SetTougleState(true);
    EXPECT_TRUE(recorder->calls.empty()) << "already on: no notification";
    flutes[0].SetTougleState(false);
    EXPECT_TRUE(recorder->calls.empty()) << "already off: no notification";
    flutes[1].SetTougleState(false);
    EXPECT_TRUE(recorder->calls.empty()) << "turned off: the notification does nothing";
    EXPECT_EQ(FlutesOn(), (std::vector<bool>{false, false, false}));
}

TEST_F(PickerEntryTest, ANotificationWithoutAnActiveControllerIsIgnored) {
    recorder->GetSceneObject().SetActive(false);
    flutes[0].SetTougleState(true);
    namings[0].SetTougleState(true);
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_TRUE(ToggleOf(flutes[0].settingsButton).IsOn());

    SceneObject::Destroy(&recorder->GetSceneObject());
    Frame();
    flutes[1].SetTougleState(true);  // no handler anywhere: nothing to call, nothing fails
    EXPECT_EQ(FlutesOn(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PickerEntryTest, AMissingTemplateMakesNoEntryAndSettingItsStateDoesNothing) {
    Flute bass = MakeFlute("BassBaroque");
    bass.Initialize("Test/NoSuchTemplate", fluteList);
    EXPECT_FALSE(bass.settingsButton);
    bass.SetTougleState(true);
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(fluteList->GetSceneObject().ChildCount(), static_cast<int>(1 + flutes.size()));
}

}  // namespace
