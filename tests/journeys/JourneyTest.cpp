/*
 * Builds the surroundings of one journey and takes them down again. SetUp() makes a fresh folder,
 * screen size and font; Launch() then starts the services, points the environment at them, lets
 * the test write its files and starts the client behind a driver. Relaunch() restarts only the
 * client, so folder, services and driver carry over. The launched_ flag tells TearDown() whether
 * there is a client to stop.
 */
#include "tests/journeys/JourneyTest.h"

#include <stdlib.h>

#include <cstdlib>

#include "core/DataParser.h"
#include "core/PlatformServices.h"
#include "engine/Log.h"
#include "engine/backend/sdl/Window.h"
#include "engine/gui/FontMetrics.h"
#include "engine/gui/Renderer.h"
#include "engine/gui/TtfFontMetrics.h"
#include "field/FieldMatchLink.h"
#include "game/ClientStart.h"
#include "match/online/GameLiftManager.h"

namespace journey {

namespace {
constexpr const char* kServiceKeys[] = {"DIAMOND_BACKEND_URL", "DIAMOND_DATABASE_URL",
                                        "DIAMOND_GAMES_SERVICE_URL", "DIAMOND_MATCHMAKING_ENDPOINT"};
constexpr const char* kReplayDirKey = "DIAMOND_REPLAY_DIR";

// Empty when the variable is unset, which leaves out both the offscreen window and the pictures.
std::string ScreensFolder() {
    const char* folder = std::getenv("DIAMOND_SCREENS");
    return folder ? folder : "";
}
}  // namespace

JourneyTest::JourneyTest() = default;
JourneyTest::~JourneyTest() = default;

void JourneyTest::SetUp() {
    // mkdtemp writes the unique name over the six X's in place, so the string must be writable and
    // holds the folder's path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "diamond-journey-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(DataFolder());
    engine.App().screenSize = {720, 1280};
    engine.App().safeArea = {0, 0, 720, 1280};
    // Static, so the font is loaded once for all journeys of the process.
    static auto font = std::make_shared<gui::TtfFontMetrics>();
    ASSERT_TRUE(font->Ok()) << font->Error();
    gui::FontMetrics::SetDefault(font);
}

void JourneyTest::Launch(const std::string& lang,
                         const std::function<void(const std::filesystem::path&)>& prepare) {
    const std::string error = services.Start(root_, serviceOptions);
    ASSERT_EQ(error, "");
    // All four addresses lead to the same local backend.
    for (const char* key : kServiceKeys) setenv(key, services.BaseUrl().c_str(), 1);
    // Where the game server keeps the replays, which the lobby's replay list reads.
    setenv(kReplayDirKey, (root_ / "gameserver" / "replays").c_str(), 1);
    // Runs after the services are up and the addresses are set, so a journey can sign players up
    // here or replace an address, as the league journey does to put a HeldLink before the
    // database.
    if (prepare) prepare(DataFolder());
    engine.App().dataPath = DataFolder().string();

    drive::Host host;
    if (!ScreensFolder().empty()) {
        engine::sdl::WindowOptions w;
        w.fixedCanvas = true;
        w.fitToDisplay = false;
        w.offscreen = true;
        window_ = engine::sdl::Window::Open(w);
        ASSERT_TRUE(window_) << "no offscreen window for the pictures";
        // Presents the last drawn frame again before saving it. The callback uses window_, so the
        // driver that holds it is dropped before the window in TearDown().
        host.screenshot = [this](const std::string& path) {
            auto* renderer = gui::Renderer::Current();
            window_->Present(renderer ? &renderer->LastDrawList() : nullptr);
            return window_->SaveScreenshot(path);
        };
    }
    driver_ = std::make_unique<drive::Driver>(engine, host);
    // The services answer in real time; frames of game time may run this much faster.
    driver_->SetPace(8);

    if (std::getenv("DIAMOND_JOURNEY_LOG")) engine::Log::SetEcho(true);
    LinkFieldToMatch();
    ASSERT_TRUE(StartClient(engine, {"", lang, 7}));
    launched_ = true;
}

void JourneyTest::Relaunch(const std::string& lang) {
    ASSERT_TRUE(launched_);
    StopClient(engine);
    launched_ = false;
    engine.DestroyAll();
    // The quit request of the run that ended must not carry over into the next one.
    engine.App().quitRequested = false;
    PlatformServices::Reset();
    GameLiftManager::SetServiceFactory(nullptr);
    ASSERT_TRUE(StartClient(engine, {"", lang, 7}));
    launched_ = true;
}

std::string JourneyTest::Text(const char* id) {
    auto* strings = DataParser::Instance();
    return strings ? strings->GetStringById(id) : std::string(id);
}

drive::Result JourneyTest::Touchable(const drive::Target& target) {
    const std::string why = D().Blocker(target);
    return why.empty() ? drive::Result{} : drive::Result::Fail(why);
}

void JourneyTest::Shot(const std::string& step) {
    const std::string folder = ScreensFolder();
    if (folder.empty() || !driver_) return;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    char number[8];
    // The number counts up before use, so a first shot of step "terms" ends in "-01-terms.png"; it
    // goes on across a relaunch, which keeps names in the order played.
    std::snprintf(number, sizeof number, "%02d", ++shots_);
    std::filesystem::create_directories(folder);
    const auto path =
        std::filesystem::path(folder) / (std::string(test->name()) + "-" + number + "-" + step + ".png");
    auto r = driver_->Screenshot(path.string());
    // A picture that fails marks the test as failed but lets the journey go on.
    EXPECT_TRUE(r.ok()) << r.error;
}

// GoogleTest calls this even when SetUp() or the test body stopped at a failed assertion, so each
// step must cope with things never created.
void JourneyTest::TearDown() {
    if (launched_) StopClient(engine);
    engine.DestroyAll();
    driver_.reset();
    window_.reset();
    services.Stop();
    // The adapters and the matchmaking client hold the stopped services' addresses and sign-in:
    // the next journey makes its own.
    PlatformServices::Reset();
    GameLiftManager::SetServiceFactory(nullptr);
    // The environment belongs to the whole process: left set, these would point the next test at
    // stopped services.
    for (const char* key : kServiceKeys) unsetenv(key);
    unsetenv(kReplayDirKey);
    // With an error code, a folder that cannot be removed does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

}  // namespace journey
