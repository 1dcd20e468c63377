#pragma once

#include <array>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "match/popups/MatchWaitListener.h"
#include "ui/UIFullScreenPopup.h"

namespace engine {
class GameObject;
}
namespace gui {
class Button;
class ClipPlayer;
class Label;
class Texture;
}  // namespace gui
class FlagController;
class TibColorWrapper;
class TibLabelChangerParser;
class TibSpriteChanger;

// The full-screen popup shown while the client looks for an opponent for a ranked or bot match:
// the stadium, its reward, the player's team, the time waited and a cancel button once the search
// runs. It pays the stadium's entry fee when the ticket completes and, when the game server
// reports the match, shows the opponent and then loads the match.
class PopupMatch : public UIFullScreenPopup, public MatchWaitListener {
public:
    static constexpr const char* kTemplate = "PopupMatch_v2";
    enum class ANIM_TYPE { APPEAR = 0, WAIT = 1, MATCH_SUCCESS = 2, MATCH_BEGIN = 3 };
    static constexpr std::array<const char*, 4> _animNames{"Matching_01", "Matching_ing", "Matching_end_1",
                                                           "Matching_end_2"};
    // The stadium pictures, in stadium order.
    static constexpr std::array<const char*, 5> kStadiumNames{"training", "seaside", "first", "desert",
                                                              "ice"};
    static constexpr float kOpponentShowSeconds = 2.0f;

    static PopupMatch* Create(int stadiumCost, int apReward, int stadiumImageIndex, int stadiumStatIndex,
                              bool isAccumulate, bool hasDimmedLayer);
    void SetInfo(int stadiumCost, int apReward, int stadiumImageIndex, int stadiumStatIndex);
    void SetStadium(int index);

    void Update() override;

    // ---- matchmaking events, from the home page
    void OnBeginMatchStart() override;
    void OnMatchStart();
    void OnMatchStartResult() override { OnMatchStart(); }
    void OnMatchSuccess() override;
    void OnMatchCancel() override;
    void OnMatchTimeOut() override;
    void OnGameStart() override;

    // ---- animation ends and buttons
    void OnFinishAppear();
    void OnFinishMatchSuccess();
    void OnClickCancelMatch();
    void OnBackBtnClick() override;
    void OnClickClose() override { OnBackBtnClick(); }

    float ElapsedTime() const { return _elapsedTime; }
    bool IsCounting() const { return _isCounting; }
    int ExpectedTime() const { return _expectedTime; }

    engine::Ref<gui::ClipPlayer> _anim;
    engine::Ref<gui::Label> _lbElapsedTime;
    engine::Ref<gui::Label> _lbExpectedTime;
    engine::Ref<TibSpriteChanger> _spcMap;
    engine::Ref<TibLabelChangerParser> _lcpMapName;
    engine::Ref<TibColorWrapper> _cwMapRibbon;
    engine::Ref<TibSpriteChanger> _sprChangerRibbon;
    engine::Ref<engine::GameObject> _goRewardDoubleLabel;
    engine::Ref<engine::GameObject> _goNoise;
    engine::Ref<gui::Label> _lbReward;
    engine::Ref<gui::Texture> _texFlagHome;
    engine::Ref<gui::Label> _lbTeamNameHome;
    engine::Ref<gui::Label> _lbEloHome;
    engine::Ref<FlagController> _flagAwayController;
    engine::Ref<gui::Label> _lbTeamNameAway;
    engine::Ref<gui::Label> _lbEloAway;
    engine::Ref<gui::Button> _btnMatchCancel;
    // The string-table ids of the words in front of the two times, on their labels.
    static constexpr const char* kElapsedTextId = "PopupMatch_ElapsedTime";
    static constexpr const char* kExpectedTextId = "PopupMatch_ExpectedTime";

private:
    void Play(ANIM_TYPE type);
    engine::Routine ShowOpponentThenClose();

    float _elapsedTime = 0;
    bool _isCounting = false;
    bool _feePaid = false;
    int _stadiumCost = 0;
    int _expectedTime = 0;
    int _StadiumImageIndex = 0;
    int _StadiumStatIndex = 0;
};
