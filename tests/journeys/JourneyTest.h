#pragma once

// A player's journey: the client started as `diamond` starts it (its settings, preferences and
// saved data as files in a fresh data folder, the real scenes and the real font metric, at the
// design resolution on the manual clock), against the local services started in this process,
// and played only through the input driver. When DIAMOND_SCREENS names a folder, Shot() writes
// the screen there as a PNG, drawn offscreen as the window draws it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/drive/Driver.h"
#include "engine/tests/EngineFixture.h"
#include "tests/support/LocalServices.h"

namespace engine::sdl {
class Window;
}

namespace journey {

// Stops the journey at the first step that does not hold, with what a player would have seen.
#define DRIVE(step)                                             \
    do {                                                        \
        const ::drive::Result drive_result_ = (step);           \
        ASSERT_TRUE(drive_result_.ok()) << drive_result_.error; \
    } while (0)

class JourneyTest : public enginetest::EngineTest {
protected:
    // The home page's test panel is built in debug builds only: its journeys skip elsewhere.
#ifdef NDEBUG
    static constexpr bool kHasTestPanel = false;
#else
    static constexpr bool kHasTestPanel = true;
#endif

    JourneyTest();
    ~JourneyTest() override;
    void SetUp() override;
    void TearDown() override;

    // Starts the client on the data folder, after `prepare` has written what files it wants
    // there (a finished tutorial, coins, trophies).
    void Launch(const std::string& lang = "EN",
                const std::function<void(const std::filesystem::path&)>& prepare = {});

    // Quits the client as the executable does and starts it again on the same data folder,
    // against the same services: what a player sees after closing and reopening the game.
    void Relaunch(const std::string& lang = "EN");

    // The screen as a PNG named "<journey>-<NN>-<step>.png" in DIAMOND_SCREENS (nothing without).
    void Shot(const std::string& step);

    // The string-table text of `id` in the language played (the id itself before the client has
    // read its table, at its first screen).
    static std::string Text(const char* id);

    drive::Driver& D() {
        return *driver_;
    }

    // Holds when a player could touch the target now.
    drive::Result Touchable(const drive::Target& target);
    std::filesystem::path DataFolder() const {
        return root_ / "client";
    }

    testsupport::LocalServicesOptions serviceOptions;
    testsupport::LocalServices services;

private:
    std::filesystem::path root_;
    std::unique_ptr<engine::sdl::Window> window_;
    std::unique_ptr<drive::Driver> driver_;
    int shots_ = 0;
    bool launched_ = false;
};

}  // namespace journey
