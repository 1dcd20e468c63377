/*
 * Sells one personal-shop lot and plays the bought copies into the card's gauge. SetInfo copies
 * the lot's values and draws the card, its stack of copies and the price. RequestBuy makes its
 * checks first, then changes ticket, card and coins in the inventory, and last starts
 * SetPurchased, which catches the display up and saves at the end. The count on screen, _cardCnt,
 * therefore lags behind the inventory until PlayGaugeAnim has counted the copies or a skip sets
 * the total.
 */
#include "lobby/shop/PopupYourPackInfo.h"

#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "lobby/cards/CardProgress.h"
#include "lobby/shell/LobbyWidgets.h"
#include "lobby/shop/LocalPersonalShopSlot.h"
#include "lobby/shop/YourPackCard.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupManager.h"
#include "ui/TibLabelParser.h"
#include "ui/TibSwitch.h"

using namespace lobbyui;

PopupYourPackInfo* PopupYourPackInfo::Create(LocalPersonalShopSlot* slot, bool isAccumulate,
                                             bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager || !slot) return nullptr;
    PopupYourPackInfo* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupYourPackInfo>();
        if (made) made->SetInfo(slot);
    });
    return made;
}

void PopupYourPackInfo::SetInfo(LocalPersonalShopSlot* slot) {
    // The lot's values are copied: the panel may rebuild, destroying the lot, while this is open.
    _cardAssetCode = slot->_CardId;
    _copies = slot->_CardCount;
    _price = slot->_CardPrice;
    _slotIndex = slot->_SlotIndex;
    _isBuying = slot->_IsBuying;
    _buyCallback = slot->_BuyCallback;
    SetCardInfo(_cardAssetCode);
    SetText(_lbCnt, "X" + std::to_string(_copies));
    // The copies beyond the first are stacked behind the card, one step left and one depth lower each.
    if (auto* card = _goCardSlot.get()) {
        const auto at = card->transform().LocalPosition();
        auto* panel = card->GetComponent<gui::Panel>();
        auto* image = _sprCardImage.get();
        for (int k = 1; k < _copies; ++k) {
            auto* copy = engine::Resources::Instantiate(_goCardPack, card->Parent());
            if (!copy) continue;
            copy->transform().SetLocalScale({1, 1, 1});
            // With three copies the clones stand 20 and 40 units left of the card, at depths one
            // and two below it; a single copy gets no clone.
            copy->transform().SetLocalPosition({at.x - 20.0f * k, at.y, at.z});
            if (auto* p = copy->GetComponent<gui::Panel>(); p && panel) p->SetDepth(panel->Depth() - k);
            if (auto* flyer = copy->GetComponent<YourPackCard>(); flyer && flyer->_sprite && image)
                flyer->_sprite->SetSpriteName(image->SpriteName());
            _goCardClones.emplace_back(copy);
        }
    }
    SetText(_lbPriceAp, std::to_string(_price));
    SetCase(_switchPrice, _isBuying ? "purchased" : "buy");
}

void PopupYourPackInfo::SetCardInfo(const std::string& assetCode) {
    auto row = LocalMetaDataManager::GetCard(assetCode);
    auto* inventory = LocalInventory::Instance();
    auto* card = inventory ? inventory->GetDataAs<LocalData_CARD>(assetCode) : nullptr;
    if (!row || !card) return;
    _isMaxLv = row->IsMaxLv(card->level);
    SetSpriteName(_sprCardImage, row->ImageName);
    SetId(_lpName, row->Name);
    SetText(_lbCardCost, std::to_string(static_cast<int>(row->GetCost(card->level))));
    // Taken when the popup is filled; RequestBuy does not refresh it, so the gauge can climb from
    // the old count.
    _cardCnt = card->GetCurrentLevelValue();
    _nextLvCnt = _isMaxLv ? 0 : row->GetNextLvCnt(card->level);
    UpdateGaugeBar();
    const bool instant = row->HasType(GameConstant::instantAssetAttr);
    SetShown(_goSuperEff, instant);
    SetShown(_goInstantEff, instant);
    SetShown(_goNormalEff, !instant);
}

void PopupYourPackInfo::UpdateGaugeBar() {
    if (_isMaxLv) {
        SetCase(_switchIsMaxLv, "maxLv");
        SetText(_lbMaxLvCardCount, std::to_string(_cardCnt));
        return;
    }
    SetCase(_switchIsMaxLv, "noMaxLv");
    SetText(_lbCardCount, std::to_string(_cardCnt) + "/" + std::to_string(_nextLvCnt));
    // At 3 of 10 the gauge fills to 0.3; from 10 of 10 on the upgradable sprite takes its place.
    const bool up = _cardCnt >= _nextLvCnt;
    SetShown(_sprUpgradable, up);
    SetShown(_sprExpGauge, !up);
    if (!up)
        SetFill(_sprExpGauge,
                _nextLvCnt > 0 ? static_cast<float>(_cardCnt) / static_cast<float>(_nextLvCnt) : 0.0f);
}

void PopupYourPackInfo::OnClickBuy() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CLICK);
    RequestBuy();
}

void PopupYourPackInfo::RequestBuy() {
    engine::Log::Info("price : " + std::to_string(_price));
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return;
    // Each slot index has its own ticket, for example PersonalShopBuyed_2 for index 2.
    const std::string ticketKey = "PersonalShopBuyed_" + std::to_string(_slotIndex);
    auto* ticket = inventory->GetDataAs<LocalData_TICKET>(ticketKey);
    // A lot is sold once per offer, whatever the button shows.
    if (_isBuying || !ticket || !ticket->UseableTicket()) {
        engine::Log::Warning("personal shop: lot " + std::to_string(_slotIndex) + " is already bought");
        return;
    }
    // Every refusal returns before UseTicket, so a missing card or too few coins leaves ticket,
    // card and coins unchanged.
    auto* card = inventory->GetDataAs<LocalData_CARD>(_cardAssetCode);
    if (!card) return;
    if (inventory->GetDataInt(GameConstant::coinAssetCode) < _price) {
        PopupCommonAlert::Create("NOT_ENOUGH_ASSET_CNT_COIN", nullptr, false, true);
        return;
    }
    // Ticket and copies before the coin spend, whose save then writes all three together.
    ticket->UseTicket();
    _isBuying = true;
    card->AddData(_copies, true);
    inventory->UseLocalData_GOOD(GameConstant::coinAssetCode, _price);
    // The local copy keeps the function alive while it runs, even if the member is replaced
    // meanwhile.
    auto callback = _buyCallback;
    if (callback) callback();
    StartRoutine(SetPurchased());
}

engine::Routine PopupYourPackInfo::SetPurchased() {
    // The starting count is kept because some copies may already be counted when a skip comes:
    // from 4 with 3 bought, a skip sets 7 whether none or two were counted.
    const int before = _cardCnt;
    if (auto* blink = _cardBlinkAnim.get()) blink->Play();
    SetCase(_switchPrice, "purchased");
    // Clears a tap made before the purchase, which would otherwise skip the animation at once.
    _skipAnim = false;
    for (auto& clone : _goCardClones)
        if (auto* c = clone.get()) engine::Destroy(c);
    _goCardClones.clear();
    _animCnt = 0;
    auto* inventory = LocalInventory::Instance();
    for (;;) {
        if (_animCnt >= _copies) break;
        if (_skipAnim) {
            if (auto* g = _gaugeAnim.get()) g->SetNormalizedTime("card_buy_01", 0.067f);
            if (auto* b = _cardBlinkAnim.get()) b->SetNormalizedTime("card_buy_02", 0.667f);
            // Copies still in flight are removed, since the total set below already includes them.
            for (auto& f : _flying)
                if (auto* go = f.get()) engine::Destroy(go);
            _flying.clear();
            _cardCnt = before + _copies;
            UpdateGaugeBar();
            break;
        }
        // The skip flag is read once per turn, so a tap during this wait still lets one more copy
        // launch before the loop sees it.
        co_await engine::Wait(0.1f);
        auto* source = _goCardSlot.get();
        auto* go = engine::Resources::Instantiate(_goCardPack, source ? source->Parent() : gameObject());
        if (auto* flyer = go ? go->GetComponent<YourPackCard>() : nullptr) {
            if (source) go->transform().SetLocalPosition(source->transform().LocalPosition());
            go->transform().SetLocalScale({1, 1, 1});
            flyer->_popup = this;
            auto* image = _sprCardImage.get();
            flyer->SetSpriteAndPlay(image ? image->SpriteName() : std::string());
            _flying.emplace_back(go);
        }
        // Counts turns, not launches: a copy that could not be created still moves the loop on, so
        // it ends after at most _copies turns.
        ++_animCnt;
    }
    // Both ways out of the loop, the last launch and the skip, arrive here.
    if (inventory) inventory->SaveInventory(true);
}

void PopupYourPackInfo::PlayGaugeAnim() {
    if (_skipAnim && _animCnt + 1 < _copies) return;
    if (auto* g = _gaugeAnim.get()) g->Play();
    // One step per call towards the total the inventory already holds. The needed count is not
    // reloaded, so below the maximum level passing it just keeps the upgradable sprite shown.
    ++_cardCnt;
    UpdateGaugeBar();
}
