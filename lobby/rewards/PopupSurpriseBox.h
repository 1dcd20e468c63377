#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Texture;
}

// Offers the pack "SURPRISE_PACK" for a watched rewarded ad.
class PopupSurpriseBox : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupSurpriseBox";
    static constexpr const char* kPack = "SURPRISE_PACK";

    static PopupSurpriseBox* Create(std::function<void()> callback, bool isAccumulate = false,
                                    bool hasDimmedLayer = true);
    void SetInfo(std::function<void()> callback);
    void OnClickGetNow();
    void ShowPackPopup(bool completeRewardAd);
    void OnClickClose() override;

    // The title picture's index for a language code: KO 0, EN 1, ES 2, JA 3, TW 4.
    static int TitleIndex(const std::string& lang);

    engine::Ref<gui::Texture> _TitleImage;
    std::array<std::string, 5> _TitleTextures{"title_surprise_ko", "title_surprise_en", "title_surprise_es",
                                              "title_surprise_ja", "title_surprise_tw"};
};
