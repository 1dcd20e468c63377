#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Label;
}

// The server's maintenance window; every way out ends the app.
class PopupServerMaintenance : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupServerMaintenance";
    struct ServerMaintenanceInfo {
        std::string date;
        std::string descr;
        // Milliseconds since 1970-01-01 00:00 UTC.
        std::int64_t start = 0;
        std::int64_t end = 0;
    };

    ServerMaintenanceInfo _serverMaintenanceInfo;
    engine::Ref<gui::Label> _lbDate, _lbDescr;

    static PopupServerMaintenance* Create(const ServerMaintenanceInfo& info, bool isAccumulate = false,
                                          bool hasDimmedLayer = true);
    void SetInfo(const ServerMaintenanceInfo& info);
    void OnClickOK();
    void OnBackBtnClick() override;

    // "M/dd HH:mm ~ M/dd HH:mm" in local time.
    static std::string DateText(std::int64_t startMs, std::int64_t endMs);
};
