/*
 * Fills one row of a league table and opens the profile of the player it shows. SetInfo updates
 * the widgets and also stores the values that OnClickSlot later hands to the popup, so a tap shows
 * what the last SetInfo received.
 */
#include "league/LeagueUserSlot.h"

#include "core/SoundPlayer.h"
#include "engine/GameObject.h"
#include "engine/gui/DragScrollView.h"
#include "engine/gui/Label.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Sprite.h"
#include "league/LeagueDeck.h"
#include "league/LeagueRanking.h"
#include "league/PopupLeagueProfile.h"
#include "ui/TibSwitch.h"

namespace {
// Rows and dividers scroll their table: their drag goes to the scroll view two levels up.
void ForwardDrags(engine::GameObject* row) {
    // The row must already sit under its final parent; with no grandparent the drag target stays
    // unchanged.
    auto* drag = row->GetComponent<gui::DragScrollView>();
    auto* parent = row->Parent();
    auto* grand = parent ? parent->Parent() : nullptr;
    if (drag && grand)
        drag->scrollView = engine::Ref<gui::ScrollView>(grand->GetComponent<gui::ScrollView>());
}
}  // namespace

void LeagueUserSlot::SetInfo(int rank, int index, const std::string& country, const std::string& userName,
                             long long homeplateCount, bool isGlobal, int globalTotal,
                             const std::string& deck, bool isMine) {
    if (auto* s = _TableSwitch.get()) s->SetCase(isMine ? "my" : "other");
    if (auto* other = _TableObjects[0].get()) other->SetActive(!isMine);
    if (auto* mine = _TableObjects[1].get()) mine->SetActive(isMine);
    // All backgrounds go off first, so a row filled again with another rank doesn't keep its old
    // one.
    for (auto& bg : _RankIconBgs)
        if (auto* go = bg.get()) go->SetActive(false);
    // Rank 2 gives index 1; rank 0 or 11 falls to the shared last entry, 3.
    const std::size_t bgIndex = rank >= 1 && rank <= 3 ? static_cast<std::size_t>(rank - 1) : 3;
    if (auto* go = _RankIconBgs[bgIndex].get()) go->SetActive(true);
    if (auto* l = _RankLabel.get()) l->SetText(LeagueRanking::RankText(rank, globalTotal, isGlobal));
    if (auto* s = _CountryFlag.get()) s->SetSpriteName(country);
    if (auto* l = _UserNameLabel.get()) l->SetText(userName);
    if (auto* l = _HomeplateLabel.get()) l->SetText(std::to_string(homeplateCount));
    _UserName = userName;
    _IsMine = isMine;
    _Homeplate = homeplateCount;
    _Country = country;
    _Rank = rank;
    _Deck = LeagueDeck::GetDeckStringArray(deck);
    // Placement follows index, not rank: index 3 puts the row at y = -270.
    gameObject()->transform().SetLocalPosition({0, -kRowHeight * static_cast<float>(index), 0});
    ForwardDrags(gameObject());
}

void LeagueUserSlot::OnClickSlot() {
    if (auto* sound = SoundPlayer::Instance()) sound->Play(SoundPlayer::SOUND::SHOW_POPUP);
    PopupLeagueProfile::Create(_IsMine, _UserName, _Country, _Homeplate, _Deck, true, true);
}
