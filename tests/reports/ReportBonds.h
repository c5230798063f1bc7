#pragma once

#include "engine/BondList.h"

#include <memory>
#include <string>

namespace tv::test {

// A bond record with figures filled in directly, as if priced: enough for lists, totals and pages.
struct BondSpec {
    std::string series = "MM";
    std::string note{};
    double value = 75.0;
    double issuePrice = 50.0;
    double deferred = 0.0;
    BondStatus status = BondStatus::Active;
    int retireDate = -1;
    std::string serial = "C123456789MM";
    int denomination = 100;
};

std::unique_ptr<CBond> MakeBond(const BondSpec& spec);
// Appends `count` bonds made from `spec`, serials numbered from 1.
void AddBonds(CBondList& list, int count, const BondSpec& spec = {});

} // namespace tv::test
