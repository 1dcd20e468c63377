#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "match/live/GameFinishResult.h"
#include "match/net/HomeplateAdReward.h"
#include "ui/UIFullScreenPopup.h"

namespace engine {
class GameObject;
}
namespace gui {
class BoxCollider;
class Button;
class ClipPlayer;
class Label;
}  // namespace gui
class DelayButtonEnable;
class TibLabelChangerParser;
class TibSpriteChanger;
class TibSwitch;

// The popup that closes every match: both teams and the score, the trophy change, the coins and
// homeplates won, the homeplate-doubling ad and the rematch negotiated over the still-open
// connection; then back to the lobby, through a hobby box or an interstitial ad. A replay closes
// with a reduced form of it that changes no saved data.
class PopupGameOver : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupGameOver_v3";
    static constexpr float kRematchSeconds = 10.0f;
    static constexpr const char* kHomeplateAdTag = "HOME_PLATE_X2";

    enum class RematchStatus {
        SEND = 0,
        RECV = 1,
        SUCCESS = 2,
        FAIL = 3,
        TIMEOUT = 4,
        NO_TICKET = 5,
        NONE = 6
    };
    enum class ANIM_TYPE { WIN = 0, WIN_BLUE = 1, WIN_RED = 2, LOSE = 3, LOSE_BLUE = 4, LOSE_RED = 5 };
    static constexpr std::array<const char*, 6> _animNames{
        "PopupGameOver_final_win_v3",         "PopupGameOver_final_win_blue_2_v3",
        "PopupGameOver_final_win_red_2_v3",   "PopupGameOver_final_lose_v3",
        "PopupGameOver_final_lose_blue_2_v3", "PopupGameOver_final_lose_red_2_v3"};

    // The lobby's hobby box, when the lobby offers one: given the way back, it either opens the
    // box (which takes the way back when it closes) and answers true, or answers false.
    using HobbyBoxOffer = std::function<bool(std::function<void()> onClosed)>;
    static void SetHobbyBoxOffer(HobbyBoxOffer offer);

    static PopupGameOver* Create(GameFinishResult gameFinishResult, bool isOpponentExit, bool isAccumulate,
                                 bool hasDimmedLayer, bool isMercyRule);
    void SetInfo(GameFinishResult gameFinishResult, bool isOpponentExit, bool isMercyRule);

    void Start() override;

    // ---- buttons
    void OnClickNext();
    void OnClickOk();
    void OnClickRematch();
    void OnClickHomeplateAd();
    void OnClickEmoticonBtn();
    void OnClickBg() {}
    void OnBackBtnClick() override;
    void OnClickClose() override { OnBackBtnClick(); }

    // ---- from the server, while this popup is on top
    void OnRecvRematch();
    void OnAcceptRematch();
    void OnStartRematch();
    void OnOpponentLeft();
    // The homeplate bonus: adds it and, a second later, takes the way back.
    engine::Routine OnExtraHomeplateReward(match::net::HomeplateAdReward reward);

    void AfterViewHomeplateRewardAd(bool isCompleteView);

    const GameFinishResult& Result() const { return _gameFinishResult; }
    RematchStatus Status() const { return _rematchStatus; }
    int GetHomeplateCount() const { return _GetHomeplateCount; }
    bool IsSync() const { return _IsSync; }

    // ---- set in the template
    engine::Ref<TibSpriteChanger> sprRibbonChanger;
    engine::Ref<gui::ClipPlayer> _animation;
    engine::Ref<gui::Label> _lbTeamHome;
    engine::Ref<gui::Label> _lbScoreHome;
    engine::Ref<gui::Label> _lbTeamAway;
    engine::Ref<gui::Label> _lbScoreAway;
    engine::Ref<TibSwitch> _switchElo;
    engine::Ref<gui::Label> _lbEloUp;
    engine::Ref<gui::Label> _lbEloDown;
    engine::Ref<TibSwitch> _switchReward;
    engine::Ref<gui::Label> _lbRewardAp;
    engine::Ref<engine::GameObject> _tfElo;
    engine::Ref<engine::GameObject> _tfHomeElo;
    engine::Ref<engine::GameObject> _tfAwayElo;
    engine::Ref<TibLabelChangerParser> _lbpResult;
    engine::Ref<gui::Button> _btnNext;
    engine::Ref<TibLabelChangerParser> _lbpNext;
    engine::Ref<TibSwitch> _switchResultLabel;
    engine::Ref<TibLabelChangerParser> _lbpRematch;
    engine::Ref<gui::Button> _btnRematch;
    engine::Ref<gui::Button> _btnClose;
    engine::Ref<gui::Button> _btnEmoticon;
    engine::Ref<gui::Label> _lbRematchTime;
    engine::Ref<engine::GameObject> _goRematchNoti;
    engine::Ref<engine::GameObject> _goMercyRule;
    engine::Ref<gui::Label> _lbEloPrev;
    engine::Ref<gui::Label> _lbEloCurr;
    engine::Ref<gui::Label> _lbHomeplate;
    engine::Ref<gui::Label> _lbAdHomeplate;
    engine::Ref<gui::Button> _btnHomeplateAd;
    engine::Ref<gui::BoxCollider> _next_BoxCollider;
    engine::Ref<DelayButtonEnable> _delayButtonEnable;

private:
    bool IsReplay() const;
    bool PlayerIsAway() const;
    void SetRewards(bool isReplay, bool isFriend, bool isTutorial);
    void PlayAnimation(ANIM_TYPE type);
    // The way back to the lobby; runs once.
    void Sync();
    void ShowRematchNotice(int textCase);
    void StartRematchCountdown();
    void ClearRematchCountdown();
    engine::Routine RematchCountdown();
    void OnRematchTimeOut();
    static void SetButton(const engine::Ref<gui::Button>& button, bool enabled);
    static bool ButtonEnabled(const engine::Ref<gui::Button>& button);

    GameFinishResult _gameFinishResult;
    int _GetHomeplateCount = 0;
    bool _IsSync = false;
    bool _BackButton_SceneChange = false;
    bool _bonusGiven = false;
    int myScore = 0;
    int enemyScore = 0;
    RematchStatus _rematchStatus = RematchStatus::NONE;
    engine::RoutineHandle _rematchCountdown;
};
