#pragma once

#include "history/InventoryHistory.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// One bond's figures with the pricing date on one month.
struct CBondMonth {
    int32_t month = -1;
    double value = 0.0;
    double interest = 0.0;
    std::string note;
};

struct CBondHistory {
    int32_t row = -1; // position in the inventory list, from 0
    std::string serialNumber;
    std::string series;
    std::vector<CBondMonth> months; // one per month of the range, in order
};

// The figures of the bonds at `rows` (positions in `bonds`; positions past the end are skipped)
// for every month of `range` within the tables' range, each exactly as repricing the bond gives.
// Throws CTallyvestException when a table file cannot be read.
std::vector<CBondHistory> ComputeBondHistories(const CBondList& bonds, const std::vector<int32_t>& rows,
                                               CMonthRange range);

} // namespace tv
