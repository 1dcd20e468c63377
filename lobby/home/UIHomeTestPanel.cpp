// The home page's test panel: handlers a developer's controls call while trying out the services
// from the lobby. Only the panel of debug builds calls them.

#include <charconv>
#include <cstdint>
#include <string>

#include "core/Advertisements.h"
#include "core/BannerManager.h"
#include "core/FacebookMng.h"
#include "core/FirebaseMng.h"
#include "core/InAppReviewManager.h"
#include "core/LogExtension.h"
#include "core/PlayerPrefManager.h"
#include "core/VibrationPlayer.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalInventory.h"
#include "engine/DateTime.h"
#include "engine/WallClock.h"
#include "league/Ranking.h"
#include "lobby/home/PopupTestPanel.h"
#include "lobby/home/UIHome.h"
#include "lobby/rewards/PopupFreeReward.h"
#include "lobby/rewards/PopupHobbyBoxes.h"
#include "lobby/rewards/PopupSurpriseBox.h"
#include "ui/PopupCommonAlert.h"

void UIHome::OnClickTestPanel() {
    PopupTestPanel::Create(this, false, true);
}

void UIHome::TempInAppRivew() {
    // The counter goes back to 0 before the review popup is requested. A missing inventory or
    // entry skips the reset but not the request.
    if (auto* inventory = LocalInventory::Instance())
        if (auto* count = inventory->GetDataAs<LocalData_GOOD>("Review_Popup_Count")) count->freeValue = 0;
    if (auto* review = InAppReviewManager::Instance()) review->ShowReviewPopup();
}

void UIHome::TempSaveToCloud() {
    // The same save as the options popup's button, but without its signed-in test and its alerts.
    if (auto* inventory = LocalInventory::Instance()) inventory->SavedInventoryToCloud();
}

void UIHome::TempLoadFromCloud() {
    // Replaces the local records straight away, with no confirmation, unlike the load button in
    // the options.
    if (auto* inventory = LocalInventory::Instance()) inventory->LoadInventoryFromCloud();
}

void UIHome::TempResetCloud() {
    // An empty cloud document, then the restart popup the sign-out shows.
    if (auto* inventory = LocalInventory::Instance()) inventory->ResetCloudData();
}

void UIHome::TempHobbyBoxOpen() {
    PopupHobbyBoxes::Create([] {}, false, true);
}

void UIHome::TempSurpriseBox() {
    PopupSurpriseBox::Create([] {}, false, true);
}

void UIHome::TempTutorialProgressReset() {
    // At 0, SetTutorial opens neither a tutorial nor the daily check, since that value is not a
    // tutorial step and lies below 2.
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 0);
    PopupCommonAlert::Create("튜토리얼 진행사항 리셋");
}

void UIHome::TempVibration() {
    // The setting is logged first, so a missing vibration can be told apart from one that is
    // switched off.
    LogExtension::Log(VibrationPlayer::IsEnabled(), "haptic test");
    if (auto* vibration = VibrationPlayer::Instance()) vibration->HapticImpactLight();
}

void UIHome::TempBannerOn() {
    BannerManager::SetBanner(true);
}

void UIHome::TempBannerOff() {
    BannerManager::SetBanner(false);
}

void UIHome::TempInstAdOn() {
    Advertisements::ShowInterstitial([] {});
}

void UIHome::TempRewardOn() {
    // Only the result is logged; no reward is handed out.
    Advertisements::ShowRewardedVideo([](bool watched) { LogExtension::Log(watched, "Check"); });
}

void UIHome::TempShowMediationTestSuite() {
    // The local ads have no mediation layer, so there is no test screen to open.
    LogExtension::Log("no mediation test screen in the local ads", "TempShowMediationTestSuite");
}

void UIHome::TempFirebase_1() {
    FirebaseMng::FirebaseLog("Test1", "TestParameter1", "1");
}

void UIHome::TempFirebase_2() {
    FirebaseMng::FirebaseLog("Test2", "TestParameter2", "1");
}

void UIHome::TempFreeRewardPopup() {
    PopupFreeReward::Create([] {}, false, true);
}

void UIHome::TempGetRanker() {
    if (auto* ranking = Ranking::Instance()) ranking->GetRankerID();
}

void UIHome::TempFirebaseLog() {
    // This event goes through FacebookMng, not FirebaseMng.
    FacebookMng::FacebookLog("Test");
}

void UIHome::TempDataReset() {
    // 2 is the value the finished tutorial stores, so SetTutorial goes on to the daily check.
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 2);
    if (auto* inventory = LocalInventory::Instance()) {
        // Both copies are reset; with only the local one cleared, a later cloud load would bring
        // the old data back.
        inventory->ResetCloudData();
        inventory->ResetData();
    }
}

bool UIHome::HasVisitedShop() {
    const std::string stored = PlayerPrefManager::GetStringForKey(PlayerPrefManager::SHOP_REFRESH_TIME);
    std::int64_t refreshMs = 0;
    // The result of the parse is not checked: empty or unreadable text leaves refreshMs at 0,
    // which makes the answer false for any present-day clock.
    std::from_chars(stored.data(), stored.data() + stored.size(), refreshMs);
    constexpr std::int64_t kTicksPerMs = 10000;
    // Ticks are 100 ns units, hence 10000 to the millisecond. Subtracting the ticks of 1970 gives
    // Unix time: one second after that date is 10,000,000 ticks, or 1000 ms.
    const std::int64_t nowMs =
        (engine::WallClock::UtcNow().Ticks() - engine::DateTime(1970, 1, 1).Ticks()) / kTicksPerMs;
    return nowMs < refreshMs;
}
