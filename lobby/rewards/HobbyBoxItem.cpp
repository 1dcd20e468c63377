/*
 * Shows one prize under a cover and grants it when the cover is opened. A tap doesn't open the
 * item directly: it hands _ClickCover a function that does, and the receiver decides whether to
 * run it. Opening removes the cover, plays the clip and grants the prize; goods and cards go into
 * the inventory and are saved, while other types are passed on by asset code through
 * _GetHobbyPack.
 */
#include "lobby/rewards/HobbyBoxItem.h"

#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Texture.h"
#include "lobby/shell/LobbyWidgets.h"

using namespace lobbyui;

void HobbyBoxItem::SetInfo(bool isCard, int count, const std::string& imgPath, bool isInstant,
                           const std::string& assetName, bool isNew, ExchangeResult exchangeResult,
                           std::function<void(const std::string&)> getHobbyPack, ClickCover callback) {
    gameObject()->SetActive(true);
    SetShown(_Cover, true);
    _isCard = isCard;
    SetText(_lbCount, (isCard ? "x" : "+") + std::to_string(count));
    if (auto* tex = _texCardImage.get()) {
        // The width check keeps the division from meeting zero. The picture is scaled to a width
        // of 100 with its proportions kept: 200 x 300 gives a scale of 0.5 and a size of 100 x
        // 150.
        if (tex->SetTexture(imgPath) && tex->TextureWidth() > 0) {
            const float scale = 100.0f / static_cast<float>(tex->TextureWidth());
            tex->SetDimensions(100, static_cast<int>(static_cast<float>(tex->TextureHeight()) * scale));
        }
    }
    _isInstant = isInstant;
    SetId(_lpName, assetName == "HOBBY_PACK" ? std::string() : assetName);
    _isNew = isNew;
    // Stays hidden while the prize is covered; PlayAnim shows it according to _isNew.
    SetShown(_goNewCard, false);
    SetShown(_goSuperEff, isInstant);
    _GetHobbyPack = std::move(getHobbyPack);
    _ClickCover = std::move(callback);
    _ExchangeResult = std::move(exchangeResult);
}

void HobbyBoxItem::OnClickCover() {
    if (_opened) return;
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CLICK);
    engine::Ref<HobbyBoxItem> self(this);
    if (_ClickCover)
        _ClickCover(this, [self] {
            if (auto* s = self.get()) s->AccessOpenItem();
        });
}

void HobbyBoxItem::AccessOpenItem() {
    // The open function may be kept and called again, so the check is repeated here; without it
    // the prize would be granted twice.
    if (_opened) return;
    _opened = true;
    SetShown(_Cover, false);
    PlayAnim();
    GetItem();
}

void HobbyBoxItem::PlayAnim() {
    SetShown(_goNewCard, _isNew);
    if (auto* anim = _animation.get()) anim->Play(_animNames[_isInstant ? 1 : 0]);
}

void HobbyBoxItem::GetItem() {
    auto meta = LocalMetaDataManager::GetData(_ExchangeResult.assetCode);
    auto* inventory = LocalInventory::Instance();
    if (!meta || !inventory) return;
    if (meta->HasType("GOOD") || meta->HasType(GameConstant::cardAssetAttr)) {
        std::vector<ExchangeResult> one{_ExchangeResult};
        inventory->AddLocalData(one, {}, false);
        inventory->SaveInventory(true);
    } else if (_GetHobbyPack) {
        _GetHobbyPack(_ExchangeResult.assetCode);
    }
}
