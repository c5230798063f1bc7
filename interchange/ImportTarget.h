#pragma once

#include "engine/BondStatus.h"

#include <cstdint>
#include <string>

namespace tv {

// Where an import adds its bonds: the inventory document, or a stand-in in tests.
class IImportTarget {
public:
    virtual ~IImportTarget() = default;
    // Adds one bond priced for the inventory's month; on refusal sets `errorText` and adds nothing.
    virtual void AddBond(const std::string& serialNumber, const std::string& series, int32_t denomination,
                         int32_t issueDate, double deferredInterest, BondStatus status, int32_t retireDate,
                         std::string& errorText) = 0;
    // Whether the inventory already holds a bond of this series and serial number.
    virtual bool HoldsSerial(const std::string& series, const std::string& serialNumber)
    {
        (void)series;
        (void)serialNumber;
        return false;
    }
};

} // namespace tv
