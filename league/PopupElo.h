#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class ClipPlayer;
class Sprite;
}  // namespace gui
class TibLabelParser;
class TibShadowLabel;

// The grade change after a league: the emblems before and after, a caption and its animation.
// Only OK leaves it; OK runs the callback (the league's end and the next league's start).
class PopupElo : public UIFullScreenPopup {
public:
    using Callback = std::function<void()>;
    enum class ChangeType { PROMOTE = 0, REMAIN = 1, RELEGATION = 2 };
    static constexpr const char* kTemplate = "PopupElo";
    static const std::array<const char*, 3> _anim_names;
    static const std::array<const char*, 3> _changeTypeLabelIds;

    static PopupElo* Create(int prevLeague, int nowLeague, Callback callback, bool isAccumulate = true,
                            bool hasDimmedLayer = true);
    void SetInfo(int prevLeague, int nowLeague, Callback callback);
    void OnClickOk();
    // The back key and background taps do nothing.
    void OnClickClose() override {}

    static ChangeType ChangeOf(int prevLeague, int nowLeague);
    ChangeType GetChangeType() const { return _changeType; }
    int NowLeague() const { return _nowLeague; }

    engine::Ref<TibLabelParser> _lbpType;
    engine::Ref<TibLabelParser> _lbpLeague;
    engine::Ref<TibShadowLabel> _lbpTypeShadow;
    engine::Ref<TibShadowLabel> _lbpLeagueShadow;
    engine::Ref<gui::Sprite> _sprChangerPrevLeague;
    engine::Ref<gui::Sprite> _sprChangerNowLeague;
    engine::Ref<gui::ClipPlayer> _anim;
    // Sprite names of the grade emblems 0..6.
    std::array<std::string, 7> _EloIcons;

private:
    Callback _Callback;
    int _prevLeague = 0;
    int _nowLeague = 0;
    ChangeType _changeType = ChangeType::REMAIN;
    bool _answered = false;
};
