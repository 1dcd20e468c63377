/*
 * Shows a popup that trades a watched rewarded ad for a pack. Create builds it through the popup
 * manager and SetInfo picks the title picture for the current language. OnClickGetNow starts the
 * ad, whose result comes back to ShowPackPopup, where the pack is granted only for a completed ad.
 * The ad and the popup share GlobalData's IsNowPlayingAd flag, which is cleared on every way back
 * from the ad.
 */
#include "lobby/rewards/PopupSurpriseBox.h"

#include "core/Advertisements.h"
#include "core/FirebaseMng.h"
#include "core/GlobalData.h"
#include "core/LanguageManager.h"
#include "core/SoundPlayer.h"
#include "data/LocalInventory.h"
#include "engine/gui/Texture.h"
#include "ui/PopupManager.h"

PopupSurpriseBox* PopupSurpriseBox::Create(std::function<void()> callback, bool isAccumulate,
                                           bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    // Filled by the setup lambda below; stays null when the created object carries no
    // PopupSurpriseBox.
    PopupSurpriseBox* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupSurpriseBox>();
        if (made) made->SetInfo(std::move(callback));
    });
    return made;
}

int PopupSurpriseBox::TitleIndex(const std::string& lang) {
    if (lang == "EN") return 1;
    if (lang == "ES") return 2;
    if (lang == "JA") return 3;
    if (lang == "TW") return 4;
    return 0;
}

void PopupSurpriseBox::SetInfo(std::function<void()>) {
    auto* language = LanguageManager::Instance();
    const int index = TitleIndex(language ? language->GetCurrentLangType() : "KO");
    if (auto* title = _TitleImage.get()) title->SetTexture(_TitleTextures[static_cast<size_t>(index)]);
}

void PopupSurpriseBox::OnClickGetNow() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::SHOW_POPUP);
    // The popup may be gone when the ad ends; the callback then still clears the flag itself.
    engine::Ref<PopupSurpriseBox> self(this);
    Advertisements::ShowAd(
        [self](bool completed) {
            if (auto* p = self.get())
                p->ShowPackPopup(completed);
            else if (auto* data = GlobalData::Instance())
                data->IsNowPlayingAd = false;
        },
        "", true);
}

void PopupSurpriseBox::ShowPackPopup(bool completeRewardAd) {
    // Cleared before the completion check, so an abandoned ad resets it too.
    if (auto* data = GlobalData::Instance()) data->IsNowPlayingAd = false;
    if (!completeRewardAd) return;
    FirebaseMng::FirebaseLog("ad_surprise_box_get");
    if (auto* inventory = LocalInventory::Instance())
        inventory->GetPack(
            kPack, [] {}, false);
}

void PopupSurpriseBox::OnClickClose() {
    FirebaseMng::FirebaseLog("ad_surprise_box_pass");
    UIPopup::OnClickClose();
}
