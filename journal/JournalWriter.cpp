#include "journal/JournalWriter.h"

#include "engine/Amount.h"
#include "engine/BondList.h"
#include "engine/Month.h"
#include "engine/Series.h"
#include "journal/JournalNames.h"
#include "reports/ReportSelection.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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
    CCommodityNames names(booked.capacity());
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

// The journal's text, with the two figures every entry writes appended in place.
class CJournalBuffer {
public:
    CJournalBuffer(std::string& text, JournalFormat format) : m_text(text), m_format(format) {}
    CJournalBuffer& operator<<(std::string_view text)
    {
        m_text += text;
        return *this;
    }
    CJournalBuffer& operator<<(char c)
    {
        m_text += c;
        return *this;
    }
    // "$-12.34" or "-12.34 USD".
    CJournalBuffer& Amount(long long cents)
    {
        const unsigned long long magnitude = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : cents;
        if (m_format == JournalFormat::Ledger)
            m_text += '$';
        if (cents < 0)
            m_text += '-';
        Number(magnitude / 100, 1);
        m_text += '.';
        Number(magnitude % 100, 2);
        if (m_format == JournalFormat::Beancount)
            m_text += " USD";
        return *this;
    }
    // "YYYY-MM-01".
    CJournalBuffer& Date(int32_t month)
    {
        const int safeMonth = std::max(month, 0);
        Number(static_cast<unsigned long long>(YearOfMonth(safeMonth)), 4);
        m_text += '-';
        Number(static_cast<unsigned long long>(MonthOfYear(safeMonth)), 2);
        m_text += "-01";
        return *this;
    }
    JournalFormat format() const { return m_format; }

private:
    void Number(unsigned long long value, int digits)
    {
        char text[24];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        for (auto width = end - text; width < digits; ++width)
            m_text += '0';
        m_text.append(text, end);
    }

    std::string& m_text;
    JournalFormat m_format;
};

// One posting line: the account, then the amount column.
CJournalBuffer& Posting(CJournalBuffer& out, const std::string& account)
{
    out << (out.format() == JournalFormat::Ledger ? "    " : "  ") << account;
    const size_t width = account.size() < 48 ? 48 - account.size() : 2;
    return out << std::string_view("                                                ", width);
}

// The bond's own commodity, one unit, at its cost: "(@)" keeps the cost out of ledger's price
// history, so only the price directives value the holdings.
void Units(CJournalBuffer& out, const JournalBond& bond, int quantity)
{
    out << (quantity < 0 ? "-1 " : "1 ");
    if (out.format() == JournalFormat::Ledger)
        out << '"' << bond.commodity << "\" (@) ";
    else
        out << bond.commodity << " {";
    out.Amount(bond.cost);
    if (out.format() == JournalFormat::Beancount)
        out << '}';
    out << '\n';
}

void Transaction(CJournalBuffer& out, int32_t month, std::string_view what, const JournalBond& bond,
                 std::string_view after = {})
{
    out.Date(month) << " * ";
    if (out.format() == JournalFormat::Ledger) {
        out << what << bond.description << after << '\n';
        if (!bond.serial.empty())
            out << "    ; Serial: " << bond.serial << '\n';
    } else {
        out << '"' << what << bond.description << after << "\"\n";
        if (!bond.serial.empty())
            out << "  serial: \"" << bond.serial << "\"\n";
    }
}

void WriteHeader(CJournalBuffer& out, const JournalSource& source, JournalFormat format, size_t bondCount)
{
    out << "; Tallyvest journal of the inventory " << JournalText(source.inventory) << '\n';
    (out << "; Pricing date: " << MonthToText(source.pricingDate) << " (prices dated ").Date(source.pricingDate)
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

std::string MakeJournal(const CBondList& bonds, const JournalSource& source, JournalFormat format,
                        std::string_view account)
{
    const std::vector<JournalBond> booked = BookBonds(bonds);
    const Accounts accounts(account);
    std::string journal;
    journal.reserve(512 + booked.size() * 420);
    CJournalBuffer text(journal, format);
    WriteHeader(text, source, format, booked.size());

    if (format == JournalFormat::Beancount) {
        int32_t first = std::max(source.pricingDate, 0);
        for (const JournalBond& bond : booked)
            first = std::min(first, bond.bought);
        text << '\n';
        for (const std::string* name : {&accounts.holdings, &accounts.purchases, &accounts.redemptions,
                                        &accounts.exchanges, &accounts.interest, &accounts.deferredInterest})
            text.Date(first) << " open " << *name << '\n';
    }

    for (const JournalBond& bond : booked) {
        text << '\n';
        Transaction(text, bond.bought, "Bought ", bond);
        Units(Posting(text, accounts.holdings), bond, 1);
        Posting(text, accounts.purchases).Amount(-bond.cost) << '\n';
        if (bond.status != BondStatus::Cashed && bond.status != BondStatus::Exchanged)
            continue;
        const bool cashed = bond.status == BondStatus::Cashed;
        text << '\n';
        if (cashed)
            Transaction(text, bond.retired, "Cashed ", bond);
        else
            Transaction(text, bond.retired, "Exchanged ", bond, " for an RR bond");
        Units(Posting(text, accounts.holdings), bond, -1);
        Posting(text, cashed ? accounts.redemptions : accounts.exchanges).Amount(bond.retireValue) << '\n';
        // A Series R or RR bond's deferred interest, carried since an exchange, is income now.
        const long long interest = bond.retireValue - bond.cost + bond.deferred;
        Posting(text, cashed ? accounts.interest : accounts.deferredInterest).Amount(-interest) << '\n';
        if (bond.deferred != 0)
            Posting(text, accounts.deferredInterest).Amount(bond.deferred) << '\n';
    }

    text << '\n';
    for (const JournalBond& bond : booked) {
        if (!bond.held)
            continue;
        if (format == JournalFormat::Ledger)
            (text << "P ").Date(source.pricingDate) << " \"" << bond.commodity << "\" ";
        else
            text.Date(source.pricingDate) << " price " << bond.commodity << ' ';
        text.Amount(bond.heldValue) << '\n';
    }
    return journal;
}

bool WriteJournal(const CBondList& bonds, const JournalSource& source, JournalFormat format, std::string_view account,
                  std::ostream& out)
{
    const std::string text = MakeJournal(bonds, source, format, account);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

} // namespace tv
