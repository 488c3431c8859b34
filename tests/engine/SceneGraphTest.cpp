#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class Marker : public Component {};
class OtherMarker : public Component {};

class SceneGraphTest : public EngineFixture {};

TEST_F(SceneGraphTest, ReferencesReadAsAbsentOnceTheirTargetIsGone) {
    SceneObject* object = SceneObject::Create("Object");
    Marker* marker = object->AddComponent<Marker>();
    Ref<SceneObject> objectRef(object);
    Ref<Marker> markerRef(marker);
    Ref<Component> asBase(markerRef);
    const Ref<Marker> copy = markerRef;
    EXPECT_EQ(asBase.Get(), marker);
    EXPECT_TRUE(copy == markerRef);

    SceneObject::Destroy(object);
    for (bool present : {static_cast<bool>(objectRef), static_cast<bool>(markerRef),
                         static_cast<bool>(asBase), static_cast<bool>(copy)}) {
        EXPECT_FALSE(present);
    }
    EXPECT_EQ(markerRef.Get(), nullptr);
    EXPECT_EQ(Ref<Marker>(nullptr).Get(), nullptr);
}

TEST_F(SceneGraphTest, ReferencesIntoAnUnloadedSceneReadAsAbsent) {
    Ref<Marker> ref;
    SceneManager::RegisterScene(
        "First",
        {nullptr, [&ref](Scene&) { ref = SceneObject::Create("Held")->AddComponent<Marker>(); }});
    SceneManager::RegisterScene("Second", {nullptr, [](Scene&) {}});
    SceneManager::LoadScene("First");
    ASSERT_TRUE(ref);
    SceneManager::LoadScene("Second");
    EXPECT_FALSE(ref);
}

TEST_F(SceneGraphTest, FindByNameTakesTheFirstActiveObjectInTreeOrder) {
    SceneObject* hiddenParent = SceneObject::Create("HiddenParent");
    SceneObject::Create("Target", hiddenParent)->SetTag("first");
    hiddenParent->SetActive(false);
    SceneObject* inactive = SceneObject::Create("Target");
    inactive->SetActive(false);
    SceneObject* holder = SceneObject::Create("Holder");
    SceneObject* nested = SceneObject::Create("Target", holder);
    SceneObject* later = SceneObject::Create("Target");

    EXPECT_EQ(SceneObject::Find("Target"), nested);
    nested->SetActive(false);
    EXPECT_EQ(SceneObject::Find("Target"), later);
    later->SetActive(false);
    EXPECT_EQ(SceneObject::Find("Target"), nullptr);
    EXPECT_EQ(SceneObject::Find("Nobody"), nullptr);
}

TEST_F(SceneGraphTest, FindByTagSkipsInactiveObjects) {
    SceneObject* root = SceneObject::Create("Keys");
    std::vector<SceneObject*> keys;
    for (const char* name : {"C", "D", "E"}) {
        keys.push_back(SceneObject::Create(name, root));
        keys.back()->SetTag("PianoKey");
    }
    keys[0]->SetActive(false);
    EXPECT_EQ(SceneObject::FindWithTag("PianoKey"), keys[1]);
    EXPECT_EQ(SceneObject::FindAllWithTag("PianoKey"), (std::vector{keys[1], keys[2]}));
    root->SetActive(false);
    EXPECT_EQ(SceneObject::FindWithTag("PianoKey"), nullptr);
    EXPECT_TRUE(SceneObject::FindAllWithTag("PianoKey").empty());
}

TEST_F(SceneGraphTest, FindByTypeCoversActiveObjectsOfEveryLoadedScene) {
    SceneObject* a = SceneObject::Create("A");
    Marker* first = a->AddComponent<Marker>();
    SceneObject* off = SceneObject::Create("Off");
    off->AddComponent<Marker>();
    off->SetActive(false);
    SceneObject* kept = SceneObject::Create("Kept");
    Marker* survivor = kept->AddComponent<Marker>();
    SceneObject::DontDestroyOnLoad(kept);
    SceneObject* doomed = SceneObject::Create("Doomed");
    doomed->AddComponent<Marker>();

    Frame();  // destruction inside a frame stays pending until its end
    doomed->AddComponent<OtherMarker>();
    SceneManager::QueueDestroy(doomed->SharedFromThis());

    EXPECT_EQ(SceneManager::FindObjectsOfType<Marker>(), (std::vector{first, survivor}));
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), first);
    EXPECT_EQ(SceneManager::FindObjectOfType<OtherMarker>(), nullptr);
}

TEST_F(SceneGraphTest, ReparentingKeepsWorldPlacementOnRequestAndRefusesCycles) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetTransform().localPosition = {10.0f, 0.0f, 0.0f};
    parent->GetTransform().localScale = glm::vec3(2.0f);
    SceneObject* child = SceneObject::Create("Child");
    child->GetTransform().localPosition = {4.0f, 2.0f, 0.0f};

    child->SetParent(parent, true);
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_NEAR(child->GetTransform().Position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(child->GetTransform().localPosition.x, -3.0f, 1e-5f);

    child->SetParent(nullptr, false);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_NEAR(child->GetTransform().Position().x, -3.0f, 1e-5f);

    child->SetParent(parent, false);
    parent->SetParent(child);
    EXPECT_EQ(parent->Parent(), nullptr) << "a parent cannot move under its own child";
    EXPECT_EQ(child->Parent(), parent);
}

TEST_F(SceneGraphTest, SiblingOrderAndChildPaths) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* a = SceneObject::Create("A", root);
    SceneObject* b = SceneObject::Create("B", root);
    SceneObject* deep = SceneObject::Create("Deep", b);
    EXPECT_EQ(root->FindChild("B/Deep"), deep);
    EXPECT_EQ(root->FindChild("B/Missing"), nullptr);
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(0), b);
    EXPECT_EQ(a->SiblingIndex(), 1);
    a->SetSiblingIndex(-5);
    EXPECT_EQ(root->Child(0), a);
    EXPECT_EQ(root->Child(7), nullptr);
}

}  // namespace
}  // namespace engine::test
