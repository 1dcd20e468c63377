/*
 * Maps a lobby tab to its switch and its dot, and uses those two lookups to highlight one tab and
 * to show or hide dots. Both lookups return null for `none` or an absent part, and the callers
 * skip null.
 */
#include "lobby/shell/PanelBottomBar.h"

#include "ui/TibSwitch.h"

TibSwitch* PanelBottomBar::TabSwitch(LobbyStatus status) const {
    switch (status) {
        case LobbyStatus::Home:
            return _Home.get();
        case LobbyStatus::Card:
            return _Card.get();
        case LobbyStatus::Shop:
            return _Shop.get();
        case LobbyStatus::Play:
            return _Play.get();
        case LobbyStatus::League:
            return _League.get();
        case LobbyStatus::none:
            break;
    }
    return nullptr;
}

engine::GameObject* PanelBottomBar::Dot(LobbyStatus status) const {
    switch (status) {
        case LobbyStatus::Home:
            return _HomeNoti.get();
        case LobbyStatus::Card:
            return _CardNoti.get();
        case LobbyStatus::Shop:
            return _ShopNoti.get();
        case LobbyStatus::Play:
            return _PlayNoti.get();
        case LobbyStatus::League:
            return _LeagueNoti.get();
        case LobbyStatus::none:
            break;
    }
    return nullptr;
}

void PanelBottomBar::ChangeCase(LobbyStatus status) {
    // Every tab goes back to "default" first, so at most one is highlighted afterwards whatever
    // was shown before.
    for (auto tab :
         {LobbyStatus::Home, LobbyStatus::Card, LobbyStatus::Shop, LobbyStatus::Play, LobbyStatus::League})
        if (auto* s = TabSwitch(tab)) s->SetCase(NonClicked);
    // `none` leaves the bar with no tab highlighted, and currentLobbyStatus keeps the last real
    // tab.
    if (status == LobbyStatus::none) return;
    if (auto* s = TabSwitch(status)) s->SetCase(Clicked);
    currentLobbyStatus = status;
    if (status != LobbyStatus::Shop) NotiEnable(status, false);
}

void PanelBottomBar::NotiEnable(LobbyStatus status, bool enable) {
    if (auto* dot = Dot(status)) dot->SetActive(enable);
}
