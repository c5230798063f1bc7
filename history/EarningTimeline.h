#pragma once

#include "engine/BondList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// When one bond stops earning, as seen from the inventory's pricing date.
struct CEarningEntry {
    int32_t row = -1; // position in the inventory list, from 0
    std::string serialNumber;
    std::string series;
    int32_t denomination = 0;
    int32_t issueDate = -1;
    int32_t stopsEarning = -1; // final maturity month; -1 for a series without rules
    int32_t penaltyEnds = -1;  // first month without the early-redemption penalty; -1 when none applies
    int32_t nextAccrual = -1;  // as priced
    double value = 0.0;        // as priced
    std::string note;
    bool held = false;    // not cashed or exchanged by the pricing date
    bool matured = false; // held and at or past its final maturity
};

// One entry per bond of `bonds` (priced for `pricingMonth`), in list order. The penalty end is
// given for a held bond that still carries the penalty in the pricing month: a bond of an accrual
// series issued from 05/1997 on and not yet five years old.
std::vector<CEarningEntry> ComputeEarningTimeline(const CBondList& bonds, int32_t pricingMonth);

} // namespace tv
