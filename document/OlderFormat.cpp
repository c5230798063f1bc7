#include "document/OlderFormat.h"
#include "document/PricingMonth.h"

#include "engine/AsciiText.h"
#include "engine/Month.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace tv {

namespace {

// Hands out the lines of a text one by one; a line ends at LF or CR LF, which is not part of it.
class CLineReader {
public:
    explicit CLineReader(std::string_view text) : m_text(text) {}
    bool AtEnd() const { return m_offset >= m_text.size(); }
    // The next line; past the end, an empty line.
    std::string_view Next()
    {
        if (AtEnd())
            return {};
        size_t end = m_text.find('\n', m_offset);
        if (end == std::string_view::npos)
            end = m_text.size();
        std::string_view line = m_text.substr(m_offset, end - m_offset);
        m_offset = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

private:
    std::string_view m_text;
    size_t m_offset = 0;
};

std::string WithoutQuotes(std::string_view text)
{
    std::string plain(text);
    std::erase(plain, '"');
    return plain;
}

int32_t ToInt32(long long value)
{
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

enum class LineKind { First, Second };

void ReadBondLine(std::string_view line, LineKind kind, int32_t pricingDate, CBondList& bonds)
{
    std::string serialNumber = OlderFormatField(line, 1);
    const int32_t denomination = ToInt32(ReadLeadingInteger(OlderFormatField(line, 2)));
    // The letters of a series are read in either case, and "T" (or "t") is a Thrift Note. The
    // code is upper-cased before the bond is set, so the series rules see the code they know.
    std::string series = ToUpperAscii(OlderFormatField(line, 3));
    if (series == "T")
        series = "TN";
    const int32_t issueDate = TextToMonth(OlderFormatField(line, 4));
    double deferredInterest = 0.0;
    if (kind == LineKind::First)
        serialNumber = ToUpperAscii(serialNumber);
    else
        deferredInterest = std::atof(OlderFormatField(line, 6).c_str());
    auto bond = std::make_unique<CBond>();
    std::string errorText;
    if (bond->Set(serialNumber, series, denomination, issueDate, pricingDate, deferredInterest, BondStatus::Active, -1,
                  errorText))
        bonds.AddTail(std::move(bond));
}

// A count line as it stands, quotes included: its leading decimal digits.
long long ReadCountLine(std::string_view line)
{
    return ReadLeadingInteger(line);
}

void ReadSection(CLineReader& lines, LineKind kind, int32_t pricingDate, CBondList& bonds)
{
    const long long count = ReadCountLine(lines.Next());
    // Past the end every line would read as empty; the bonds end with the text.
    for (long long i = 0; i < count && !lines.AtEnd(); ++i)
        ReadBondLine(lines.Next(), kind, pricingDate, bonds);
}

// Lines 1 and 2 (the format mark and a line not used), then the pricing month of line 3.
int32_t ReadPricingMonth(CLineReader& lines)
{
    lines.Next();
    lines.Next();
    return TextToMonth(WithoutQuotes(lines.Next()));
}

} // namespace

int32_t OlderFormatPricingMonth(std::string_view text)
{
    CLineReader lines(text);
    return ReadPricingMonth(lines);
}

std::string OlderFormatField(std::string_view line, int k)
{
    size_t start = 0;
    for (int i = 1; i < k; ++i) {
        size_t comma = line.find(',', start);
        if (comma == std::string_view::npos)
            return {};
        start = comma + 1;
    }
    size_t end = line.find(',', start);
    if (end == std::string_view::npos)
        return {};
    return WithoutQuotes(line.substr(start, end - start));
}

bool ReadOlderInventory(std::string_view text, int version, int32_t& pricingDate, CBondList& bonds)
{
    CLineReader lines(text);
    const int32_t month = ReadPricingMonth(lines);
    if (month == -1)
        return false;
    pricingDate = month;
    // A pricing month the tables cannot price would refuse every bond, and a save would then
    // write an empty inventory over the file: the bonds are priced for the month the open will
    // move the inventory to, and the open still reports the invalid month.
    const int32_t bondMonth = PriceableMonth(month);
    ReadSection(lines, LineKind::First, bondMonth, bonds);
    if (version == 3)
        ReadSection(lines, LineKind::Second, bondMonth, bonds);
    return true;
}

} // namespace tv
