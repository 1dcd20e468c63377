#pragma once

#include "engine/Object.h"
#include "match/popups/MatchWaitListener.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Button;
class InputField;
class Label;
class Sprite;
}  // namespace gui
class TibSwitch;

// A private match between two players: one creates a room and passes its four-digit code on, the
// other types it and joins. Both search with the friends' configuration and the code as the room;
// the creator's search runs against a one-minute countdown. No fee, no trophies, no rematch.
class PopupFriendMatch : public UIFullScreenPopup, public MatchWaitListener {
public:
    static constexpr const char* kTemplate = "PopupFriendMatch";
    static constexpr float kCountdownSeconds = 60.0f;

    static PopupFriendMatch* Create(bool isAccumulate, bool hasDimmedLayer);
    void SetInfo();

    void Update() override;

    // A room code from 1000 to 9999.
    static int GetCode();
    // The countdown label for that many seconds left: "00:" and the whole seconds, two digits.
    static std::string CountdownText(float secondsLeft);

    // ---- buttons
    void OnClickCreateRoom();
    void OnClickCopyCode();
    void OnClickJoinRoom();
    void OnClickTryJoinRoom();
    void OnClickCancelTryJoinRoom();
    void OnClickMatchCancel();
    void OnClickClose() override;
    void OnBackBtnClick() override { OnClickClose(); }

    // ---- matchmaking events, from the home page
    void OnMatchStart();
    void OnMatchStartResult() override { OnMatchStart(); }
    void OnMatchSuccess() override;
    void OnMatchCancel() override;
    void OnMatchTimeOut() override { OnMatchCancel(); }
    void OnGameStart() override;

    int Code() const { return _Code; }
    bool IsCountingDown() const { return _MatchStarted; }
    float TimeLeft() const { return _ElapsedTime; }
    // The last code put on the clipboard (the platform's clipboard is not reachable from here).
    static const std::string& Clipboard();

    engine::Ref<TibSwitch> _StatusSwitch;
    engine::Ref<gui::Sprite> _TimerGauge;
    engine::Ref<gui::Label> _TimerLabel;
    engine::Ref<gui::Label> _CodeLabel;
    engine::Ref<gui::Label> _CodeLabel2;
    engine::Ref<gui::Button> _CancelButton;
    engine::Ref<gui::Label> _MatchDescr0;
    engine::Ref<gui::Label> _MatchDescr1;
    engine::Ref<gui::InputField> _CodeInputField;
    engine::Ref<TibSwitch> _ButtonSwitch;

private:
    void StartSearch(int room);
    void StopSearch();

    float _ElapsedTime = 0;
    bool _MatchStarted = false;
    int _Code = 0;
};
