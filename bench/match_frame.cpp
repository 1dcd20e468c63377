// The busiest scene, one frame headless: a live bot match with the field playing a grand slam
// (the pitcher, the ball, the fielders and four runners moving at once). A frame is the engine's
// update, the widgets' geometry and the draw list; nothing is drawn. The game server is played by
// the bench: its messages go through the same decoding and handlers as the client's receive
// queue, and what the client sends goes nowhere. The engine's own frame of 2,000 updating
// objects runs in the same program as the anchor.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/EngineFrameScene.h"
#include "core/GlobalData.h"
#include "core/LevelManager.h"
#include "core/PlatformServices.h"
#include "core/PlayerPrefManager.h"
#include "data/LocalDataIOManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/gui/FontMetrics.h"
#include "engine/gui/Renderer.h"
#include "engine/gui/TtfFontMetrics.h"
#include "field/BTPlayManager.h"
#include "field/CoreResourceManager.h"
#include "field/FieldMatchLink.h"
#include "game/Scenes.h"
#include "match/net/NetCodec.h"
#include "match/net/SCMatchSucess.h"
#include "match/net/SCPlayResult.h"
#include "match/net/SCTurnStart.h"
#include "match/online/CNetworkManager.h"
#include "match/online/CNetworkRecvMsg.h"

namespace {

using namespace match::net;
constexpr double kDt = 1.0 / 64;  // exactly representable, close to the window's 60 fps

// The server's message as it arrives: encoded, then decoded by the client's reader.
template <class T>
T OverTheWire(const T& message) {
    T out;
    std::string error;
    if (!DecodeMessage(EncodeMessage(message), out, &error)) engine::Log::Error("bench: " + error);
    return out;
}

// The client in a live match against the bot, stepped on the manual clock.
class BotMatch {
public:
    BotMatch() : engine_(std::make_unique<engine::ManualClock>()) {
        engine::Log::SetEcho(false);
        folder_ = bench::TempFolder("diamond-match-frame");
        engine_.App().dataPath = folder_.string();
        engine::Prefs::UseMemory();
        LocalDataIOManager::SetFolder((folder_ / "LocalData").string());
        PlatformServices::Reset();
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::AGREE_TERMS, 1);
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 2);
        font_ = std::make_shared<gui::TtfFontMetrics>();
        if (font_->Ok()) gui::FontMetrics::SetDefault(font_);
        LinkFieldToMatch();
        RegisterScenes(engine_.Scenes());
        // The managers and the saved data, as the start-up makes them.
        LevelManager::LoadLevel(LevelManager::SCENE::INIT);
        engine_.Step(2, kDt);
        deck_ = CNetworkManager::BuildLoginDeck();
        SCMatchSucess success;
        success.MyTeamName = "Bench";
        success.OpponentTeamName = "Bot";
        success.HomeAway = TeamType::AWAY;  // the player bats first: the field shows the home bot fielding
        success.MyTacticCardDeck = deck_;
        success.OpponentTacticCardDeck = deck_;
        GlobalData::Instance()->SetMatchSuccess(std::make_shared<SCMatchSucess>(OverTheWire(success)));
        LevelManager::LoadLevel(LevelManager::SCENE::GAMEPLAY);
        for (int i = 0; i < 64 && LevelManager::ActiveScene() != LevelManager::SCENE::GAMEPLAY; ++i) Frame();
        ok_ = LevelManager::ActiveScene() == LevelManager::SCENE::GAMEPLAY &&
              CoreResourceManager::Instance() && CoreResourceManager::Instance()->ListRunner().size() == 4;
        Frames(3.0);  // the opening fade and the inning banner
    }
    ~BotMatch() {
        engine_.DestroyAll();
        gui::FontMetrics::SetDefault(nullptr);
        PlatformServices::Reset();
        LocalDataIOManager::SetFolder("");
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    bool Ok() const { return ok_; }
    void Frame() { engine_.Step(1, kDt); }
    void Frames(double seconds) {
        for (double t = 0; t < seconds; t += kDt) Frame();
    }

    // The next turn, once the last play has ended: a hand dealt, then the grand slam. Frames run
    // until the four runners move.
    bool StartPlay() {
        for (int i = 0; i < 20 * 64 && PlayRunning(); ++i) Frame();
        if (PlayRunning()) return false;
        Frames(0.5);
        SCTurnStart turn;
        for (std::size_t i = 0; i < 5 && i < deck_.size(); ++i) turn.MyDrawCards.push_back(deck_[i]);
        turn.RemainCost = turn.OpponentRemainCost = 10;
        turn.DisplayCost = turn.OpponentDisplayCost = 10;
        CNetworkRecvMsg::OnTurnStart(OverTheWire(turn));
        Frames(0.5);
        SCPlayResult result;
        if (!deck_.empty()) result.MyUseTacticCard = result.OpponentUseTacticCard = deck_.front();
        result.BattleResult = WinLoseDraw::WIN;
        result.PitchingResult = PitchingResultType::HOMERUN;
        result.Runners = {RunnerInfo{1, BaseType::B1, BaseType::HOME, false},
                          RunnerInfo{2, BaseType::B2, BaseType::HOME, false},
                          RunnerInfo{3, BaseType::B3, BaseType::HOME, false},
                          RunnerInfo{4, BaseType::NONE, BaseType::HOME, false}};
        result.Inning = 1;
        result.InningMode = InningMode::TOP;
        result.AwayScore = (score_ += 4);
        CNetworkRecvMsg::OnPlayResult(OverTheWire(result));
        for (int i = 0; i < 20 * 64; ++i) {
            if (RunnersMoving() == 4) return true;
            Frame();
        }
        return false;
    }

    static bool PlayRunning() {
        auto* director = BTPlayManager::Instance();
        auto* tree = director ? director->Tree(BTPlayManager::BT_TYPE::BT_HOMERUN) : nullptr;
        return tree && tree->IsRunning();
    }

    // How many runner actors moved in the last frame.
    int RunnersMoving() {
        int moving = 0;
        const auto& runners = CoreResourceManager::Instance()->ListRunner();
        for (std::size_t i = 0; i < runners.size() && i < last_.size(); ++i) {
            auto* r = runners[i].get();
            if (!r || !r->gameObject()->ActiveInHierarchy()) continue;
            engine::Vector3 at = r->transform().Position();
            if (at.x != last_[i].x || at.y != last_[i].y) ++moving;
            last_[i] = at;
        }
        return moving;
    }

private:
    engine::Engine engine_;
    std::filesystem::path folder_;
    std::shared_ptr<gui::TtfFontMetrics> font_;
    std::vector<TacticCard> deck_;
    std::array<engine::Vector3, 4> last_{};
    int score_ = 0;
    bool ok_ = false;
};

}  // namespace

// Each iteration is one frame with all four runners on the move; between plays (the pitch, the
// next turn) the frames run untimed.
static void BM_MatchFrame(benchmark::State& state) {
    BotMatch match;
    if (!match.Ok() || !match.StartPlay()) {
        state.SkipWithError("the match did not reach a play with four runners moving");
        return;
    }
    std::vector<double> frames;
    frames.reserve(4096);
    size_t calls = 0, vertices = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        match.Frame();
        auto end = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
        const auto& list = gui::Renderer::Get().LastDrawList();
        calls = list.calls.size();
        vertices = list.VertexCount();
        if (match.RunnersMoving() < 4 && !match.StartPlay()) {
            state.SkipWithError("a later play did not get its four runners moving");
            return;
        }
    }
    bench::ReportFrameTimes(state, frames);
    state.counters["drawCalls"] = static_cast<double>(calls);
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_MatchFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
