/*
 * Runs a three-flag roulette and stops it on a requested country. A stop request is only recorded;
 * it takes effect at the next OnFlagWrapped, once the flags have been put back on their slots.
 */
#include "match/FlagController.h"

#include <algorithm>
#include <cctype>

#include "engine/GameObject.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Input.h"
#include "engine/gui/Sprite.h"
#include "match/FlagShuffle.h"

// Accepts two or three letters and lowercases them: "KR" gives "kr", while "k1" gives nothing. The
// unsigned char matters because std::isalpha is undefined for negative values.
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
    for (auto& ref : flags) {
        auto* flag = ref.get();
        if (!flag) continue;
        // With a height of 100, sort tags 0, 1 and 2 sit at y 100, 0 and -100.
        flag->gameObject()->transform().SetLocalPosition(
            {0, -static_cast<float>(flag->sortTag - 1) * _height, 0});
    }
}

void FlagController::Resume() {
    // Drops a pending stop, which MoveFlags alone would leave in force.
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
    // A rejected code leaves the earlier flag and any pending stop unchanged.
    if (!code) return;
    _flag = *code;
    _stop = true;
}

void FlagController::OnFlagWrapped(int tag) {
    _recentTag = tag;
    for (auto& ref : flags) {
        auto* flag = ref.get();
        // Together with the +1 below, the wrapped flag moves by -2 and the others by +1: tags 0,
        // 1, 2 with the last one wrapping become 1, 2, 0.
        if (flag && flag->flagTag == tag) flag->sortTag -= 3;
    }
    for (auto& ref : flags)
        if (auto* flag = ref.get()) flag->sortTag += 1;
    Reposition();
    if (_stop) StopNow();
}

void FlagController::StopNow() {
    // The modulo keeps the index within the three flags: tag 2 picks flags[2], tag 3 picks
    // flags[0].
    if (auto* shown = flags[static_cast<std::size_t>(_recentTag % 3)].get()) shown->SetFlag(_flag);
    for (auto& flag : flags)
        if (auto* f = flag.get()) f->Stop();
    _stop = false;
    _stopped = true;
    if (auto* anim = _anim.get()) anim->Play();
}
