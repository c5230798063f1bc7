#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace tv {

class CBondList;

// The two journal syntaxes: ".ledger" files that ledger and hledger read, ".beancount" files.
enum class JournalFormat { Ledger, Beancount };

// What the header comment names: where the bonds and their prices came from.
struct JournalSource {
    std::string inventory;        // the inventory's path, or its title when it was never saved
    int32_t pricingDate = -1;     // the month the active bonds are priced for
    bool sampleTables = false;    // the tables hold illustrative sample data
    int32_t firstTableMonth = -1; // the months the tables can price
    int32_t lastTableMonth = -1;
};

// Writes `bonds` as a journal in `format`, with `account` in place of "SavingsBonds" in every
// account name (it must pass IsValidJournalAccount):
// - every bond is a commodity of its own (CCommodityNames), bought on the first day of its issue
//   month at its issue price (denomination x the series factor when its tables cannot price it
//   yet), paid from Equity:<account>:Purchases;
// - every bond held on the pricing date gets a price on the first day of that month equal to its
//   value, so the holdings' market value is the inventory's value of its active bonds;
// - a cashed bond is sold at cost in its cash month for its value then (priced as the Bonds Cashed
//   In report prices it: for December of the cash year) into Assets:Clearing:<account>:Redemptions;
//   the value less the issue price is Income:<account>:Interest, and a Series R or RR bond's
//   deferred interest moves from Income:<account>:DeferredInterest to Income:<account>:Interest
//   (so a year's interest is that of the report's cashed totals);
// - an exchanged bond leaves the same way in its exchange month into
//   Assets:Clearing:<account>:Exchanges, its interest into Income:<account>:DeferredInterest (it
//   moves on to the RR bond and becomes income when that bond is cashed).
// Amounts are whole cents. Throws CTallyvestException when a table needed to price a retired bond
// cannot be read.
std::string MakeJournal(const CBondList& bonds, const JournalSource& source, JournalFormat format,
                        std::string_view account);
// MakeJournal to a stream; false when the stream did not accept everything.
bool WriteJournal(const CBondList& bonds, const JournalSource& source, JournalFormat format, std::string_view account,
                  std::ostream& out);

} // namespace tv
