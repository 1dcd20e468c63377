#pragma once

#include <array>
#include <functional>

#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Label;
}
class TibSwitch;

// The end of a league: the player's rank and gain, and the gems it pays. Closing it opens the
// grade popup, whose OK runs the callback.
class PopupLeagueResult : public UIFullScreenPopup {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kTemplate = "PopupLeagueResult";
    // Gems by grade (rows) and rank bracket: rank 1, 2, 3, ranks 4-7, rank 8 and below.
    static const std::array<std::array<int, 5>, 7> _RewardArray;

    static PopupLeagueResult* Create(int homeplate, int rank, Callback callback, bool isAccumulate = false,
                                     bool hasDimmedLayer = true);
    void SetInfo(int homeplate, int rank, Callback callback);
    // Pays `count` gems, once per league: a result shown again (the app stopped before the grade
    // popup's OK) shows the same gems without paying them twice.
    void GetReward(int count);
    void CallEloPopup();
    void OnClickClose() override;

    engine::Ref<gui::Label> _LeagueTitleLabel;
    engine::Ref<gui::Label> _UserNameLabel;
    engine::Ref<gui::Label> _HomeplateLabel;
    engine::Ref<gui::Label> _RankLabel;
    engine::Ref<TibSwitch> _RankDecoSwitch;
    engine::Ref<gui::Label> _GetGemCountLabel;

    int NowGrade() const { return _NowGrade; }
    int Rank() const { return _Rank; }

private:
    Callback _CallBack;
    int _NowGrade = 0;
    int _Rank = 0;
    bool _closed = false;
};
