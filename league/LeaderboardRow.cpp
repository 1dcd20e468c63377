/*
 * Fills one leaderboard entry from a score, switching on one rank background and one of the two
 * looks. Widgets that are not there are skipped.
 */
#include "league/LeaderboardRow.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "platform/GamesService.h"

void LeaderboardRow::SetInfo(const platform::LeaderboardScore& score, bool isMine) {
    // Index of the background to show: rank 2 gives 1, while rank 4, or a rank below 1, gives 3.
    const std::size_t medal =
        score.rank >= 1 && score.rank <= 3 ? static_cast<std::size_t>(score.rank - 1) : 3;
    for (std::size_t i = 0; i < _RankIconBgs.size(); ++i)
        if (auto* bg = _RankIconBgs[i].get()) bg->SetActive(i == medal);
    if (auto* look = _Looks[0].get()) look->SetActive(!isMine);
    if (auto* look = _Looks[1].get()) look->SetActive(isMine);
    if (auto* l = _RankLabel.get()) l->SetText(std::to_string(score.rank));
    // A player without a name of his own is shown by his id.
    if (auto* l = _NameLabel.get()) l->SetText(score.displayName.empty() ? score.userId : score.displayName);
    if (auto* l = _ScoreLabel.get())
        l->SetText(score.formattedValue.empty() ? std::to_string(score.value) : score.formattedValue);
}
