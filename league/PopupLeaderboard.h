#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "platform/AsyncResult.h"
#include "platform/GamesService.h"
#include "ui/UIFullScreenPopup.h"

namespace engine {
class GameObject;
}
namespace gui {
class Label;
}
class LeaderboardRow;

// Our own leaderboard screen, for a games service that has none (the local backend's): the best
// scores of the board with rank, name and score, and the player's own entry under them. The scores
// are asked for when the screen opens and the busy indicator shows until both answers are in. The
// leaderboard button may ask for the screen while its sign-in is still under way: the screen then
// says so and asks once the player is signed in.
class PopupLeaderboard : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupLeaderboard";
    static constexpr const char* kRowTemplate = "LeaderboardRow";
    static constexpr int kTopCount = 10;
    static constexpr float kRowStep = 64;

    static PopupLeaderboard* Create(const std::string& leaderboardId, bool isAccumulate = true,
                                    bool hasDimmedLayer = true);
    void SetInfo(const std::string& leaderboardId);
    // Draws `top` (best first) and the player's own entry (none without a score of his own).
    void SetScores(const std::vector<platform::LeaderboardScore>& top,
                   const std::optional<platform::LeaderboardScore>& mine);

    void Update() override;
    void OnDestroy() override;

    engine::Ref<engine::GameObject> _RowParent;
    engine::Ref<LeaderboardRow> _MyRow;
    // What the screen has to say instead of scores: signing in, none yet, or no answer.
    engine::Ref<gui::Label> _lbMessage;

private:
    using Top = platform::AsyncResult<std::vector<platform::LeaderboardScore>>;
    using Mine = platform::AsyncResult<std::optional<platform::LeaderboardScore>>;
    void Load();
    void OnAnswer();
    void ShowMessage(const std::string& textId);

    std::string _leaderboardId;
    bool _waitingForSignIn = false;
    bool _loading = false;
    std::optional<Top> _top;
    std::optional<Mine> _mine;
};
