/*
 * Carries one hand card from the deal to its flight onto the board. SetInfo fills the view and
 * puts it back at rest; presses, drags and clicks are then turned into calls on the match screen,
 * and SelectCard and DecideCard play the animations. The tweens are told apart only by their
 * index: position 0 lifts the selected card, 1 flies it to the board and 2 slides it back after a
 * refused drop, while scale 0 goes with selection and 1 with the decision. The rest position has
 * to be known before any of them moves the card.
 */
#include "match/boards/TacticCardBtnSlot.h"

#include <algorithm>

#include "core/DataParser.h"
#include "data/LocalMetaDataManager.h"
#include "data/LocalMetaData_CARD.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "engine/gui/TweenPosition.h"
#include "engine/gui/TweenScale.h"
#include "match/boards/CardDeckBoard.h"
#include "match/boards/CardLevelEffect.h"
#include "match/live/GamePlayManager.h"
#include "match/live/UIMainGame.h"
#include "match/tutorial/TutorialManager.h"
#include "ui/TibLabelParser.h"

using match::net::TacticCardUseType;

namespace {
// Gives null for an index past the end as well as for an empty reference, so a card built with
// fewer tweens just skips that animation.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
}  // namespace

// PF holds one list of figures per level, starting at level 1. The level is clamped first, so a
// card with Lv 0 reads PF[0] instead of indexing below the table. Without a DataParser the string
// id itself serves as the text.
std::string TacticCardBtnSlot::GetDescription(const match::net::TacticCard& card) {
    auto row = LocalMetaDataManager::GetCard(card.Name);
    if (!row || row->ActiveString.empty()) return {};
    auto* strings = DataParser::Instance();
    const std::string format = strings ? strings->GetStringById(row->ActiveString) : row->ActiveString;
    const int level = std::clamp(card.Lv, 1, LocalMetaData_CARD::kMaxLevel);
    std::vector<engine::FormatArg> figures;
    for (int figure : row->PF[static_cast<std::size_t>(level - 1)])
        figures.emplace_back(static_cast<std::int64_t>(figure));
    std::string text;
    // A text with more placeholders than figures keeps the ones it cannot fill.
    engine::FormatArgs(text, format, figures);
    return text;
}

UIMainGame* TacticCardBtnSlot::Screen() {
    auto* match = GamePlayManager::Instance();
    return match ? match->UIMainGame() : nullptr;
}

// The lists keep the order in which GetComponents returns the tweens, and every At(_arrayTP, n)
// and At(_arrayTS, n) relies on it; adding or reordering tweens on the object changes which
// animation plays. All start disabled so that none runs before it is asked for.
void TacticCardBtnSlot::Awake() {
    DragDropSlot::Awake();
    _vecInitialPos = transform().LocalPosition();
    _hasInitialPos = true;
    for (auto* ts : gameObject()->GetComponents<gui::TweenScale>()) {
        ts->SetEnabled(false);
        _arrayTS.emplace_back(ts);
    }
    for (auto* tp : gameObject()->GetComponents<gui::TweenPosition>()) {
        tp->SetEnabled(false);
        _arrayTP.emplace_back(tp);
    }
}

void TacticCardBtnSlot::Start() {
    DragDropSlot::Start();
    // Hands the base class the slide-back tween and the test that tells whether a drop was
    // accepted.
    DragDropSlot::SetInfo(At(_arrayTP, 2),
                          [this](engine::GameObject* surface) { return AfterDropProcess(surface); });
}

// Only the drop zone itself accepts the card. With no zone set, every drop is refused, and the
// screen hears of accepted drops only.
bool TacticCardBtnSlot::AfterDropProcess(engine::GameObject* surface) {
    engine::GameObject* zone = _dropZone.get();
    if (!zone || surface != zone) return false;
    if (auto* screen = Screen()) screen->OnDragCardSuccess(this);
    return true;
}

void TacticCardBtnSlot::OnPress(bool isPressed) {
    const int id = gui::EventSystem::CurrentTouchID();
    // The right and middle mouse buttons neither press the card nor start a hold.
    if (id == gui::kMouseRight || id == gui::kMouseMiddle) return;
    // A fresh press forgets the last drag, so a hold after a drag previews again.
    if (isPressed && !pressed_ && !dragging_) _isDragged = false;
    HandlePress(isPressed);
    if (isPressed)
        OnPressSlot();
    else
        OnReleaseSlot();
}

// A disabled card never reaches the base class's drag start: the screen is told of the attempt and
// the card stays where it is.
void TacticCardBtnSlot::OnDragStart() {
    if (!interactable) {
        if (auto* screen = Screen()) screen->OnDragUnabledCard(this);
        return;
    }
    if (auto* screen = Screen()) screen->OnDragCardStart(this);
    // The guide's background must not take the drop.
    if (auto* tutorial = TutorialManager::Running()) tutorial->SetBgClickEnabled(false);
    DragDropSlot::OnDragStart();
}

void TacticCardBtnSlot::OnDragDropRelease(engine::GameObject* surface) {
    DragDropSlot::OnDragDropRelease(surface);
    // Undoes the switch-off made in OnDragStart, whichever surface the card was released on.
    if (auto* tutorial = TutorialManager::Running()) tutorial->SetBgClickEnabled(true);
    if (auto* screen = Screen()) screen->OnDragCardRelease();
}

void TacticCardBtnSlot::OnClickCardSlot() {
    if (auto* screen = Screen()) screen->OnClickCard(this);
}

void TacticCardBtnSlot::OnPressSlot() {
    // A second press replaces the running timer, so one press cannot open the preview twice.
    StopRoutine(_hold);
    _hold = StartRoutine(OnPressAndHold());
}

engine::Routine TacticCardBtnSlot::OnPressAndHold() {
    co_await engine::Wait(kHoldPreviewDelay);
    // The state is checked again after the wait, because by then the press may have ended or
    // become a drag, or SetInfo may have emptied the view.
    if (!pressed_ || dragging_ || _isDragged || !_hasCard) co_return;
    if (auto* screen = Screen()) screen->SetBattingBar(_tacticCard);
    isHold = true;
}

void TacticCardBtnSlot::OnReleaseSlot() {
    StopRoutine(_hold);
    // The bar is hidden only if this card's hold brought it up; a short tap leaves the bar alone.
    if (isHold)
        if (auto* screen = Screen()) screen->HideBattingBar(kHidePreview);
    isHold = false;
}

void TacticCardBtnSlot::SetInfo(const match::net::TacticCard* card) {
    // The rest position is taken once, before the view has moved: the middle card rests at the
    // origin, so a zero position is no sign of a position not taken yet.
    if (!_hasInitialPos) {
        _vecInitialPos = transform().LocalPosition();
        _hasInitialPos = true;
    }
    ShowDesc(false);
    UnScaleCard();
    if (!card) {
        _isEnable = false;
        // _tacticCard keeps its old content, so _hasCard is what makes TacticCard() return null
        // here.
        _hasCard = false;
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    _tacticCard = *card;
    _hasCard = true;
    SetEnable(card->IsAvailable, true);
    // SetEnable has just switched the overlay on for an unavailable card. It goes off again here,
    // which leaves the grey tint as the only mark on a freshly dealt card.
    if (auto* overlay = _sprDisable.get()) overlay->gameObject()->SetActive(false);
    IsCostAvailable = card->IsCostAvailable;
    IsInstantAvailable = card->IsInstantAvailable;
    IsConditionAvailable = card->IsConditionAvailable;
    if (auto* tex = _texCard.get()) tex->SetTexture(card->GetImageName());
    if (auto* cost = _lbCost.get()) cost->SetText(std::to_string(card->Cost));
    auto row = LocalMetaDataManager::GetCard(card->Name);
    if (auto* desc = _lbDesc.get()) desc->SetText(GetDescription(*card));
    if (auto* badge = _levelEffect.get()) badge->SetEffect(row.get(), card->Lv);
    if (auto* glow = _goSuperEff.get()) glow->SetActive(card->UseType == TacticCardUseType::INSTANT);
    if (auto* eye = _sprEyeMark.get()) eye->gameObject()->SetActive(false);
    // A card the table lacks shows no name rather than the previous card's.
    if (auto* name = _lpCardName.get()) name->SetId(row ? row->Name : std::string());
}

void TacticCardBtnSlot::ShowDesc(bool isShown) {
    if (auto* desc = _goDesc.get()) desc->SetActive(isShown);
}

void TacticCardBtnSlot::UnScaleCard() {
    // While the slide back is running it is already taking the card home, so nothing is reset and
    // the card does not jump.
    if (auto* back = At(_arrayTP, 2); back && back->Enabled()) return;
    for (auto& ts : _arrayTS)
        if (auto* t = ts.get()) t->SetEnabled(false);
    for (auto& tp : _arrayTP)
        if (auto* t = tp.get()) t->SetEnabled(false);
    transform().SetLocalScale({1, 1, 1});
    transform().SetLocalPosition(_vecInitialPos);
}

// The tint turns grey only when the card is disabled and isGrey is set: SetEnable(false, false)
// shows the overlay over a white card.
void TacticCardBtnSlot::SetEnable(bool isEnable, bool isGrey) {
    _isEnable = isEnable;
    if (auto* overlay = _sprDisable.get()) overlay->gameObject()->SetActive(!isEnable);
    interactable = isEnable;
    if (auto* tex = _texCard.get()) tex->SetColor(isEnable || !isGrey ? _colorWhite : _colorGrey);
}

void TacticCardBtnSlot::SelectCard() {
    if (!_isEnable) return;
    if (auto* ts = At(_arrayTS, 0)) {
        ts->ResetToBeginning();
        ts->PlayForward();
    }
    if (auto* tp = At(_arrayTP, 0)) {
        tp->ResetToBeginning();
        tp->PlayForward();
    }
}

void TacticCardBtnSlot::DecideCard() {
    // A card still sliding back from a refused drop stops there, with its collider back on and
    // its raised depth gone, as if it had arrived.
    if (auto* back = At(_arrayTP, 2); back && back->Enabled()) {
        back->SetEnabled(false);
        OnTweenPositionFinished();
    }
    // The lift would otherwise go on writing the position while the flight does the same.
    if (auto* lift = At(_arrayTP, 0)) lift->SetEnabled(false);
    // Raised so that the card flies above its neighbours; each path below gives the depth back, at
    // the end of the flight or at once when there is none.
    IncreaseCardDepth();
    if (auto* ts = At(_arrayTS, 1)) {
        ts->ResetToBeginning();
        ts->PlayForward();
    }
    auto* match = GamePlayManager::Instance();
    auto* screen = match ? match->UIMainGame() : nullptr;
    auto* board = screen ? screen->DeckBoardHome() : nullptr;
    engine::GameObject* dest = board ? board->GoDecidedCardDest() : nullptr;
    gui::TweenPosition* flight = At(_arrayTP, 1);
    if (!flight || !dest) {
        RestoreCardDepth();
        return;
    }
    // Start and target are both world positions, since the card and the destination need not share
    // a parent. The start is read now, so the flight begins wherever a lift or a drag left the
    // card.
    flight->worldSpace = true;
    flight->from = transform().Position();
    flight->to = dest->transform().Position();
    flight->SetOnFinished([this] { RestoreCardDepth(); });
    flight->ResetToBeginning();
    flight->PlayForward();
}
