#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

/// A headless window of a chosen size with a canvas and a main camera looking at it.
class LayoutFixture : public ::testing::Test {
protected:
    void OpenWindow(int width, int height) {
        engine::BackendSettings settings;
        settings.width = width;
        settings.height = height;
        std::string error;
        backend = std::make_unique<engine::HeadlessBackend>();
        ASSERT_TRUE(backend->Open(settings, error)) << error;
        engine::Application::SetBackend(backend.get());
        canvas = engine::SceneObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>()->canvas = canvas->GetComponent<engine::Canvas>();
    }

    engine::RectTransform* Element(const std::string& name) {
        return engine::SceneObject::Create(name, canvas, true)->GetRectTransform();
    }

    void Frame() {
        engine::Time::Advance(1.0 / 60.0);
        engine::SceneManager::RunFrame();
    }

    void TearDown() override {
        engine::SceneManager::Reset();
        engine::Application::SetBackend(nullptr);
        engine::Time::Reset();
    }

    std::unique_ptr<engine::HeadlessBackend> backend;
    engine::SceneObject* canvas = nullptr;
};
