/*
 * Puts a maintenance notice on screen and quits when the player leaves it. Create has the popup
 * manager build the window and fills it through SetInfo, which turns the start and end times into
 * one local-time line. The back key plays a click and then takes the OK path.
 */
#include "lobby/title/PopupServerMaintenance.h"

#include "core/SoundPlayer.h"
#include "core/TibUtil.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/gui/Label.h"
#include "ui/PopupManager.h"

namespace {

std::string LocalText(std::int64_t ms) {
    // Whole seconds: the fraction of a second is dropped before the zone is applied.
    const engine::DateTime utc = engine::DateTime::FromUnixSeconds(ms / 1000);
    // The offset is asked for each moment itself, so a start and an end on two sides of a clock
    // change each get their own. With +9 hours, 90,061,999 ms becomes 90,061 s, 01:01:01 UTC, and
    // reads "1/02 10:01".
    const engine::DateTime local = utc + engine::WallClock::LocalOffsetAt(utc);
    return local.ToString("M/dd HH:mm");
}

}  // namespace

std::string PopupServerMaintenance::DateText(std::int64_t startMs, std::int64_t endMs) {
    return LocalText(startMs) + " ~ " + LocalText(endMs);
}

PopupServerMaintenance* PopupServerMaintenance::Create(const ServerMaintenanceInfo& info, bool isAccumulate,
                                                       bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupServerMaintenance: no popup manager in this scene");
        return nullptr;
    }
    PopupServerMaintenance* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        // Stays null when the built object lacks this component, and Create then returns null.
        made = go->GetComponent<PopupServerMaintenance>();
        if (made) made->SetInfo(info);
    });
    return made;
}

void PopupServerMaintenance::SetInfo(const ServerMaintenanceInfo& info) {
    _serverMaintenanceInfo = info;
    if (auto* label = _lbDate.get()) label->SetText(DateText(info.start, info.end));
    if (auto* label = _lbDescr.get()) label->SetText(TibUtil::AdjustLine(info.descr));
}

void PopupServerMaintenance::OnClickOK() {
    TibUtil::Quit();
}

void PopupServerMaintenance::OnBackBtnClick() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CLICK);
    OnClickOK();
}
