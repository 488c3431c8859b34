#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "packages/rateprompt/RateBoxPrompt.h"
#include "packages/rateprompt/RateBoxSettings.h"
#include "tests/engine/EngineFixture.h"
#include "tests/utility/TempFolder.h"

namespace rateprompt::test {

/// An empty engine, a preferences store in a fresh folder (so the prompt's statistics file is
/// `statsFile` there) and a clock the test sets by hand.
class PromptFixture : public engine::test::EngineFixture {
protected:
    static constexpr std::int64_t DAY = 24 * 3600;
    static constexpr std::int64_t INSTALL_TIME = 1'700'000'000;

    void SetUp() override;
    void TearDown() override;

    /// A prompt reading the statistics file now, as a fresh start of the app would.
    std::unique_ptr<RateBoxPrompt> NewPrompt();
    /// Settings with English texts, a store link and no conditions.
    static RateBoxSettings OpenSettings();
    /// A hidden, complete dialog under a canvas of its own.
    static RateDialog* MakeDialog();
    /// Presses and releases the primary pointer on the centre of the object, routing through
    /// the UI event system.
    static void Tap(engine::SceneObject& object);

    void WriteStats(const std::string& text) const;
    std::string ReadStats() const;

    TempFolder temp;
    std::filesystem::path folder = temp.Path();
    std::filesystem::path statsFile;
    std::int64_t now = INSTALL_TIME;
};

}  // namespace rateprompt::test
