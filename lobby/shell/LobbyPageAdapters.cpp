/*
 * Passes the shell's page calls on to the card, shop, league and live screens. Each adapter holds
 * a reference to its screen and checks it on every call, so a call with no screen behind it does
 * nothing or answers false. The exception is the card page's back key, which then still leads
 * home.
 */
#include "lobby/shell/LobbyPageAdapters.h"

#include "league/UILeague.h"
#include "lobby/cards/UICard.h"
#include "lobby/shell/UILobby.h"
#include "lobby/shop/UIShop.h"
#include "match/live/UILive.h"
#include "match/replay/ReplayLibrary.h"
#include "match/replay/ReplayListInfo.h"

void CardPageAdapter::SetInfo() {
    if (auto* page = _page.get()) page->SetInfo();
}

void CardPageAdapter::ResetUI() {
    if (auto* page = _page.get()) page->ResetUI();
}

// The screen owns the routine, so it stops with the screen rather than with this face of it.
engine::Routine CardPageAdapter::ResetForUINotch() {
    if (auto* page = _page.get()) page->StartRoutine(page->ResetForUINotch());
    co_return;
}

// The screen answers true when it has used the key itself; otherwise, or with no screen, the lobby
// goes home.
void CardPageAdapter::KeyBackClicked() {
    auto* page = _page.get();
    if (page && page->KeyBackClicked()) return;
    if (auto* lobby = UILobby::Instance()) lobby->OnClickBackHome();
}

bool CardPageAdapter::IsChangeMode() const {
    auto* page = _page.get();
    return page && page->IsChangeMode();
}

void CardPageAdapter::SetSelectMode() {
    if (auto* page = _page.get()) page->SetSelectMode();
}

void ShopPageAdapter::RebuildShop() {
    // Replaces the shop's data only, so SetInfo has to follow.
    if (auto* page = _page.get()) page->_shop = Shop::FromTables();
}

void ShopPageAdapter::SetInfo() {
    if (auto* page = _page.get()) page->SetInfo();
}

void ShopPageAdapter::ResetUI() {
    if (auto* page = _page.get()) page->ResetUI();
}

engine::Routine ShopPageAdapter::ResetForUINotch() {
    // Started on the screen and not awaited: this routine ends at once while the screen's may
    // still run.
    if (auto* page = _page.get()) page->StartRoutine(page->ResetForUINotch());
    co_return;
}

void ShopPageAdapter::OnChangeLanguage() {
    if (auto* page = _page.get()) page->OnChangeLanguage();
}

void LeaguePageAdapter::SetInfo() {
    if (auto* page = _page.get()) page->SetInfo();
}

void LeaguePageAdapter::RepositionUINotch() {
    if (auto* page = _page.get()) page->RepositionUINotch();
}

void LeaguePageAdapter::BindRankingTables() {
    if (auto* page = _page.get()) page->BindRankingTables();
}

void LivePageAdapter::SetInfo() {
    // Reads the folder on each call, so nothing is cached between showings.
    if (auto* page = _page.get()) page->SetInfo(ReplayLibrary::ReadList(ReplayLibrary::Folder()));
}

void LivePageAdapter::ResetUI() {
    if (auto* page = _page.get()) page->ResetUI();
}

engine::Routine LivePageAdapter::ResetForUINotch() {
    if (auto* page = _page.get()) page->StartRoutine(page->ResetForUINotch());
    co_return;
}
