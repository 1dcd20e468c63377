#include "lobby/LobbyHooks.h"

#include <string>

#include "core/GameConstant.h"
#include "core/InAppReviewManager.h"
#include "core/LocalTimeManager.h"
#include "core/SoundPlayer.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/gui/Sprite.h"
#include "lobby/CardSlot.h"
#include "lobby/HomeHooks.h"
#include "lobby/HomeplateRewardSlot.h"
#include "lobby/LobbyMatchPopups.h"
#include "lobby/LobbyStatus.h"
#include "lobby/LocalPersonalShop.h"
#include "lobby/PopupDailyCheck.h"
#include "lobby/PopupHobbyBoxes.h"
#include "lobby/PopupProfile.h"
#include "lobby/RandomPopupManager.h"
#include "lobby/RewardFlyIn.h"
#include "lobby/ShopRewardEffect.h"
#include "lobby/StatusBar.h"
#include "lobby/UIHome.h"
#include "lobby/UILobby.h"
#include "match/PopupFriendMatch.h"
#include "match/PopupGameOver.h"
#include "match/PopupMatch.h"

namespace {

// The homeplate gauge of the open lobby's home page; null outside the lobby.
HomeplateRewardSlot* HomeSlot() {
    auto* lobby = UILobby::Instance();
    auto* home = lobby ? lobby->UIHome.get() : nullptr;
    return home ? home->gameObject()->GetComponentInChildren<HomeplateRewardSlot>(true) : nullptr;
}

// Coins and gems already granted (and saved) fly from the control that granted them to their icon
// on the status bar; the bar is drawn from the saved amounts once the last token lands.
void FlyToStatusBar(const std::string& code, int count, engine::GameObject* from) {
    const bool coin = code == GameConstant::coinAssetCode;
    if ((!coin && code != GameConstant::gemAssetCode) || count <= 0) return;
    auto* bar = StatusBar::Instance();
    gui::Sprite* icon = bar ? (coin ? bar->SprCoin() : bar->SprGem()) : nullptr;
    RewardFlyIn::Flight flight;
    flight.kind = coin ? RewardFlyIn::Kind::COIN : RewardFlyIn::Kind::GEM;
    flight.from = from;
    flight.to = icon ? icon->gameObject() : nullptr;
    flight.count = coin ? 5 : 3;
    flight.minSpreadRange = 70;
    flight.maxSpreadRange = 100;
    flight.minSpreadTime = 0.5f;
    flight.maxSpreadTime = 0.6f;
    flight.onFinishEach = [] {
        if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::HOMEPLATE_NEW);
    };
    flight.onFinish = [] {
        if (auto* b = StatusBar::Instance()) b->ReDraw();
    };
    RewardFlyIn::Start(std::move(flight));
}

}  // namespace

void ConnectLobbyHooks() {
    auto& resets = LocalTimeManager::Resets();
    resets.personalShop = [] { LocalPersonalShop::ResetPersonalShopDaily(); };
    resets.hobbyBox = [] { RandomPopupManager::ResetHobbyBoxAppearanceOverlayCount(); };

    PopupGameOver::SetHobbyBoxOffer([](std::function<void()> onClosed) {
        if (!RandomPopupManager::CheckHobbyBox()) return false;
        // A board that cannot open must not hold the way back: the game-over popup goes on.
        return PopupHobbyBoxes::Create(std::move(onClosed), false, true) != nullptr;
    });

    // The popups that wait for a match register themselves on the home page as they open.
    LobbyMatchPopups::openMatch = [](int stadiumCost, int apReward, int stadiumImageIndex,
                                     int stadiumStatIndex) {
        PopupMatch::Create(stadiumCost, apReward, stadiumImageIndex, stadiumStatIndex, true, true);
    };
    LobbyMatchPopups::openFriendMatch = [] { PopupFriendMatch::Create(true, true); };

    LocalPersonalShop::SetShopBadge([](bool shown) {
        if (auto* lobby = UILobby::Instance()) lobby->SetNotiEnable(LobbyStatus::Shop, shown);
    });
    ShopRewardEffect::Set(FlyToStatusBar);

    PopupProfile::fillCardTile = [](engine::GameObject* tile, const DeckUnit& unit, int level) {
        if (auto* slot = tile ? tile->GetComponent<CardSlot>() : nullptr) slot->SetInfo(unit, level);
    };

    HomeHooks::openDailyCheck = [] { PopupDailyCheck::Create(true, true); };
    HomeHooks::setHomeplateRewardInfo = [] {
        if (auto* slot = HomeSlot()) slot->SetInfo();
    };
    HomeHooks::increaseHomeplate = [] {
        if (auto* slot = HomeSlot()) {
            slot->IncreaseHomeplate();
        } else if (auto* inventory = LocalInventory::Instance()) {
            inventory->AddLocalData_GOOD(GameConstant::homePlateAssetCode, 1, true, true);
        }
    };
    HomeHooks::showReview = [] {
        if (auto* review = InAppReviewManager::Instance()) review->ShowReviewPopup();
    };
}
