#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace gui {
class Label;
class Sprite;
class Texture;
}  // namespace gui
class MatchWaitListener;
class StadiumSelect;

// The lobby's home page: team name and flag, the chosen stadium's ground, the stadium carousel,
// the lobby tutorial and the menu buttons.
class UIHome : public engine::Component {
public:
    engine::Ref<engine::GameObject> _goTopMenuUI, _goCenterMenuUI, _goBottomUI;
    engine::Ref<gui::Label> _lbTeamName;
    engine::Ref<gui::Texture> _sprBG;
    engine::Ref<gui::Sprite> _sprCountry;
    engine::Ref<StadiumSelect> _stadiumSelect;
    engine::Ref<engine::GameObject> _goTutorialPlayball, _goTutorialStadium;
    // The new homeplates' count ("+n") and the pack picture they fly to.
    engine::Ref<gui::Label> _lbPackAdd;
    engine::Ref<engine::GameObject> _goHomeplatePack;

    // The matchmaking popup registers itself here when it opens.
    engine::Ref<engine::Component> PopupMatch;
    // The friend-match popup registers itself here when it opens.
    engine::Ref<engine::Component> _PopupFriendMatch;

    // Fills the page; run each time the home page opens.
    void SetInfo();
    // Team name and flag.
    void SetUserInfo();
    // The lobby tutorial's step for the stored progress, else the daily check and the mailbox.
    void SetTutorial();
    void SetHomeplateRewardInfo();
    // Same moves as the play page's, once per scene.
    void RepositionUINotch();
    // Tutorial popup callbacks: the pointer at the play button; the last step done.
    void ActiveTutorialPlayball();
    void OnFinishLastTutorial();

    // ---- menu buttons
    void OnClickSetting();
    void OnClickProfile();
    void OnClickChangeName();
    void OnClickShowLeaderBoard();
    void OnClickCard();
    void OnClickShop();
    void OnClickLive();
    void ShowNameChangePopup();

    // ---- play buttons (after the slot's own handler has stored the pressed stadium)
    // Coin check against the chosen stadium's entry cost, then the matchmaking popup and the search.
    void OnClickPlay();
    // The same for the personal stadium, which enters and pays as the top normal stadium.
    void OnClickPlay_PersonalStadium();

    // ---- carousel
    void SetStadiumSelectPopup();
    void SetStadiumSelector();
    void OnCloseStadiumSelectPopup();
    bool IsStadiumSelectActive() const;

    // Each passes the event to the open matchmaking popup, else to the open friend-match popup;
    // nothing when neither is open.
    void OnMatchStartResult();
    void OnMatchSuccess();
    void OnMatchCancel();
    void OnMatchTimeOut();
    void OnGameStart();

    // The open waiting popup, matchmaking first; null when none.
    MatchWaitListener* WaitingPopup() const;

    // The homeplates won in the last match: the running league's share at once, then one token per
    // homeplate flying to the pack picture.
    void FlyNewHomeplates();

    // The test panel of debug builds (its button on the page) with a control for each handler
    // below; no game code calls them.
    void OnClickTestPanel();
    void TempInAppRivew();
    void TempSaveToCloud();
    void TempLoadFromCloud();
    void TempResetCloud();
    void TempHobbyBoxOpen();
    void TempSurpriseBox();
    void TempTutorialProgressReset();
    void TempVibration();
    void TempBannerOn();
    void TempBannerOff();
    void TempInstAdOn();
    void TempRewardOn();
    void TempShowMediationTestSuite();
    void TempFirebase_1();
    void TempFirebase_2();
    void TempFreeRewardPopup();
    void TempGetRanker();
    void TempFirebaseLog();
    void TempDataReset();

    // The packaged ground picture of stadium ground `index` (0..4); an index outside is clamped.
    static std::string GroundTexture(int index);

private:
    // Whether the shop was refreshed after now; nothing writes the preference it reads.
    static bool HasVisitedShop();
};
