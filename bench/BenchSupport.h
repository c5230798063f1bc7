#pragma once

// What the benchmarks over large inventories share: their size, a prompt that answers every
// question with its default, today at the tables' last month, a generated inventory of every
// series, and an inventory built once per program.

#include "document/TallyvestDoc.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "platform/Prompt.h"
#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tv::bench {

constexpr int BondCount = 100000;

class CSilentPrompt final : public IPrompt {
public:
    Answer MessageBox(const std::string&, const std::string&, unsigned style) override { return DefaultAnswer(style); }
};

// The inventory the benchmarks of a program measure: built by `build` the first time (with the
// silent prompt in place) and kept for the program's life.
inline CTallyvestDoc& KeptInventory(const std::function<std::unique_ptr<CTallyvestDoc>()>& build)
{
    static std::unique_ptr<CTallyvestDoc> document;
    if (!document) {
        CSilentPrompt prompt;
        const test::CScopedPrompt usePrompt(&prompt);
        document = build();
    }
    return *document;
}

// Quiet boxes and today fixed at the tables' last month.
struct CTablesToday {
    CTablesToday()
    {
        const int last = CCRVManager::Instance().GetLastMonth();
        environment.SetToday({YearOfMonth(last), MonthOfYear(last)});
    }
    test::CTestEnvironment environment;
};

// What MakeInventory builds.
struct InventoryShape {
    int count = BondCount;
    int pricingMonth = -1; // the month the inventory is priced for
    int lastIssueV = 1020; // the last issue month of the V bonds (the series still issued)
    int cashedEvery = 0;   // one bond in this many cashed in a month of the tables' range; 0: none
};

// Bonds of every series in several denominations, issued over their whole issue ranges, with
// serial numbers Q100000000 on; the same bonds for the same shape every time.
inline std::unique_ptr<CTallyvestDoc> MakeInventory(const InventoryShape& shape)
{
    struct Kind {
        const char* series;
        std::vector<int> denominations;
        int firstIssue;
        int lastIssue;
    };
    const Kind kinds[] = {{"MM", {50, 100, 500, 1000}, 465, 1000},
                          {"V", {50, 100, 1000, 5000}, 689, shape.lastIssueV},
                          {"M", {25, 100, 1000}, 300, 470},
                          {"TN", {25, 50, 100}, 313, 354},
                          {"R", {500, 1000}, 200, 464},
                          {"RR", {1000, 5000}, 465, 760}};
    const CCRVManager& tables = CCRVManager::Instance();
    auto document = std::make_unique<CTallyvestDoc>();
    std::string errorText;
    document->SetPricingDate(shape.pricingMonth, errorText);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> retire(tables.GetFirstMonth(), tables.GetLastMonth());
    for (int i = 0; i < shape.count; ++i) {
        const Kind& kind = kinds[i % std::size(kinds)];
        std::uniform_int_distribution<int> issue(kind.firstIssue, kind.lastIssue);
        std::uniform_int_distribution<size_t> denomination(0, kind.denominations.size() - 1);
        const int issueMonth = issue(random);
        const int amount = kind.denominations[denomination(random)];
        const bool cashed = shape.cashedEvery > 0 && i % shape.cashedEvery == shape.cashedEvery - 1;
        document->AddBond("Q" + std::to_string(100000000 + i), kind.series, amount, issueMonth, 0.0,
                          cashed ? BondStatus::Cashed : BondStatus::Active,
                          cashed ? std::max(issueMonth + 6, retire(random)) : -1, errorText);
    }
    return document;
}

} // namespace tv::bench
