#pragma once

#include "engine/BondList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// One bond named by the summary, with its figures for the later month.
struct CSinceBond {
    int32_t row = -1; // position in the inventory list, from 0
    std::string series;
    int32_t denomination = 0;
    std::string serialNumber;
    int32_t issueDate = -1;
    int32_t month = -1; // when it happened: the final maturity, the penalty's end, the first cashable month
    double value = 0.0; // as priced for the later month
};

// What changed for the held bonds between two pricing months `from` < `to`. A bond stops earning
// at its final maturity, so the bonds that reached it are the ones whose value now lies idle.
struct CSinceSummary {
    int32_t from = -1;
    int32_t to = -1;
    std::vector<CSinceBond> stoppedEarning; // final maturity in (from, to], held in `to`
    std::vector<CSinceBond> penaltyEnded;   // early-redemption penalty ended in (from, to], held in `to`
    std::vector<CSinceBond> becameCashable; // too new or not issued in `from`, cashable in `to`
    double idleValue = 0.0;                 // the value of stoppedEarning in `to`
    // The interest the bonds held in `from` earned up to `to` (up to their cash or exchange month
    // for those retired in between); for current-income bonds the interest they paid.
    double interestEarned = 0.0;
    bool fromClamped = false; // `from` lay before the tables' first month, which stands in for it

    bool IsEmpty() const
    {
        return stoppedEarning.empty() && penaltyEnded.empty() && becameCashable.empty() && interestEarned == 0.0;
    }
};

// Whether moving the pricing date from `from` to `to` calls for the summary: only a move to a
// later month of two real months.
bool IsLaterMonthMove(int32_t from, int32_t to);

// The summary of `bonds` between `from` and `to` (from < to), each bond repriced for both months
// as the inventory would price it. A month outside the tables is brought to their nearest month.
// Throws CTallyvestException when a table file cannot be read.
CSinceSummary ComputeSinceSummary(const CBondList& bonds, int32_t from, int32_t to);

// The summary as lines of UTF-8 text, as `tvx show --since` prints it and the window shows it.
std::string FormatSinceSummary(const CSinceSummary& summary);

} // namespace tv
