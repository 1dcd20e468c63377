#pragma once

// The orders of the card page's owned list; SORT_BY_MAX is the count, never an order.
enum class DeckSortBy {
    SORT_BY_COST_ASCENDING = 0,
    SORT_BY_COST_DESCENDING = 1,
    SORT_BY_POSITION_BATTER = 2,
    SORT_BY_POSITION_PITCHER = 3,
    SORT_BY_LEVEL_DESCENDING = 4,
    SORT_BY_MAX = 5
};
