/*
 * Fills one list row from a ReplayInfo and opens its match when tapped. SetInfo keeps a copy of
 * the entry, shows names, flags, levels and age, then has both decks built as card views. The
 * entry holds no recorded events, so a tap reads the full document by the entry's id.
 * ProcessReplay converts that document, stores it in GlobalData and then tells the lobby. A
 * document that cannot be read or converted ends in a log line and an alert.
 */
#include "match/replay/ReplaySlot.h"

#include <memory>

#include "core/GlobalData.h"
#include "core/SoundPlayer.h"
#include "core/TibUtil.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "match/boards/CardDeckBoardLiveOther.h"
#include "match/boards/TacticCardSimpleSlot.h"
#include "match/online/MatchHooks.h"
#include "match/replay/CardDeckBoardReplay.h"
#include "match/replay/ReplayLibrary.h"
#include "match/replay/ReplaySlotCard.h"
#include "match/replay/ReplayTotalData.h"
#include "ui/PopupCommonAlert.h"
#include "ui/TibSpriteChanger.h"
#include "ui/TibTimer.h"

namespace {

void SetFlag(gui::Texture* flag, const std::string& code) {
    const std::string name = CardDeckBoardLiveOther::FlagTextureOf(code);
    // A code without a texture name leaves the current picture in place.
    if (flag && !name.empty()) flag->SetTexture(name);
}

// Adds views to whatever the grid already holds and removes none, so it expects an empty grid.
// Hidden cards are matched by name: a deck of ten that includes both of them once gives eight
// views.
void FillDeck(gui::Grid* grid, const std::string& templateName,
              const std::vector<match::net::TacticCard>& deck) {
    if (!grid) return;
    for (const auto& card : deck) {
        bool hidden = false;
        for (const char* name : ReplaySlot::kHiddenCards) hidden = hidden || card.Name == name;
        if (hidden) continue;
        auto* go = engine::Resources::Instantiate(templateName, grid->gameObject());
        auto* view = go ? go->GetComponent<ReplaySlotCard>() : nullptr;
        if (!view) {
            // An object without the card component is destroyed at once, so it is not left in the
            // grid as a blank cell.
            if (go) engine::Destroy(go);
            continue;
        }
        go->transform().SetLocalScale({1, 1, 1});
        go->transform().SetLocalPosition({0, 0, 0});
        view->SetInfo(card);
    }
    // Runs after the loop, when the new views exist; until then they sit at the grid's origin.
    grid->Reposition();
}

}  // namespace

void ReplaySlot::SetInfo(const ReplayInfo& replayInfo) {
    // Copied before anything else because GenerateTacticCard reads the decks from the copy, and a
    // later tap needs its id.
    _replayInfo = replayInfo;
    if (auto* l = _lbTeamNameHome.get()) l->SetText(replayInfo.homeTeamName);
    if (auto* l = _lbTeamNameAway.get()) l->SetText(replayInfo.awayTeamName);
    SetFlag(_sprCountryHome.get(), replayInfo.homeCountry);
    SetFlag(_sprCountryAway.get(), replayInfo.awayCountry);
    const auto& decks = replayInfo.convertedDeckData;
    if (auto* l = _lbLvHome.get()) l->SetText(std::to_string(decks.HomeTeamLv));
    if (auto* l = _lbLvAway.get()) l->SetText(std::to_string(decks.AwayTeamLv));
    if (auto* c = _sprChangerLvHome.get()) c->SetSprite(CardDeckBoardReplay::LevelSprite(decks.HomeTeamLv));
    if (auto* c = _sprChangerLvAway.get()) c->SetSprite(CardDeckBoardReplay::LevelSprite(decks.AwayTeamLv));
    if (auto* timer = _pastTimer.get()) {
        // The match was stored at a calendar moment (Unix milliseconds), so its age is measured on
        // the calendar clock; the run clock starts at zero with each run.
        const std::int64_t now = engine::WallClock::UtcNow().UnixMilliseconds();
        // Whole seconds, with the rest dropped: a match stored 3,725,900 ms ago gives 3725, which
        // is 1 h 2 min 5 s.
        timer->SetTimer(static_cast<float>((now - replayInfo.crtDate) / 1000), {}, false,
                        TibTimer::TIMER_TYPE::TIMER_PRESET);
    }
    GenerateTacticCard();
}

void ReplaySlot::GenerateTacticCard() {
    FillDeck(_gridHomeCards.get(), _goCardSlot, _replayInfo.convertedDeckData.HomeTacticCardDeck);
    FillDeck(_gridAwayCards.get(), _goCardSlot, _replayInfo.convertedDeckData.AwayTacticCardDeck);
}

void ReplaySlot::OnClickReplay() {
    if (auto* sound = SoundPlayer::Instance()) sound->Play(SoundPlayer::SOUND::SHOW_POPUP);
    engine::json::Json document;
    std::string error;
    // The id comes from the entry's JSON and is turned back into a file name, so the two must
    // agree: id 12 opens "replay-12.json". The file may have gone since the list was read, hence
    // the alert.
    if (!ReplayLibrary::ReadDocument(ReplayLibrary::Folder(), _replayInfo.gameReplayId, document, &error)) {
        engine::Log::Error("replays: " + error);
        PopupCommonAlert::Create(kReadError);
        return;
    }
    ProcessReplay(document);
}

bool ReplaySlot::ProcessReplay(const engine::json::Json& data) {
    const engine::json::Json* node = TibUtil::GetNodeJsonData(data, "replay");
    if (!node) return false;
    auto replay = std::make_shared<ReplayTotalData>();
    std::string error;
    // FromJson fills the plain fields, then ConvertData parses the event and deck texts held
    // inside them, so the order is fixed.
    if (!engine::json::FromJson(*node, *replay, &error) || !replay->ConvertData(&error)) {
        engine::Log::Error("replays: replay " + std::to_string(replay->gameReplayId) +
                           " does not read: " + error);
        PopupCommonAlert::Create(kReadError);
        return false;
    }
    // Stored before the lobby is told, since the replay manager takes its events from GlobalData.
    if (auto* data = GlobalData::Instance()) data->SetReplayTotalData(replay);
    MatchHooks::Lobby(MatchHooks::LobbyEvent::REPLAY_SUCCESS);
    return true;
}
