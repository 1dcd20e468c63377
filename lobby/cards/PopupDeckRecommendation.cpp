/*
 * Lays out recommended decks as DeckProfile panels in a grid and keeps toggles, scroll bar and
 * panel position in step. SetInfo trims the list, hides spare toggles and builds the panels.
 * Afterwards OnChanged turns a scroll value into a toggle, while OnToggleBtnClick turns a toggle
 * into a scroll value and a panel position. Both rely on _deckCnt, which never exceeds the number
 * of toggles SetInfo found.
 */
#include "lobby/cards/PopupDeckRecommendation.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Panel.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/TweenAlpha.h"
#include "engine/gui/TweenPosition.h"
#include "lobby/cards/DeckCardSlot.h"
#include "lobby/cards/DeckProfile.h"
#include "lobby/cards/RecommendDeckList.h"
#include "lobby/cards/UICard.h"
#include "ui/PopupManager.h"

PopupDeckRecommendation* PopupDeckRecommendation::Create(UICard* uiCard,
                                                         const RecommendDeckList& recommendDeckList,
                                                         bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupDeckRecommendation* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupDeckRecommendation>();
        // Filled during creation, so the caller gets a popup with its decks in place, or null.
        if (made) made->SetInfo(uiCard, recommendDeckList);
    });
    return made;
}

void PopupDeckRecommendation::SetInfo(UICard* uiCard, const RecommendDeckList& recommendDeckList) {
    _uiCard = uiCard;
    // A copy, so trimming leaves the caller's list alone.
    _rankedDeckList = recommendDeckList.rankedDecks;
    // One toggle per deck: more decks than toggles are not shown.
    if (_rankedDeckList.size() > _toggleBtnList.size()) _rankedDeckList.resize(_toggleBtnList.size());
    // Seven decks with six toggles shrink to 6 and then to 5; with four toggles they stop at 4.
    if (_rankedDeckList.size() > static_cast<size_t>(MAX_DECK_CNT)) _rankedDeckList.resize(MAX_DECK_CNT);
    _deckCnt = static_cast<int>(_rankedDeckList.size());
    // Taken before any scrolling, because later moves reuse its y and z.
    if (auto* panel = _panelOtherDeck.get()) _panelPosition = panel->transform().LocalPosition();
    for (int i = _deckCnt; i < static_cast<int>(_toggleBtnList.size()); ++i)
        if (auto* toggle = _toggleBtnList[static_cast<size_t>(i)].get()) {
            // Spare toggles are moved out to the popup itself before the button grid is laid out,
            // so they take no place in it.
            toggle->gameObject()->SetParent(gameObject(), true);
            toggle->gameObject()->SetActive(false);
        }
    if (auto* grid = _gridBtn.get()) grid->Reposition();
    if (auto* grid = _gridDeckSlot.get()) {
        for (const auto& deck : _rankedDeckList) {
            auto* go = engine::Resources::Instantiate(_goOtherDeckSlot, grid->gameObject());
            auto* profile = go ? go->GetComponent<DeckProfile>() : nullptr;
            if (!profile) continue;
            go->transform().SetLocalPosition({0, 0, 0});
            go->transform().SetLocalScale({1, 1, 1});
            profile->SetInfo(deck);
        }
        grid->Reposition();
    }
    // One step per deck, which OnChanged needs to turn a value into an index.
    if (auto* bar = _scrollBar.get()) bar->numberOfSteps = _deckCnt;
}

void PopupDeckRecommendation::OnChanged() {
    auto* bar = _scrollBar.get();
    if (!bar || _deckCnt <= 0) return;
    const int steps = bar->numberOfSteps;
    // The fraction is cut off: with 5 steps, 0.5 gives 2 and 0.49 gives 1. The clamp below keeps
    // the index within the decks.
    int index = static_cast<int>(bar->Value() * static_cast<float>(steps - 1));
    _currentIndex = std::clamp(index, 0, _deckCnt - 1);
    // All deck toggles are cleared first, so one is left on.
    for (int i = 0; i < _deckCnt; ++i)
        if (auto* t = _toggleBtnList[static_cast<size_t>(i)].get()) t->Set(false, false);
    if (auto* t = _toggleBtnList[static_cast<size_t>(_currentIndex)].get()) t->Set(true, false);
}

void PopupDeckRecommendation::OnToggleBtnClick() {
    auto* bar = _scrollBar.get();
    for (int i = 0; i < _deckCnt; ++i) {
        // A single deck returns here, since the division below would be by zero.
        if (_deckCnt == 1) {
            if (bar) bar->SetValueSilently(0);
            return;
        }
        auto* toggle = _toggleBtnList[static_cast<size_t>(i)].get();
        if (!toggle || !toggle->Value()) continue;
        // The inverse of OnChanged: deck 2 of 5 gives 2 / 4 = 0.5.
        if (bar) bar->SetValueSilently(static_cast<float>(i) / static_cast<float>(_deckCnt - 1));
        auto* panel = _panelOtherDeck.get();
        auto* grid = _gridDeckSlot.get();
        if (panel && grid) {
            // Panel and clip window move by equal and opposite amounts: with cells 600 wide, deck
            // 2 puts the panel at x -1200 and the clip offset at 1200.
            const float offset = grid->cellWidth * static_cast<float>(i);
            panel->transform().SetLocalPosition({-offset, _panelPosition.y, _panelPosition.z});
            panel->SetClipOffset({offset, 0});
        }
    }
}

// The message rises 60 units while it fades out over one second, and is destroyed when the fade
// ends. Each click makes its own copy.
void PopupDeckRecommendation::OnClickApply() {
    auto* copy = engine::Resources::Instantiate(_goApplyMessage, gameObject());
    if (!copy) return;
    copy->transform().SetLocalScale({1, 1, 1});
    gui::TweenPosition::Begin(copy, 1.0f, copy->transform().LocalPosition() + engine::Vector3{0, 60, 0});
    auto* fade = gui::TweenAlpha::Begin(copy, 1.0f, 0.0f);
    // The fade's end comes later, when the copy may already be gone, hence a Ref instead of the
    // raw pointer.
    engine::Ref<engine::GameObject> self(copy);
    fade->SetOnFinished([self] {
        if (auto* go = self.get()) engine::Destroy(go);
    });
}

// Refills the card page that opened the popup, if it still exists.
void PopupDeckRecommendation::ProcessDeck() {
    if (auto* page = _uiCard.get()) page->SetInfo();
}
