/*
 * Shows a grade change and holds back a callback until the player confirms it. Create builds the
 * popup through the manager and hands both grades to SetInfo, which derives the change type; that
 * one value then picks the caption and the animation. OnClickOk closes the popup and runs the
 * callback.
 */
#include "league/PopupElo.h"

#include "core/TextId.h"
#include "engine/GameObject.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Sprite.h"
#include "league/LeagueManager.h"
#include "ui/PopupManager.h"
#include "ui/TibLabelParser.h"
#include "ui/TibShadowLabel.h"

// Indexed by ChangeType, so the order matters: REMAIN (1) plays ELO_popup_3 and RELEGATION (2)
// plays ELO_popup_2.
const std::array<const char*, 3> PopupElo::_anim_names = {"ELO_popup_1", "ELO_popup_3", "ELO_popup_2"};
const std::array<const char*, 3> PopupElo::_changeTypeLabelIds = {
    TextId("PopupRanking_v2_007"), TextId("PopupRanking_v2_008"), TextId("PopupRanking_v2_009")};

PopupElo* PopupElo::Create(int prevLeague, int nowLeague, Callback callback, bool isAccumulate,
                           bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupElo* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupElo>();
        if (made) made->SetInfo(prevLeague, nowLeague, std::move(callback));
    });
    return made;
}

PopupElo::ChangeType PopupElo::ChangeOf(int prevLeague, int nowLeague) {
    if (prevLeague == nowLeague) return ChangeType::REMAIN;
    return prevLeague < nowLeague ? ChangeType::PROMOTE : ChangeType::RELEGATION;
}

void PopupElo::SetInfo(int prevLeague, int nowLeague, Callback callback) {
    // Clamped first, because both grades index the emblem array below.
    _prevLeague = LeagueManager::ClampGrade(prevLeague);
    _nowLeague = LeagueManager::ClampGrade(nowLeague);
    _changeType = ChangeOf(_prevLeague, _nowLeague);
    if (auto* s = _sprChangerPrevLeague.get())
        s->SetSpriteName(_EloIcons[static_cast<std::size_t>(_prevLeague)]);
    if (auto* s = _sprChangerNowLeague.get())
        s->SetSpriteName(_EloIcons[static_cast<std::size_t>(_nowLeague)]);
    const auto type = static_cast<std::size_t>(_changeType);
    if (auto* l = _lbpType.get()) l->SetId(_changeTypeLabelIds[type]);
    // The text ids count from 1: grade 0 reads LeagueGrade_001.
    const std::string leagueId = "LeagueGrade_00" + std::to_string(_nowLeague + 1);
    if (auto* l = _lbpLeague.get()) l->SetId(leagueId);
    // The shadows are synced after their labels have the new ids.
    if (auto* s = _lbpTypeShadow.get()) s->Sync();
    if (auto* s = _lbpLeagueShadow.get()) s->Sync();
    if (auto* anim = _anim.get()) anim->Play(_anim_names[type]);
    _Callback = std::move(callback);
}

void PopupElo::OnClickOk() {
    if (_answered) return;
    _answered = true;
    // Moved to a local so the call below does not depend on the popup's fields after the close.
    Callback callback = std::move(_Callback);
    // The base close is called by name, since this class's own OnClickClose does nothing.
    UIPopup::OnClickClose();
    if (callback) callback();
}
