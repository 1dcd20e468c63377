/*
 * Reveals the results of an opening one at a time, adds each to a grid and ends with the whole
 * grid on show. SetInfo merges the results and starts PopItem; each OpenItem call then takes one
 * entry, with _currentCardIndex as the record of progress. OpenItem returns once a clip is playing
 * and calls itself when none can, so without clips the reveal runs through in one go. Closing
 * takes two steps: the first press finishes a running reveal, the next removes the popup.
 */
#include "lobby/shop/PopupPack.h"

#include <algorithm>
#include <memory>

#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "lobby/rewards/PopupSurpriseBox.h"
#include "lobby/shell/LobbyWidgets.h"
#include "lobby/shell/RandomPopupManager.h"
#include "lobby/shop/PackItem.h"
#include "ui/PopupManager.h"

using namespace lobbyui;

namespace {

void PlaySound(SoundPlayer::SOUND sound) {
    if (auto* player = SoundPlayer::Instance()) player->Play(sound);
}

// Coins and gems are the only results besides cards that SetInfo keeps, and they are never marked
// as new.
bool IsCurrency(const std::string& code) {
    return code == GameConstant::coinAssetCode || code == GameConstant::gemAssetCode;
}

}  // namespace

void PopupPack::RegisterWithInventory() {
    // The lambda captures nothing, so the hook stays usable however many popups come and go.
    LocalInventory::Hooks().openPackPopup = [](const LocalMetaData_PACK& pack,
                                               const std::vector<ExchangeResult>& results,
                                               std::function<void()> closecallback, bool isAccumulated) {
        Create(pack.ImageName, results, std::move(closecallback), isAccumulated, true);
    };
}

PopupPack* PopupPack::Create(const std::string& imgName,
                             const std::vector<ExchangeResult>& listExchangeResult,
                             std::function<void()> onClickCloseCallback, bool isAccumulate,
                             bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupPack* made = nullptr;
    // The lambda writes to locals by reference and moves the close callback out, so it relies on
    // CreatePopup running it before returning. Create gives null when there is no manager or the
    // object has no PopupPack.
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupPack>();
        if (made) made->SetInfo(imgName, listExchangeResult, std::move(onClickCloseCallback));
    });
    return made;
}

void PopupPack::Start() {
    PlaySound(SoundPlayer::SOUND::BOX_OPEN);
}

void PopupPack::SetInfo(const std::string& imgName, const std::vector<ExchangeResult>& listExchangeResult,
                        std::function<void()> onClickCloseCallback) {
    engine::Log::Info("setinfo");
    SetShown(_goBtnBack, false);
    if (auto* pack = _sprPack.get()) {
        // The layout height is read before MakePixelPerfect replaces it with the picture's own
        // size. Setting it back makes the width follow the ratio, so packs stand equally tall: art
        // of 400 by 600 in a height of 300 becomes 200 by 300.
        const int height = pack->Height();
        pack->SetSpriteName(imgName);
        pack->MakePixelPerfect();
        pack->SetKeepAspectRatio(gui::AspectRatioSource::BasedOnHeight);
        pack->SetHeight(height);
    }
    _PackImageName = imgName;
    _onClickCloseCallback = std::move(onClickCloseCallback);
    _isFinished = false;

    std::vector<AssetCnt> flat;
    for (const auto& result : listExchangeResult) {
        if (!result.useResults.empty()) {
            for (const auto& feature : result.useResults) {
                if (!feature || feature->_type != "AssetCntsActionResult") continue;
                // The inventory never fills these; a kind of feature that carries a list would be
                // read here.
            }
            continue;
        }
        auto meta = LocalMetaDataManager::GetData(result.assetCode);
        if (!meta) continue;
        if (!meta->HasType(GameConstant::cardAssetAttr) && !IsCurrency(result.assetCode)) continue;
        flat.emplace_back(result.assetCode, result.cnt);
        // Newness is noted by code, so a merged entry counts as new when any one of its results
        // was.
        if (result.IsNew()) _listNewcardAssetCodes.push_back(result.assetCode);
    }
    _listAssetCnt.clear();
    // Repeated codes are added up in the order they first appear: A x2, B x1, A x3 becomes A x5, B
    // x1, which makes two reveals and two tiles.
    for (auto& item : flat) {
        auto it = std::find_if(_listAssetCnt.begin(), _listAssetCnt.end(),
                               [&](const AssetCnt& a) { return a.assetCode == item.assetCode; });
        if (it != _listAssetCnt.end())
            it->cnt += item.cnt;
        else
            _listAssetCnt.push_back(item);
    }
    // Hidden before PopItem, because without clips the whole reveal, up to showing this bar again,
    // happens inside that call.
    SetShown(_goBottomUI, false);
    PopItem();
}

void PopupPack::PopItem() {
    auto* anim = _anim.get();
    if (anim) anim->Stop();
    // Without the clip the reveal goes on at once.
    if (!anim || !anim->Play(Clip(ANIM_TYPE::POP_ITEM))) OpenItem();
}

void PopupPack::OpenItem() {
    // Ignores a call that arrives after the end, such as one due to a clip still running when the
    // reveal was skipped, so the finish is not played twice.
    if (_isFinished) return;
    // Past the last entry the reveal is over; with an empty list that is true on the first call.
    // Smooth movement is turned off so the tiles stand in place at once.
    if (_currentCardIndex >= static_cast<int>(_listAssetCnt.size())) {
        if (auto* grid = _gridResult.get()) {
            grid->animateSmoothly = false;
            grid->Reposition();
        }
        ShowAllItems();
        return;
    }
    // Skipping opens many entries in one go, so the sound and the button are left out for each of
    // them.
    if (!_skipping) {
        PlaySound(SoundPlayer::SOUND::CARD_APPEAR);
        SetShown(_goBtnBack, true);
    }
    const AssetCnt item = _listAssetCnt[static_cast<size_t>(_currentCardIndex)];
    auto meta = LocalMetaDataManager::GetData(item.assetCode);
    const std::string image = meta ? meta->ImageName : std::string();
    const std::string name = meta ? meta->Name : item.assetCode;
    const bool isNew =
        !IsCurrency(item.assetCode) && std::find(_listNewcardAssetCodes.begin(), _listNewcardAssetCodes.end(),
                                                 item.assetCode) != _listNewcardAssetCodes.end();
    SetShown(_goNewCard, isNew);
    const bool instantLook = meta && meta->HasType(GameConstant::instantAssetAttr);
    SetShown(_goSuperEff, instantLook);
    SetSpriteName(_sprCardEffect, instantLook ? SUPER_SPRITE : NORMAL_SPRITE);
    // Cleared for each entry and set again only for instant cards, as it picks the clip both here
    // and in OnClickBG.
    _isInstant = false;
    const bool isCard = meta && meta->HasType(GameConstant::cardAssetAttr);
    if (auto* tex = _texCardImage.get()) tex->SetTexture(image);
    SetId(_lpName, name);
    PlaceName(_lpName, _texCardImage, isCard);
    std::string cost;
    if (isCard) {
        auto* inventory = LocalInventory::Instance();
        auto* card = inventory ? inventory->GetDataAs<LocalData_CARD>(item.assetCode) : nullptr;
        // A card with no inventory entry is shown at level 1, and the cost below is worked out for
        // the same level.
        const int level = card ? card->level : 1;
        SetShown(_lbLevel, true);
        SetText(_lbLevel, "Level " + std::to_string(level));
        _isInstant = meta->HasType(GameConstant::instantAssetAttr);
        if (auto row = LocalMetaDataManager::GetCard(item.assetCode))
            cost = std::to_string(static_cast<int>(row->GetCost(level)));
    } else {
        SetShown(_lbLevel, false);
    }
    SetShown(_lbCost, !cost.empty());
    SetText(_lbCost, cost);
    _currentObtainCount = item.cnt;
    SetText(_lbObtainCount, (isCard ? "x" : "+") + std::to_string(item.cnt));
    if (auto* grid = _gridResult.get()) {
        auto* go = engine::Resources::Instantiate(_goPackItem, grid->gameObject());
        if (auto* tile = go ? go->GetComponent<PackItem>() : nullptr) {
            go->transform().SetLocalScale({1, 1, 1});
            // The tile is filled now, but its entrance waits for ShowAllItems, which goes through
            // this list.
            _listPackItem.emplace_back(tile);
            tile->SetInfo(isCard, item.cnt, image, _isInstant, name, isNew);
            tile->SetCost(cost);
        }
    }
    // Moves on before a clip starts or the method calls itself, so no entry is shown twice and the
    // recursion comes to an end.
    ++_currentCardIndex;
    if (_skipping) return;
    auto* anim = _anim.get();
    const auto& clip = Clip(_isInstant ? ANIM_TYPE::OPEN_ITEM_INS : ANIM_TYPE::OPEN_ITEM);
    if (anim) {
        // The same clip serves one entry after another, so it is wound back before it is played
        // again.
        anim->Rewind(clip);
        if (anim->Play(clip)) return;
    }
    OpenItem();
}

// The grid is laid out before the scroll view is reset, since the view's start position depends on
// where the tiles are. _isFinished is set last and is what lets the back button close the popup
// and the skipping loop stop.
void PopupPack::ShowAllItems() {
    if (auto* grid = _gridResult.get()) grid->Reposition();
    if (auto* scroll = _scrollviewResult.get()) scroll->ResetPosition();
    SetShown(_goBtnBack, false);
    if (auto* anim = _anim.get()) anim->Play(Clip(ANIM_TYPE::FINISH));
    for (auto& tile : _listPackItem)
        if (auto* t = tile.get(); t && t->gameObject()->ActiveInHierarchy()) t->PlayAnim();
    SetShown(_goBottomUI, true);
    _isFinished = true;
}

void PopupPack::OnClickBG() {
    SetShown(_goBtnBack, false);
    auto* anim = _anim.get();
    if (!anim) return;
    const auto& clip = Clip(_isInstant ? ANIM_TYPE::OPEN_ITEM_INS : ANIM_TYPE::OPEN_ITEM);
    // A tap only moves the clip forward, never back, and the rest of it still plays, so the reveal
    // continues in its normal way.
    if (anim->NormalizedTime(clip) < kHurriedTime) anim->SetNormalizedTime(clip, kHurriedTime);
}

// The back button does nothing during the reveal, unlike the close button, which skips to the end.
void PopupPack::OnBackBtnClick() {
    if (_isFinished) OnClickClose();
}

void PopupPack::OnClickClose() {
    if (_closed) return;
    // The close button during the reveal skips to its end: every result goes into the grid at
    // once, and the next tap closes, so nothing granted goes unseen.
    if (!_isFinished) {
        // In this mode OpenItem adds one tile per call and returns without a clip. With three
        // entries and one already shown, two calls add tiles and the third reaches ShowAllItems,
        // which ends the loop.
        _skipping = true;
        while (!_isFinished) OpenItem();
        _skipping = false;
        return;
    }
    // Set before anything else happens, so a second tap cannot run the callback or the surprise
    // check again.
    _closed = true;
    // This popup is removed by itself, not as "the top one": a callback may open popups of its own.
    engine::Log::Info("Closeed");
    PlaySound(SoundPlayer::SOUND::CLOSE);
    if (auto* manager = PopupManager::Instance()) manager->RemovePopup(this);
    // The callback is moved into a local first, so it runs from there and not from a member of the
    // popup just removed.
    if (auto callback = std::move(_onClickCloseCallback)) callback();

    auto hobby = LocalMetaDataManager::GetPack("HOBBY_PACK");
    auto surprise = LocalMetaDataManager::GetPack("SURPRISE_PACK");
    // The check runs on every close and keeps its miss count; a hit while closing a hobby or
    // surprise pack is used up without a box.
    if (!RandomPopupManager::CheckSurprisePopup()) return;
    // The popup was given only the picture name, so packs are told apart by ImageName; a pack
    // without a row matches nothing.
    if ((hobby && _PackImageName == hobby->ImageName) || (surprise && _PackImageName == surprise->ImageName))
        return;
    PopupSurpriseBox::Create([] {}, false, true);
}

// Tiles that no longer exist are left out, so a position in this list need not match one in
// _listAssetCnt.
std::vector<PackItem*> PopupPack::Tiles() const {
    std::vector<PackItem*> out;
    for (const auto& t : _listPackItem)
        if (auto* p = t.get()) out.push_back(p);
    return out;
}
