#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "lobby/shell/LobbyStatus.h"

class TibSwitch;

// The lobby's bottom tab bar: one switch per tab ("click" highlighted, "default" not) and one red
// dot per tab.
class PanelBottomBar : public engine::Component {
public:
    engine::Ref<TibSwitch> _Home, _Card, _Shop, _Play, _League;
    engine::Ref<engine::GameObject> _HomeNoti, _CardNoti, _ShopNoti, _PlayNoti, _LeagueNoti;

    const std::string Clicked = "click";
    const std::string NonClicked = "default";
    LobbyStatus currentLobbyStatus = LobbyStatus::none;

    // Highlights the tab. Home, card, play and league also hide their own dot; the shop keeps its
    // dot, which only the personal shop clears.
    void ChangeCase(LobbyStatus status);
    // Shows or hides a tab's dot; `none` does nothing.
    void NotiEnable(LobbyStatus status, bool enable);

    TibSwitch* TabSwitch(LobbyStatus status) const;
    engine::GameObject* Dot(LobbyStatus status) const;
};
