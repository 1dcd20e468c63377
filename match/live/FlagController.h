#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class ClipPlayer;
}
class FlagShuffle;

// The opponent's flag roulette: three flags in a column that scrolls down behind a window one flag
// high, over the middle flag's place (one flag height above the column's origin). A flag that
// passes below the column's foot goes back to the top with another picture. A stop asked for
// lands at the next wrap, on the country asked for, in the window.
class FlagController : public engine::Component {
public:
    static constexpr int kFlagCount = 3;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Stops on `flag` at the next wrap. A code that is not a plain country code (two or three
    // letters) is refused and the roulette keeps running.
    void StopAndSetFlag(const std::string& flag);
    void Resume();
    // A flag wrapped past the bottom: it goes to the top of the column.
    void OnFlagWrapped(int tag);
    bool IsStopped() const { return _stopped; }
    // Lays the flags out top to bottom by their sort tags.
    void Reposition();

    // A country code that may name a flag picture.
    static std::optional<std::string> CountryFlag(const std::string& code);

    std::array<engine::Ref<FlagShuffle>, kFlagCount> flags;
    engine::Ref<gui::ClipPlayer> _anim;
    float _height = 40;

private:
    void MoveFlags();
    void StopNow();

    std::string _flag;
    bool _stop = false;
    bool _stopped = false;
    bool _relayout = false;
    int _recentTag = 2;
};
