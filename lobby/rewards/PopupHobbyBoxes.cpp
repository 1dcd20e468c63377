/*
 * Lays out covered prizes in random places and lets the player open them in sets of three, with an
 * ad for each further set. Two counters are shared by the methods: ChoiceItem raises
 * _OpenedItemCount, GetChoiceChance raises _CanOpenChance, and the icons and bottom buttons follow
 * from comparing them. A tapped item asks ChoiceItem for leave to open and then grants its own
 * goods. A pack's code comes back through GetHobbyPack instead and waits until OnClickClose opens
 * it.
 */
#include "lobby/rewards/PopupHobbyBoxes.h"

#include "core/Advertisements.h"
#include "core/DataParser.h"
#include "core/FirebaseMng.h"
#include "core/GlobalData.h"
#include "core/LanguageManager.h"
#include "core/RandomLinearArray.h"
#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/gui/Label.h"
#include "engine/gui/Texture.h"
#include "lobby/rewards/HobbyBoxItem.h"
#include "lobby/shell/LobbyWidgets.h"
#include "ui/PopupManager.h"

using namespace lobbyui;

namespace {

// The board, row by row: columns 120 apart, rows 130 apart.
constexpr engine::Vector2 kBoard[PopupHobbyBoxes::kPrizeCount] = {
    {-120, 130}, {0, 130}, {120, 130}, {-120, 0}, {0, 0}, {120, 0}, {-120, -130}, {0, -130}, {120, -130}};

void PlaySound(SoundPlayer::SOUND sound) {
    if (auto* player = SoundPlayer::Instance()) player->Play(sound);
}

}  // namespace

PopupHobbyBoxes* PopupHobbyBoxes::Create(std::function<void()> callback, bool isAccumulate,
                                         bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupHobbyBoxes* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupHobbyBoxes>();
        if (made) made->SetInfo(std::move(callback));
    });
    return made;
}

// The result is used directly as an index into _TitleTextures, so it must stay within 0 to 3; an
// unknown language gets 0.
int PopupHobbyBoxes::TitleIndex(const std::string& lang) {
    if (lang == "EN" || lang == "ES") return 1;
    if (lang == "JA") return 2;
    if (lang == "TW") return 3;
    return 0;
}

void PopupHobbyBoxes::SetInfo(std::function<void()> callback) {
    _EndCallback = std::move(callback);
    _FirstShowAds = true;

    // Only the places are shuffled. The prizes are created in the fixed order of _assetCodes, so
    // without this HOBBY_PACK would sit at {-120, 130} on every board.
    RandomLinearArray<engine::Vector2> shuffled(kPrizeCount, engine::Vector2{0, 0});
    for (const auto& p : kBoard) shuffled.Insert(p);
    for (int i = 0; i < kPrizeCount; ++i)
        _ItemPosition[static_cast<size_t>(i)] = shuffled.GetArray()[static_cast<size_t>(i)];

    auto* language = LanguageManager::Instance();
    const int title = TitleIndex(language ? language->GetCurrentLangType() : "KO");
    if (auto* t = _TitleImage.get()) t->SetTexture(_TitleTextures[static_cast<size_t>(title)]);

    _CanOpenChance = kPicksPerSet;
    _OpenedItemCount = 0;
    _GetHobbyPack = false;
    SetShown(_goBottomUI, false);
    SetShown(_HelpLabel, true);
    HaveChanceIconUpdate();
    HelpLabelUpdate();

    auto* inventory = LocalInventory::Instance();
    auto* parent = _ItemsParent.get();
    engine::Ref<PopupHobbyBoxes> self(this);
    size_t position = 0;
    for (int k = 0; k < kPrizeCount && parent; ++k) {
        ExchangeResult prize(_assetCodes[static_cast<size_t>(k)], _cnt[static_cast<size_t>(k)]);
        auto meta = LocalMetaDataManager::GetData(prize.assetCode);
        if (!meta) continue;
        const bool isCard = meta->HasType(GameConstant::cardAssetAttr);
        bool isNew = false;
        // Read while the board is being built, before any of its prizes is granted, so a card won
        // here still counts as new when uncovered.
        if (isCard && inventory) isNew = inventory->GetDataInt(prize.assetCode) <= 0;
        std::string image = meta->ImageName;
        if (image == "ap") image = "HOBBY_AP";
        if (image == "cash") image = "HOBBY_CASH";
        const bool isInstant = isCard && meta->HasType(GameConstant::instantAssetAttr);
        auto* go = engine::Resources::Instantiate(_Item, parent);
        auto* item = go ? go->GetComponent<HobbyBoxItem>() : nullptr;
        if (!item) continue;
        // Both callbacks hold a Ref and check it, since an item may call back when the board is
        // already gone.
        item->SetInfo(
            isCard, prize.cnt, image, isInstant, meta->Name, isNew, prize,
            [self](const std::string& code) {
                if (auto* p = self.get()) p->GetHobbyPack(code);
            },
            [self](HobbyBoxItem* tapped, std::function<void()> open) {
                if (auto* p = self.get()) p->ChoiceItem(tapped, open);
            });
        // Counts the items really made, not k, so a skipped prize uses up no place.
        const auto& at = _ItemPosition[position++];
        go->transform().SetLocalPosition({at.x, at.y, 0});
        items[item] = prize;
    }
}

void PopupHobbyBoxes::ChoiceItem(HobbyBoxItem* item, const std::function<void()>& open) {
    // An open prize stays open: a second tap on it takes no pick.
    if (item && item->IsOpened()) return;
    // With 2 of 3 picks used, a tap opens the third prize, and the block below then brings up the
    // bottom buttons. With no pick left the tap opens nothing, but the buttons are still shown.
    if (_OpenedItemCount < _CanOpenChance) {
        SetShown(_goBottomUI, false);
        SetShown(_HelpLabel, true);
        ++_OpenedItemCount;
        if (open) open();
    }
    if (_OpenedItemCount >= _CanOpenChance) {
        SetShown(_goBottomUI, true);
        SetShown(_HelpLabel, false);
        // At 3 or 6 picks another ad can be offered; at 9 every prize can be opened, so only
        // closing is left.
        const bool more = _CanOpenChance < kPrizeCount;
        SetShown(_AddChoiceGroup, more);
        SetShown(_CloseGroup, !more);
    }
    HaveChanceIconUpdate();
    HelpLabelUpdate();
}

void PopupHobbyBoxes::GetHobbyPack(const std::string& assetcode) {
    _HobbyPackAssetCode = assetcode;
    _GetHobbyPack = true;
}

void PopupHobbyBoxes::OnShowReward() {
    PlaySound(SoundPlayer::SOUND::SHOW_POPUP);
    engine::Ref<PopupHobbyBoxes> self(this);
    Advertisements::ShowAd(
        [self](bool completed) {
            if (auto* p = self.get())
                p->GetChoiceChance(completed);
            else if (auto* data = GlobalData::Instance())
                data->IsNowPlayingAd = false;
        },
        "", true);
}

void PopupHobbyBoxes::GetChoiceChance(bool completeAd) {
    if (auto* data = GlobalData::Instance()) data->IsNowPlayingAd = false;
    if (!completeAd) return;
    const char* event = _FirstShowAds ? "ad_hobby_box_get_01" : "ad_hobby_box_get_02";
    // Cleared only after a completed ad, so an ad that was broken off doesn't use up the first
    // event name.
    _FirstShowAds = false;
    FirebaseMng::FirebaseLog(event, event, event);
    // Goes from 3 to 6 to 9. Nothing here caps it; ChoiceItem keeps it in range by hiding the
    // offer at 9.
    _CanOpenChance += kPicksPerSet;
    SetShown(_goBottomUI, false);
    SetShown(_HelpLabel, true);
    // The help text depends on the opened count alone, which an ad doesn't change, so the icons
    // are all that needs redrawing.
    HaveChanceIconUpdate();
}

void PopupHobbyBoxes::OnClickClose() {
    // A second close would open the pack or run the end callback again.
    if (_closed) return;
    _closed = true;
    UIPopup::OnClickClose();
    auto* inventory = LocalInventory::Instance();
    if (_GetHobbyPack && inventory) {
        // The board's end waits for the pack's own popup to close.
        inventory->GetPack(_HobbyPackAssetCode, _EndCallback, false);
        return;
    }
    // Runs before the save, so whatever it changes in the inventory is saved too.
    if (_EndCallback) _EndCallback();
    if (inventory) inventory->SaveInventory(true);
}

void PopupHobbyBoxes::OnClickClose_Pass() {
    OnClickClose();
    FirebaseMng::FirebaseLog("ad_hobby_box_pass");
}

void PopupHobbyBoxes::HaveChanceIconUpdate() {
    for (auto& icon : _HaveChanceIcons) SetShown(icon, false);
    // Each set of three picks reuses the same three icons. With 4 opened of 6, k is 4 and 5, so
    // icons 1 and 2 show and icon 0 stays hidden; with 6 of 6 none show.
    for (int k = _OpenedItemCount; k < _CanOpenChance; ++k)
        SetShown(_HaveChanceIcons[static_cast<size_t>(k % 3)], true);
}

void PopupHobbyBoxes::HelpLabelUpdate() {
    auto* parser = DataParser::Instance();
    const std::string format = parser ? parser->GetStringById(_HelpLabelId) : _HelpLabelId;
    SetText(_HelpLabel,
            engine::Format(format, kPicksPerSet - (_OpenedItemCount % kPicksPerSet), kPicksPerSet));
    engine::Log::Info("opencount : " + std::to_string(_OpenedItemCount));
}
