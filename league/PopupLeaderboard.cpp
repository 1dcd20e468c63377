/*
 * Fetches and draws a leaderboard without blocking the main thread. SetInfo clears the board, then
 * either starts Load or leaves a flag that Update polls until the player is signed in. Load sends
 * two requests, whose answers are posted to the main thread and stored separately; OnAnswer waits
 * for both, then draws the rows or a message. The _loading flag pairs showing the indicator with
 * hiding it, in OnAnswer or in OnDestroy.
 */
#include "league/PopupLeaderboard.h"

#include "core/DataParser.h"
#include "core/PlatformServices.h"
#include "core/TextId.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/Resources.h"
#include "engine/gui/Label.h"
#include "league/LeaderboardRow.h"
#include "platform/GamesService.h"
#include "ui/Indicator.h"
#include "ui/PopupManager.h"

namespace {

void ClearChildren(engine::GameObject* parent) {
    while (parent && parent->ChildCount() > 0) {
        auto* child = parent->GetChild(parent->ChildCount() - 1);
        child->SetActive(false);
        // Detaching lowers the child count, which is what ends this loop, and keeps dying rows out
        // of the parent.
        child->SetParent(nullptr, false);
        engine::Destroy(child);
    }
}

}  // namespace

PopupLeaderboard* PopupLeaderboard::Create(const std::string& leaderboardId, bool isAccumulate,
                                           bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupLeaderboard* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupLeaderboard>();
        if (made) made->SetInfo(leaderboardId);
    });
    return made;
}

void PopupLeaderboard::SetInfo(const std::string& leaderboardId) {
    _leaderboardId = leaderboardId;
    // Empties the board first, so no template or earlier rows show while waiting.
    SetScores({}, std::nullopt);
    auto games = PlatformServices::GamesService();
    if (games && games->IsAuthenticated()) {
        Load();
        return;
    }
    _waitingForSignIn = true;
    ShowMessage(TextId("Leaderboard_SignIn"));
}

void PopupLeaderboard::Update() {
    if (!_waitingForSignIn) return;
    auto games = PlatformServices::GamesService();
    if (!games || !games->IsAuthenticated()) return;
    // Cleared before Load, so later frames do not send the requests again.
    _waitingForSignIn = false;
    Load();
}

void PopupLeaderboard::Load() {
    auto games = PlatformServices::GamesService();
    if (!games) return;
    _loading = true;
    // Both are emptied so that OnAnswer can tell which answers are in.
    _top.reset();
    _mine.reset();
    ShowMessage("");
    if (auto* indicator = Indicator::Instance()) indicator->Show();
    // The answers come on the service's worker; the screen may be gone by the time they land.
    engine::Ref<PopupLeaderboard> self(this);
    games->LoadTopScoresAsync(_leaderboardId, kTopCount, [self](Top r) {
        // Posted so that the popup's fields change on the main thread; the reference is resolved
        // there, when the task runs, and not on the worker.
        engine::MainThread::Post([self, r = std::move(r)]() mutable {
            if (auto* popup = self.get()) {
                popup->_top = std::move(r);
                popup->OnAnswer();
            }
        });
    });
    games->LoadPlayerScoreAsync(_leaderboardId, [self](Mine r) {
        engine::MainThread::Post([self, r = std::move(r)]() mutable {
            if (auto* popup = self.get()) {
                popup->_mine = std::move(r);
                popup->OnAnswer();
            }
        });
    });
}

void PopupLeaderboard::OnAnswer() {
    // Whichever answer lands first stops here, as the other optional is still empty; the second
    // one goes on.
    if (!_loading || !_top || !_mine) return;
    _loading = false;
    if (auto* indicator = Indicator::Instance()) indicator->Hide();
    if (_top->IsFaulted()) {
        ShowMessage(TextId("Popup_Network_Error"));
        return;
    }
    // The player's own entry is extra: without it the board still shows.
    SetScores(_top->value, _mine->IsCompleted() ? _mine->value : std::nullopt);
    ShowMessage(_top->value.empty() ? TextId("Leaderboard_Empty") : "");
}

void PopupLeaderboard::SetScores(const std::vector<platform::LeaderboardScore>& top,
                                 const std::optional<platform::LeaderboardScore>& mine) {
    auto* parent = _RowParent.get();
    ClearChildren(parent);
    for (std::size_t i = 0; i < top.size() && parent; ++i) {
        auto* go = engine::Resources::Instantiate(kRowTemplate, parent);
        auto* row = go ? go->GetComponent<LeaderboardRow>() : nullptr;
        // A row that cannot be built ends the list; the rows already placed stay.
        if (!row) break;
        // Row 0 sits at 0 and row 2 at -128.
        go->transform().SetLocalPosition({0, -kRowStep * static_cast<float>(i), 0});
        row->SetInfo(top[i], mine && mine->userId == top[i].userId);
    }
    if (auto* row = _MyRow.get()) {
        row->gameObject()->SetActive(mine.has_value());
        if (mine) row->SetInfo(*mine, true);
    }
}

void PopupLeaderboard::ShowMessage(const std::string& textId) {
    auto* label = _lbMessage.get();
    if (!label) return;
    // An empty id hides the label; without a parser the id itself is shown.
    label->gameObject()->SetActive(!textId.empty());
    auto* parser = DataParser::Instance();
    label->SetText(textId.empty() ? std::string() : parser ? parser->GetStringById(textId) : textId);
}

void PopupLeaderboard::OnDestroy() {
    // Gone with its scene while still asking: the indicator it showed goes too.
    if (_loading)
        if (auto* indicator = Indicator::Instance()) indicator->Hide();
}
