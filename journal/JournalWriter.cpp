#include "journal/JournalWriter.h"

#include "engine/Amount.h"
#include "engine/BondList.h"
#include "engine/Month.h"
#include "engine/Series.h"
#include "journal/JournalNames.h"
#include "reports/ReportSelection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tv {

namespace {

long long Cents(double amount)
{
    return std::llround(RoundToCents(amount) * 100.0);
}

// One bond as the journal books it.
struct JournalBond {
    std::string commodity;
    std::string description; // series, denomination and serial number, made safe
    std::string serial;      // made safe; empty when the bond has none
    int32_t bought = 0;      // issue month
    long long cost = 0;      // issue price, cents
    bool held = false;       // held on the pricing date: gets a price
    long long heldValue = 0; // value on the pricing date, cents
    BondStatus status = BondStatus::Active;
    int32_t retired = -1;      // cash or exchange month, never before the purchase
    long long retireValue = 0; // value in that month, cents
    long long deferred = 0;    // deferred interest of a cashed Series R or RR bond, cents
};

struct Accounts {
    std::string holdings, purchases, redemptions, exchanges, interest, deferredInterest;
    explicit Accounts(std::string_view name)
        : holdings("Assets:" + std::string(name)), purchases("Equity:" + std::string(name) + ":Purchases"),
          redemptions("Assets:Clearing:" + std::string(name) + ":Redemptions"),
          exchanges("Assets:Clearing:" + std::string(name) + ":Exchanges"),
          interest("Income:" + std::string(name) + ":Interest"),
          deferredInterest("Income:" + std::string(name) + ":DeferredInterest")
    {
    }
};

bool IsHeld(const CBond& bond)
{
    return bond.GetStatus() == BondStatus::Active || bond.GetNote() == "(CI)" || bond.GetNote() == "(EX)";
}

std::vector<JournalBond> BookBonds(const CBondList& bonds)
{
    std::vector<JournalBond> booked;
    booked.reserve(static_cast<size_t>(bonds.GetCount()));
    CCommodityNames names;
    CBond repriced;
    for (const auto& record : bonds) {
        const CBond& bond = *record;
        JournalBond entry;
        entry.commodity = names.Next(bond.GetSeries(), bond.GetSerialNumber());
        entry.serial = JournalText(bond.GetSerialNumber());
        entry.description = JournalText(bond.GetSeries()) + " $" + FormatWholeDollars(bond.denomination, false) +
                            (entry.serial.empty() ? std::string() : " " + entry.serial);
        entry.bought = std::max(bond.issueDate, 0);
        entry.status = bond.GetStatus();
        entry.held = IsHeld(bond);
        entry.heldValue = Cents(bond.value);
        entry.cost = Cents(bond.issuePrice);
        // A bond its tables cannot price yet (not yet issued on the pricing date) still cost its
        // issue price.
        if (entry.cost == 0)
            if (const SeriesInfo* series = FindSeries(bond.GetSeries()))
                entry.cost = Cents(bond.denomination * series->issuePriceFactor);
        if (entry.status == BondStatus::Cashed || entry.status == BondStatus::Exchanged) {
            // The figures of the retirement month, as the cashed and exchanged reports price them.
            const CBond* figures = &bond;
            std::string ignored;
            if (bond.retireDate >= 0 && repriced.Reprice(bond, RepricingMonth(YearOfMonth(bond.retireDate)), ignored))
                figures = &repriced;
            // Sold at the cost it was bought at; with the report's figures, so the interest is the
            // report's too.
            entry.cost = Cents(figures->issuePrice);
            entry.retireValue = Cents(figures->value);
            if (entry.status == BondStatus::Cashed && bond.IsCurrentIncome())
                entry.deferred = Cents(figures->deferredInterest);
            // A sale cannot come before the purchase in the books.
            entry.retired = std::max(bond.retireDate, entry.bought);
        }
        booked.push_back(std::move(entry));
    }
    return booked;
}

// Appends text to a buffer that goes to the stream in large pieces.
class CJournalBuffer {
public:
    explicit CJournalBuffer(std::ostream& out) : m_out(out) { m_text.reserve(Chunk + 4096); }
    CJournalBuffer& operator<<(std::string_view text)
    {
        m_text += text;
        if (m_text.size() >= Chunk)
            Flush();
        return *this;
    }
    CJournalBuffer& operator<<(char c)
    {
        m_text += c;
        return *this;
    }
    bool Flush()
    {
        m_out.write(m_text.data(), static_cast<std::streamsize>(m_text.size()));
        m_text.clear();
        return static_cast<bool>(m_out);
    }

private:
    static constexpr size_t Chunk = 1 << 20;
    std::ostream& m_out;
    std::string m_text;
};

// One posting line: the account, then the amount column.
void Posting(CJournalBuffer& out, JournalFormat format, const std::string& account, std::string_view amount)
{
    out << (format == JournalFormat::Ledger ? "    " : "  ") << account;
    const size_t width = account.size() < 48 ? 48 - account.size() : 2;
    out << std::string_view("                                                ", width) << amount << '\n';
}

// The bond's own commodity, one unit, at its cost: "(@)" keeps the cost out of ledger's price
// history, so only the price directives value the holdings.
std::string Units(const JournalBond& bond, int quantity, JournalFormat format)
{
    const std::string count = quantity < 0 ? "-1 " : "1 ";
    if (format == JournalFormat::Ledger)
        return count + "\"" + bond.commodity + "\" (@) " + JournalAmount(bond.cost, format);
    return count + bond.commodity + " {" + JournalAmount(bond.cost, format) + "}";
}

void Transaction(CJournalBuffer& out, JournalFormat format, int32_t month, const std::string& description,
                 const JournalBond& bond)
{
    out << JournalDate(month) << " * ";
    if (format == JournalFormat::Ledger) {
        out << description << '\n';
        if (!bond.serial.empty())
            out << "    ; Serial: " << bond.serial << '\n';
    } else {
        out << '"' << description << "\"\n";
        if (!bond.serial.empty())
            out << "  serial: \"" << bond.serial << "\"\n";
    }
}

void WriteHeader(CJournalBuffer& out, const JournalSource& source, JournalFormat format, size_t bondCount)
{
    out << "; Tallyvest journal of the inventory " << JournalText(source.inventory) << '\n';
    out << "; Pricing date: " << MonthToText(source.pricingDate) << " (prices dated " << JournalDate(source.pricingDate)
        << ")\n";
    out << "; Tables: months " << MonthToText(source.firstTableMonth) << " to " << MonthToText(source.lastTableMonth)
        << (source.sampleTables ? ", sample data (illustrative figures, not official redemption values)\n"
                                : ", not marked as sample data\n");
    out << "; Bonds: " << std::to_string(bondCount) << '\n';
    if (format == JournalFormat::Beancount) {
        out << "\noption \"title\" \"Tallyvest: " << JournalText(source.inventory) << "\"\n";
        out << "option \"operating_currency\" \"USD\"\n";
    }
}

} // namespace

std::string JournalDate(int32_t month)
{
    char text[16];
    const int safeMonth = std::max(month, 0);
    std::snprintf(text, sizeof text, "%04d-%02d-01", YearOfMonth(safeMonth), MonthOfYear(safeMonth));
    return text;
}

std::string JournalAmount(long long cents, JournalFormat format)
{
    const unsigned long long magnitude = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : cents;
    char text[48];
    std::snprintf(text, sizeof text, format == JournalFormat::Ledger ? "$%s%llu.%02llu" : "%s%llu.%02llu USD",
                  cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
    return text;
}

bool WriteJournal(const CBondList& bonds, const JournalSource& source, JournalFormat format, std::string_view account,
                  std::ostream& out)
{
    const std::vector<JournalBond> booked = BookBonds(bonds);
    const Accounts accounts(account);
    CJournalBuffer text(out);
    WriteHeader(text, source, format, booked.size());

    if (format == JournalFormat::Beancount) {
        int32_t first = std::max(source.pricingDate, 0);
        for (const JournalBond& bond : booked)
            first = std::min(first, bond.bought);
        const std::string opened = JournalDate(first) + " open ";
        text << '\n';
        for (const std::string* name : {&accounts.holdings, &accounts.purchases, &accounts.redemptions,
                                        &accounts.exchanges, &accounts.interest, &accounts.deferredInterest})
            text << opened << *name << '\n';
    }

    for (const JournalBond& bond : booked) {
        text << '\n';
        Transaction(text, format, bond.bought, "Bought " + bond.description, bond);
        Posting(text, format, accounts.holdings, Units(bond, 1, format));
        Posting(text, format, accounts.purchases, JournalAmount(-bond.cost, format));
        if (bond.status != BondStatus::Cashed && bond.status != BondStatus::Exchanged)
            continue;
        const bool cashed = bond.status == BondStatus::Cashed;
        text << '\n';
        Transaction(text, format, bond.retired,
                    (cashed ? "Cashed " : "Exchanged ") + bond.description + (cashed ? "" : " for an RR bond"), bond);
        Posting(text, format, accounts.holdings, Units(bond, -1, format));
        Posting(text, format, cashed ? accounts.redemptions : accounts.exchanges,
                JournalAmount(bond.retireValue, format));
        // A Series R or RR bond's deferred interest, carried since an exchange, is income now.
        const long long interest = bond.retireValue - bond.cost + bond.deferred;
        Posting(text, format, cashed ? accounts.interest : accounts.deferredInterest, JournalAmount(-interest, format));
        if (bond.deferred != 0)
            Posting(text, format, accounts.deferredInterest, JournalAmount(bond.deferred, format));
    }

    text << '\n';
    const std::string priced = JournalDate(source.pricingDate);
    for (const JournalBond& bond : booked) {
        if (!bond.held)
            continue;
        if (format == JournalFormat::Ledger)
            text << "P " << priced << " \"" << bond.commodity << "\" " << JournalAmount(bond.heldValue, format) << '\n';
        else
            text << priced << " price " << bond.commodity << ' ' << JournalAmount(bond.heldValue, format) << '\n';
    }
    return text.Flush();
}

} // namespace tv
