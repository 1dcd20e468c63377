#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

// A page of the lobby as the shell sees it. The card, shop, league and live pages derive from it
// and override what applies to them; the shell calls nothing else on them. Each page is built
// from the template of its own name ("UICard", "UIShop", "UILeague", "UILive") under its page
// object when the lobby scene loads; a page whose template is not registered is left empty.
class LobbyPage : public engine::Component {
public:
    // Fills the page before it is shown.
    virtual void SetInfo() {}
    // Back to the page's resting state; the shell runs it on the card, shop and live pages each
    // time the home page opens.
    virtual void ResetUI() {}
    // Moves the page's bars once the notch sizes are known (run once per scene).
    virtual void RepositionUINotch() {}
    // Started by the shell after it moved its bars for the notch.
    virtual engine::Routine ResetForUINotch();
    // The back key while the page is shown (card page).
    virtual void KeyBackClicked() {}

    // Card page: the deck-editing mode, which the tabs leave instead of switching pages.
    virtual bool IsChangeMode() const { return false; }
    virtual void SetSelectMode() {}

    // Shop page: rebuilds its shelves from the SHOP table; the shell runs it a frame after the
    // inventory save, just before SetInfo.
    virtual void RebuildShop() {}
    virtual void OnChangeLanguage() {}

    // League page: binds the league's three ranking-table callbacks to this page's slot fillers,
    // each replacing whatever was bound before.
    virtual void BindRankingTables() {}
};
