#include "match/live/FlagController.h"

#include <algorithm>
#include <cctype>

#include "engine/GameObject.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Input.h"
#include "engine/gui/Sprite.h"
#include "match/live/FlagShuffle.h"

std::optional<std::string> FlagController::CountryFlag(const std::string& code) {
    if (code.size() < 2 || code.size() > 3) return std::nullopt;
    std::string lower;
    for (unsigned char ch : code) {
        if (!std::isalpha(ch)) return std::nullopt;
        lower.push_back(static_cast<char>(std::tolower(ch)));
    }
    return lower;
}

void FlagController::Start() {
    _recentTag = 2;
    if (auto* first = flags[0].get())
        if (auto* sprite = first->_uiSprite.get()) _height = static_cast<float>(sprite->Height());
    // Stacked by tag from the top, the last at the column's foot; the window shows the middle one.
    for (auto& ref : flags)
        if (auto* flag = ref.get()) {
            flag->sortTag = flag->flagTag;
            flag->gameObject()->transform().SetLocalPosition(
                {0, static_cast<float>(kFlagCount - flag->sortTag) * _height, 0});
        }
    // A stop asked for before the first frame still lands.
    MoveFlags();
}

void FlagController::Update() {
#ifndef NDEBUG
    // A debugging aid on a keyboard, in debug builds only: space stops on "kr" or starts the
    // roulette again.
    if (!gui::Input::GetKeyDown(gui::KeyCode::Space)) return;
    if (_stopped)
        Resume();
    else
        StopAndSetFlag("kr");
#endif
}

void FlagController::Reposition() {
    // The flags move together: the lowest one stays where it has got to and the others stack
    // above it by their sort tags, so only a wrapped flag jumps (to the top).
    FlagShuffle* lowest = nullptr;
    for (auto& ref : flags)
        if (auto* flag = ref.get(); flag && (!lowest || flag->sortTag > lowest->sortTag)) lowest = flag;
    if (!lowest) return;
    const float foot = lowest->gameObject()->transform().LocalPosition().y;
    for (auto& ref : flags)
        if (auto* flag = ref.get())
            flag->gameObject()->transform().SetLocalPosition(
                {0, foot + static_cast<float>(lowest->sortTag - flag->sortTag) * _height, 0});
}

void FlagController::Resume() {
    _stop = false;
    MoveFlags();
}

void FlagController::MoveFlags() {
    _stopped = false;
    gameObject()->transform().SetLocalPosition({0, 0, 0});
    for (auto& flag : flags)
        if (auto* f = flag.get()) f->Resume();
}

void FlagController::StopAndSetFlag(const std::string& flag) {
    auto code = CountryFlag(flag);
    if (!code) return;
    _flag = *code;
    _stop = true;
}

void FlagController::OnFlagWrapped(int tag) {
    _recentTag = tag;
    for (auto& ref : flags) {
        auto* flag = ref.get();
        if (flag && flag->flagTag == tag) flag->sortTag -= 3;
    }
    for (auto& ref : flags)
        if (auto* flag = ref.get()) flag->sortTag += 1;
    // Laid out once every flag has made this frame's move.
    _relayout = true;
}

void FlagController::LateUpdate() {
    if (!_relayout) return;
    _relayout = false;
    Reposition();
    if (_stop) StopNow();
}

void FlagController::StopNow() {
    if (auto* shown = flags[static_cast<std::size_t>(_recentTag % kFlagCount)].get()) {
        shown->SetFlag(_flag);
        // Square in the window, whatever this frame's step overshot.
        const float off = _height - shown->gameObject()->transform().LocalPosition().y;
        for (auto& ref : flags)
            if (auto* flag = ref.get()) {
                auto p = flag->gameObject()->transform().LocalPosition();
                flag->gameObject()->transform().SetLocalPosition({p.x, p.y + off, p.z});
            }
    }
    for (auto& flag : flags)
        if (auto* f = flag.get()) f->Stop();
    _stop = false;
    _stopped = true;
    if (auto* anim = _anim.get()) anim->Play();
}
