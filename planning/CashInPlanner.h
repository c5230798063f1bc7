#pragma once

#include "engine/BondList.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tv {

// The choice underneath the plan: which items to take so that their values add up to at least
// `raise`, giving up the least cost. Amounts are whole cents.
struct CCashInItem {
    int64_t value = 0;
    int64_t cost = 0;
};

struct CCashInSolution {
    std::vector<size_t> chosen; // positions in the items, ascending; empty when unreachable
    bool reachable = false;     // all items together reach `raise`
    bool exact = false;         // the cost is proven the least there is
    int64_t lowerBound = 0;     // no choice reaching `raise` costs less; the cost itself when exact
};

// The least total cost that reaches `raise`; among choices of equal cost the one with fewer items,
// then the smaller total value, then the one whose items come first (compare the positions in
// increasing order: the choice with the smaller position at the first difference). Items worth
// nothing are never taken; items whose cost is negative are always taken. The search is complete
// for small inputs; for larger ones it stops after a fixed amount of work with the best choice
// found, proving the bound of the fractional relaxation (and `exact` when the two meet).
CCashInSolution SolveCashIn(std::span<const CCashInItem> items, int64_t raise);

// A bond that can be chosen, with its figures for the plan month (cents).
struct CPlanBond {
    int32_t row = -1; // position in the inventory list, from 0
    std::string series;
    int32_t denomination = 0;
    std::string serialNumber;
    int32_t issueDate = -1;
    int64_t value = 0;           // what cashing it in the plan month pays
    int64_t interest = 0;        // the taxable interest cashing realises, deferred interest included
    int64_t interestGivenUp = 0; // what it would earn (or, current income, pay) over the following months
};

// A simple rule a person might follow instead, for comparison.
struct CPlanAlternative {
    std::string name;
    std::vector<size_t> chosen; // positions in CCashInPlan::candidates, ascending
    int64_t total = 0;
    int64_t interestGivenUp = 0;
};

struct CCashInRequest {
    int32_t month = -1;              // the month the bonds would be cashed
    int64_t raise = 0;               // cents
    std::vector<int32_t> lockedRows; // positions in the inventory list the plan must leave alone
};

struct CCashInPlan {
    int32_t month = -1;
    int64_t raise = 0;
    // The interest given up is counted from the plan month to this month: twelve months on, or the
    // tables' last month when they end sooner (`horizonShort`).
    int32_t horizonEnd = -1;
    bool horizonShort = false;
    std::vector<CPlanBond> candidates; // every held bond that can be chosen, in list order
    std::vector<size_t> chosen;        // positions in `candidates`, ascending
    bool reachable = false;            // false: all candidates together raise less than `raise`
    int64_t most = 0;                  // what all candidates together raise
    int64_t total = 0;
    int64_t surplus = 0; // total - raise
    int64_t interestGivenUp = 0;
    int64_t taxableInterest = 0;
    int64_t lowerBound = 0;                     // no plan gives up less
    bool exact = false;                         // lowerBound equals interestGivenUp
    std::vector<CPlanAlternative> alternatives; // "oldest first", "fewest bonds"
};

// The names of the alternatives, as the plan shows them.
constexpr const char* OldestFirstName = "oldest first";
constexpr const char* FewestBondsName = "fewest bonds";

// Plans cashing bonds of `bonds` in `request.month` to raise `request.raise`. The candidates are
// the held bonds (neither cashed nor exchanged) that are not locked, issued by that month, and
// whose note for it, without "*", is neither "NE" nor "NI". Each is priced for the month and for
// the end of the horizon exactly as repricing the inventory for those months prices it. Returns
// false with the pricing-date message when the tables cannot price the month. Throws
// CTallyvestException when a table file cannot be read, as repricing does.
bool PlanCashIn(const CBondList& bonds, const CCashInRequest& request, CCashInPlan& plan, std::string& errorText);

// Whole cents of an amount, rounded as every displayed figure is; and back.
int64_t AmountToCents(double amount);
double CentsToAmount(int64_t cents);

} // namespace tv
