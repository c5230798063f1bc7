#pragma once
// Shared by the import fuzz targets: the inventory targets' surroundings, and a target that
// validates bonds like an inventory.
#include "FuzzDocumentSetup.h"
#include "engine/Bond.h"
#include "interchange/ImportTarget.h"

namespace tv::fuzz {

class CValidatingTarget final : public IImportTarget {
public:
    void AddBond(const std::string& serialNumber, const std::string& series, int32_t denomination, int32_t issueDate,
                 double deferredInterest, BondStatus status, int32_t retireDate, std::string& errorText) override
    {
        if (issueDate > 1020 + 60) {
            errorText = "Issue Date cannot exceed five years beyond the current pricing date.";
            return;
        }
        CBond bond;
        if (bond.Set(serialNumber, series, denomination, issueDate, 1020, deferredInterest, status, retireDate,
                     errorText))
            ++added;
    }
    long long added = 0;
};

} // namespace tv::fuzz
