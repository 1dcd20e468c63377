/*
 * Joins the layers under the lobby to its screens by filling the callback slots those layers
 * expose. ConnectLobbyHooks does the assigning; the helpers turn a token flight into the popup
 * layer's effect and a match event into a call on the open lobby. The hooks look the lobby up each
 * time they run and hold no pointer to it, so they can stay set while no lobby is open.
 */
#include "lobby/shell/LobbyHooks.h"

#include "core/LocalTimeManager.h"
#include "lobby/home/UIHome.h"
#include "lobby/rewards/PopupHobbyBoxes.h"
#include "lobby/rewards/RewardFlyIn.h"
#include "lobby/shell/RandomPopupManager.h"
#include "lobby/shell/UILobby.h"
#include "lobby/shop/LocalPersonalShop.h"
#include "match/online/MatchHooks.h"
#include "match/popups/PopupGameOver.h"
#include "ui/PopupObtainer.h"

namespace {

PopupObtainer::GOOD_TYPE TokenOf(RewardFlyIn::Kind kind) {
    switch (kind) {
        case RewardFlyIn::Kind::GEM:
            return PopupObtainer::GOOD_TYPE::GEM;
        case RewardFlyIn::Kind::COST:
            return PopupObtainer::GOOD_TYPE::COST;
        case RewardFlyIn::Kind::HOMEPLATE:
            return PopupObtainer::GOOD_TYPE::HOMEPLATE;
        default:
            return PopupObtainer::GOOD_TYPE::COIN;
    }
}

// The match's news for the open lobby.
void TellLobby(MatchHooks::LobbyEvent event) {
    // With no lobby open the event is dropped, not kept for the next one.
    auto* lobby = UILobby::Instance();
    if (!lobby) return;
    using E = MatchHooks::LobbyEvent;
    switch (event) {
        case E::MATCH_START_RESULT:
            lobby->OnMatchStartResult();
            break;
        case E::MATCH_SUCCESS:
            lobby->OnMatchSuccess();
            break;
        case E::MATCH_CANCEL:
            lobby->OnMatchCancel();
            break;
        case E::MATCH_TIME_OUT:
            lobby->OnMatchTimeOut();
            break;
        case E::GAME_START:
            lobby->OnGameStart();
            break;
        case E::LOAD_GAME_PLAY:
            lobby->StartLoadGamePlayScene();
            break;
        case E::REPLAY_SUCCESS:
            lobby->OnReplaySuccess();
            break;
    }
}

// The lobby's flights on the popup layer's token effect. A flight with nowhere to fly from or to,
// or with no effect to show it, lands at once, so the counts still come out right.
void Fly(RewardFlyIn::Flight flight) {
    PopupObtainer* obtainer =
        flight.from && flight.to
            ? PopupObtainer::Create(TokenOf(flight.kind), flight.from, flight.to, flight.count)
            : nullptr;
    // Nothing has been moved out of the flight yet, so its callbacks are still there for
    // LandAtOnce to run.
    if (!obtainer) {
        RewardFlyIn::LandAtOnce(flight);
        return;
    }
    // The callbacks are moved out here, so the flight must not be used after this chain. StartMove
    // comes last, once range, callbacks, delay and reuse are set.
    obtainer
        ->SetRange(flight.minSpreadRange, flight.maxSpreadRange, flight.minSpreadTime, flight.maxSpreadTime)
        ->SetCallback(std::move(flight.onCreateEach), std::move(flight.onFinishEach),
                      std::move(flight.onFinish))
        ->SetDelay(flight.createDelay)
        ->SetReuse(flight.reuse)
        ->StartMove();
}

}  // namespace

void ConnectLobbyHooks() {
    // From here on RewardFlyIn::Start goes through Fly instead of landing the tokens itself.
    RewardFlyIn::fly = Fly;

    auto& resets = LocalTimeManager::Resets();
    resets.personalShop = [] { LocalPersonalShop::ResetPersonalShopDaily(); };
    resets.hobbyBox = [] { RandomPopupManager::ResetHobbyBoxAppearanceOverlayCount(); };

    MatchHooks::lobby = TellLobby;
    MatchHooks::lobbyOpen = [] { return UILobby::Instance() != nullptr; };
    // Stores the waiting popup on the home page, in one field for friend matches and another for
    // the rest.
    MatchHooks::waitingPopupOpened = [](engine::Ref<engine::Component> popup, bool friendMatch) {
        auto* lobby = UILobby::Instance();
        auto* home = lobby ? lobby->UIHome.get() : nullptr;
        if (!home) return;
        (friendMatch ? home->_PopupFriendMatch : home->PopupMatch) = popup;
    };

    // The result says whether a board opened. False, from the check or from a failed Create, means
    // that none is there to call onClosed.
    PopupGameOver::SetHobbyBoxOffer([](std::function<void()> onClosed) {
        if (!RandomPopupManager::CheckHobbyBox()) return false;
        // A board that cannot open must not hold the way back: the game-over popup goes on.
        return PopupHobbyBoxes::Create(std::move(onClosed), false, true) != nullptr;
    });
}
