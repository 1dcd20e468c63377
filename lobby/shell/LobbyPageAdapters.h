#pragma once

#include "engine/Object.h"
#include "lobby/shell/LobbyPage.h"

class UICard;
class UIShop;
class UILeague;
class UILive;

// The shell drives its pages through LobbyPage only; these put the card, shop and league screens
// behind that face without changing the screens themselves. Each sits on its screen's object.
class CardPageAdapter : public LobbyPage {
public:
    void SetInfo() override;
    void ResetUI() override;
    engine::Routine ResetForUINotch() override;
    // Leaves change mode when it is on, otherwise goes back to the home page.
    void KeyBackClicked() override;
    bool IsChangeMode() const override;
    void SetSelectMode() override;

    engine::Ref<UICard> _page;
};

class ShopPageAdapter : public LobbyPage {
public:
    // The shell saves the inventory before these two, so together they are the shop's Open.
    void RebuildShop() override;
    void SetInfo() override;
    void ResetUI() override;
    engine::Routine ResetForUINotch() override;
    void OnChangeLanguage() override;

    engine::Ref<UIShop> _page;
};

class LeaguePageAdapter : public LobbyPage {
public:
    void SetInfo() override;
    void RepositionUINotch() override;
    void BindRankingTables() override;

    engine::Ref<UILeague> _page;
};

// The replay list: each showing lists the replays stored by then (see ReplayLibrary).
class LivePageAdapter : public LobbyPage {
public:
    void SetInfo() override;
    void ResetUI() override;
    engine::Routine ResetForUINotch() override;

    engine::Ref<UILive> _page;
};
