/*
 * Connects the match and the field through callbacks, so neither side has to hold the other's
 * objects. The match gets a builder for the field and a table of driver functions, and the field
 * gets a screen to report to. Each driver function looks up its manager when it is called, not
 * when it is linked, so the table can be installed before a field has been built.
 */
#include "field/FieldMatchLink.h"

#include "field/BTPlayManager.h"
#include "field/CoreResourceManager.h"
#include "field/FieldBuilder.h"
#include "field/FieldMatch.h"
#include "field/MatchFieldScreen.h"
#include "match/live/FieldLink.h"
#include "match/live/GamePlayManager.h"
#include "match/live/GamePlayScene.h"

void LinkFieldToMatch() {
    // FieldMatch receives a bare pointer, so the screen has to outlive this call.
    static MatchFieldScreen screen;
    FieldMatch::SetScreen(&screen);
    SetMatchFieldBuilder([](engine::GameObject* uiRoot) {
        // Under the match screen (panel depth 0) however often either is switched off and on.
        FieldObjects field = BuildField(uiRoot, -1);
        if (auto* m = GamePlayManager::Instance()) m->SetCurveManager(field.curves);
    });
    FieldLink::Driver driver;
    driver.PlayBT = [](int btType) {
        auto* director = BTPlayManager::Instance();
        auto type = static_cast<BTPlayManager::BT_TYPE>(btType);
        // A kind without a tree is left to the match, which settles the play without a field.
        if (!director || !director->Tree(type)) return false;
        director->PlayBT(type);
        return true;
    };
    driver.FinishPlay = [] {
        if (auto* director = BTPlayManager::Instance()) director->FinishPlay();
    };
    driver.ResetPlayerPosition = [] {
        if (auto* core = CoreResourceManager::Instance()) core->ResetPlayerPosition();
    };
    driver.SetGround = [] {
        if (auto* core = CoreResourceManager::Instance()) core->SetGround();
    };
    driver.SetPlayers = [] {
        if (auto* core = CoreResourceManager::Instance()) core->SetPlayers();
    };
    // Without a field the count is 0, so a loop over the runners does nothing.
    driver.RunnerCount = []() -> std::size_t {
        auto* core = CoreResourceManager::Instance();
        return core ? core->ListRunner().size() : 0;
    };
    // A record without a runner slot is dropped, and a slot may itself be empty.
    driver.SetRunnerInfo = [](std::size_t i, const match::net::RunnerInfo& info) {
        auto* core = CoreResourceManager::Instance();
        if (!core || i >= core->ListRunner().size()) return;
        if (auto* r = core->ListRunner()[i].get()) r->SetInfo(info);
    };
    FieldLink::SetDriver(std::move(driver));
}
