/*
 * Reads a cost ladder whose steps count from 1.
 */
#include "data/LocalData_PRICE.h"

#include <algorithm>

#include "data/Amount.h"

int LocalData_PRICE::GetBeforePriceTotal(int index) const {
    std::int64_t total = 0;
    // Index 3 sums prices[0] and prices[1]; index 1 or below sums nothing. Widening first keeps
    // index - 1 from overflowing at the lowest int.
    const std::int64_t steps = std::min<std::int64_t>(static_cast<std::int64_t>(index) - 1,
                                                      static_cast<std::int64_t>(prices.size()));
    for (std::int64_t i = 0; i < steps; ++i) total += prices[static_cast<std::size_t>(i)];
    return ClampToInt32(total);
}

int LocalData_PRICE::GetPrice(int index) const {
    if (index < 1 || static_cast<std::size_t>(index) > prices.size()) return 0;
    return prices[static_cast<std::size_t>(index) - 1];
}
