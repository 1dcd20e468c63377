#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class MatchWaitListener;

// The lobby's home page.
class UIHome : public engine::Component {
public:
    // The matchmaking popup registers itself here when it opens.
    engine::Ref<engine::Component> PopupMatch;
    // The friend-match popup registers itself here when it opens.
    engine::Ref<engine::Component> _PopupFriendMatch;

    // Each passes the event to the open matchmaking popup, else to the open friend-match popup;
    // nothing when neither is open.
    void OnMatchStartResult();
    void OnMatchSuccess();
    void OnMatchCancel();
    void OnMatchTimeOut();
    void OnGameStart();

    // The open waiting popup, matchmaking first; null when none.
    MatchWaitListener* WaitingPopup() const;
};
