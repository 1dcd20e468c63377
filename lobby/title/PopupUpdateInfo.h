#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"
#include "ui/UIPopup.h"

namespace gui {
class Label;
}

// A new version's notice; OK opens its link, and every way out ends the app.
class PopupUpdateInfo : public UIPopup {
public:
    static constexpr const char* kTemplate = "PopupUpdateInfo";
    struct UpdateInfo {
        std::string descr;
        std::string updateUrl;
        bool mandatory = false;
    };

    engine::Ref<gui::Label> _lbDescr;
    UpdateInfo _updateInfo;

    // Opens a web address in the system browser; tests replace it.
    static inline std::function<bool(const std::string&)> urlOpener;

    static PopupUpdateInfo* Create(const UpdateInfo& info, bool isAccumulate = false,
                                   bool hasDimmedLayer = true);
    void SetInfo(const UpdateInfo& info);
    void OnClickOK();
    void OnClickCancel();
    void OnBackBtnClick() override;
};
