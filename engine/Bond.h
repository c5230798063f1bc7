#pragma once

#include "engine/BondStatus.h"

#include <cstdint>
#include <string>

namespace tv {

// One paper bond: its identity, its retirement state and the figures priced for one month.
// The figures are valid for the pricing month they were computed for; any change of the month,
// the tables or the inputs needs a new Set or Reprice.
class CBond {
public:
    CBond() = default;

    // Validates the inputs against the series rules and, when they pass, stores them and prices
    // the record. On the first failed check the message goes to `errorText`, false is returned
    // and the record is left unchanged. Throws CTallyvestException when a table file cannot be read.
    bool Set(const std::string& serial, const std::string& seriesCode, int32_t denomination, int32_t issueMonth,
             int32_t pricingMonth, double deferred, BondStatus bondStatus, int32_t retireMonth, std::string& errorText);
    // Set with the source's inputs and another pricing month; the source may be this record.
    bool Reprice(const CBond& source, int32_t pricingMonth, std::string& errorText);
    void CopyFrom(const CBond& other) { *this = other; }

    // Whether the record may be marked cashed, and exchanged when the inventory is priced in
    // `pricingMonth`.
    bool IsCashable() const;
    bool IsExchangeable(int32_t pricingMonth) const;

    BondStatus GetStatus() const { return static_cast<BondStatus>(status); }
    bool IsCurrentIncome() const { return currentIncome == 1; }

    // Texts as the list, the reports and the exports show them.
    std::string GetValueText(bool removeCommas, bool withDollar) const;
    std::string GetInterestText(bool removeCommas, bool withDollar) const;
    std::string GetDeferredInterestText(bool removeCommas, bool withDollar) const;
    std::string GetIssuePriceText(bool removeCommas, bool withDollar) const;
    std::string GetYtdInterestText(bool removeCommas, bool withDollar) const;
    std::string GetDenominationText(bool removeCommas, bool withDollar) const;
    std::string GetRateText(bool removeCommas) const;
    std::string GetYieldText(bool removeCommas) const;
    std::string GetIssueDateText() const;
    std::string GetFinalMaturityText() const;
    std::string GetNextAccrualText() const;
    std::string GetRetireDateText() const;
    const std::string& GetNote() const { return note; }
    const std::string& GetSerialNumber() const { return serialNumber; }
    const std::string& GetSeries() const { return series; }

    // The stored fields, in the order the inventory file holds them.
    double value = 0.0;            // on the pricing month, or the retire month when priced at or after it
    double rate = -1.0;            // percent; -1 not available ("NA"), -2 not shown
    double deferredInterest = 0.0; // carried by a Series R or RR bond
    int32_t denomination = 0;
    int32_t finalMaturityDate = -1;
    double interest = 0.0; // value - issuePrice
    int32_t issueDate = -1;
    double issuePrice = 0.0;
    int32_t nextAccrualDate = -1;
    int32_t retireDate = -1; // month cashed or exchanged, -1 when held
    int32_t status = -1;     // a BondStatus
    int32_t currentIncome = -1;
    double yield = -1.0; // percent, -1 none
    double ytdInterest = 0.0;
    std::string note;
    std::string serialNumber;
    std::string series;

private:
    // The pricing phase of Set: figures from the tables for this month, then maturity, next
    // accrual and note. It lives with the pricing rules in engine/Valuation.cpp.
    void PriceFor(int32_t pricingMonth);
};

// The note code for these inputs (final maturity -1 when not yet known); engine/Valuation.cpp.
std::string ComputeNote(const std::string& series, int32_t issueMonth, int32_t pricingMonth, int32_t finalMaturityMonth,
                        BondStatus status, int32_t retireMonth);

// The current month by the installed clock, as a month index.
int32_t CurrentMonth();

} // namespace tv
