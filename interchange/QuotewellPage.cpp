/*
 * Fills a page template with a bond list's figures and lists, and reads the four bond lists back
 * out of a saved page. WriteQuotewellPage builds every replacement once through ComputeValues,
 * then walks the template, copying text and swapping each known "<!--TV_name-->" placeholder for
 * its value. On reading, FindQuotewellLists finds each list's value text inside the page, and each
 * CQuotewellList walks it with EntryEnd, which steps over character references so that a ";"
 * written as "&#59;" by AppendEntry stays inside its entry. Count and Next both use EntryEnd, so
 * they agree on where entries end.
 */
#include "interchange/QuotewellPage.h"

#include "engine/Amount.h"
#include "engine/BondList.h"
#include "engine/Month.h"
#include "interchange/HtmlText.h"

#include <array>
#include <memory>

namespace tv {

namespace {

constexpr std::string_view PlaceholderStart = "<!--TV_";
constexpr std::string_view PlaceholderEnd = "-->";

// One list entry as the page holds it: escaped, with ";" written as a reference, or a blank when
// there is nothing to list.
void AppendEntry(std::string& list, const std::string& entry)
{
    // An empty entry still takes a slot, so the k-th entry of every list belongs to the k-th bond;
    // a bond with issue date 0 gives " ;" in the issue-date list.
    if (entry.empty()) {
        list += " ;";
        return;
    }
    size_t start = 0;
    // Each ";" in the entry is replaced by its reference and the pieces between are escaped; "A;B"
    // becomes "A&#59;B;".
    for (size_t semicolon = entry.find(';'); semicolon != std::string::npos; semicolon = entry.find(';', start)) {
        list += EscapeHtml(std::string_view(entry).substr(start, semicolon - start));
        list += "&#59;";
        start = semicolon + 1;
    }
    list += EscapeHtml(std::string_view(entry).substr(start));
    list += ';';
}

// Each placeholder's replacement text, already escaped, built once per page.
struct PageValues {
    std::string redemptionDate, totalPrice, totalValue, totalInterest, ytdInterest, bondCount;
    std::string serialList, issueDateList, seriesList, denominationList, emptyList;

    // The replacement for a placeholder name (the text between "<!--TV_" and "-->"), or null.
    const std::string* Find(std::string_view name) const
    {
        // A linear search over the names; an unknown name gives null, and the caller then copies
        // that comment unchanged.
        const std::array<std::pair<std::string_view, const std::string*>, 11> table{{
            {"REDEMPTIONDATE", &redemptionDate},
            {"TOTALPRICE", &totalPrice},
            {"TOTALVALUE", &totalValue},
            {"TOTALINT", &totalInterest},
            {"YTDINT", &ytdInterest},
            {"BONDCOUNT", &bondCount},
            {"SERIALLIST", &serialList},
            {"ISSUEDTLIST", &issueDateList},
            {"SERIESLIST", &seriesList},
            {"DENOMLIST", &denominationList},
            {"EMPTYSTRING", &emptyList},
        }};
        for (const auto& [key, value] : table)
            if (key == name)
                return value;
        return nullptr;
    }
};

// The totals come from the list's held and year-to-date sums, while the lists get one entry per
// bond in list order. A zero issue date or denomination is listed as blank, and emptyList gains
// one blank per bond so that it has as many entries as the other lists.
PageValues ComputeValues(const CBondList& bonds, int32_t pricingDate)
{
    PageValues values;
    values.redemptionDate = EscapeHtml(MonthToText(pricingDate));
    values.totalPrice = EscapeHtml(FormatAmount(bonds.heldIssuePrice, true));
    values.totalValue = EscapeHtml(FormatAmount(bonds.heldValue, true));
    values.totalInterest = EscapeHtml(FormatAmount(bonds.heldInterest, true));
    values.ytdInterest = EscapeHtml(FormatAmount(bonds.ytdInterestTotal, true));
    values.bondCount = EscapeHtml(FormatWholeDollars(bonds.GetCount(), true));
    for (const auto& record : bonds) {
        const CBond& bond = *record;
        AppendEntry(values.serialList, bond.GetSerialNumber());
        AppendEntry(values.issueDateList, bond.issueDate == 0 ? std::string() : std::to_string(bond.issueDate));
        AppendEntry(values.seriesList, bond.GetSeries());
        AppendEntry(values.denominationList,
                    bond.denomination == 0 ? std::string() : FormatWholeDollars(bond.denomination, false));
        values.emptyList += " ;";
    }
    return values;
}

// The value of the first `value="` after the first occurrence of `name`, up to the next quote
// character (or the end of the page).
std::string_view FindInputValue(std::string_view page, std::string_view name)
{
    // The name may first appear anywhere in the page. A missing name or value mark gives an empty
    // view, and so a list with no entries.
    const size_t nameAt = page.find(name);
    if (nameAt == std::string_view::npos)
        return {};
    constexpr std::string_view valueMark = "value=\"";
    const size_t valueAt = page.find(valueMark, nameAt + name.size());
    if (valueAt == std::string_view::npos)
        return {};
    const size_t start = valueAt + valueMark.size();
    const size_t end = page.find('"', start);
    return page.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

} // namespace

// Current-income bonds are skipped; each copy is a new CBond handed to `to`.
void CopyAccrualBonds(const CBondList& from, CBondList& to)
{
    for (const auto& record : from) {
        if (record->IsCurrentIncome())
            continue;
        auto copy = std::make_unique<CBond>();
        copy->CopyFrom(*record);
        to.AddTail(std::move(copy));
    }
}

bool WriteQuotewellPage(const CBondList& accrualBonds, int32_t pricingDate, std::ostream& out,
                        std::string_view pageTemplate)
{
    const PageValues values = ComputeValues(accrualBonds, pricingDate);
    // `i` marks the first template byte not yet written.
    size_t i = 0;
    while (i < pageTemplate.size()) {
        const size_t start = pageTemplate.find(PlaceholderStart, i);
        if (start == std::string_view::npos)
            break;
        const size_t nameStart = start + PlaceholderStart.size();
        const size_t end = pageTemplate.find(PlaceholderEnd, nameStart);
        // An unclosed placeholder, and everything after it, is copied as it stands by the final
        // write.
        if (end == std::string_view::npos)
            break;
        const std::string* value = values.Find(pageTemplate.substr(nameStart, end - nameStart));
        // Only the text through "<!--TV_" is copied, and the search resumes inside the comment, so
        // its remaining text is written by later steps.
        if (!value) {
            // An ordinary comment: copy it as it is.
            out.write(pageTemplate.data() + i, static_cast<std::streamsize>(nameStart - i));
            i = nameStart;
            continue;
        }
        out.write(pageTemplate.data() + i, static_cast<std::streamsize>(start - i));
        out.write(value->data(), static_cast<std::streamsize>(value->size()));
        // The placeholder itself is dropped: the scan resumes just past its "-->".
        i = end + PlaceholderEnd.size();
    }
    out.write(pageTemplate.data() + i, static_cast<std::streamsize>(pageTemplate.size() - i));
    out.flush();
    // The stream state after the flush, so a write that failed anywhere on the way gives false.
    return static_cast<bool>(out);
}

// At a ";" the entry ends. At a "&", CharacterReferenceLength measures a reference, and a nonzero
// length is skipped whole, so the ";" closing the reference is not taken for an entry end; a bare
// "&" moves on one byte.
size_t CQuotewellList::EntryEnd(size_t from) const
{
    size_t i = from;
    while (i < m_value.size()) {
        const size_t next = m_value.find_first_of("&;", i);
        if (next == std::string_view::npos)
            return std::string_view::npos;
        if (m_value[next] == ';')
            return next;
        const size_t length = CharacterReferenceLength(m_value.substr(next));
        i = next + (length == 0 ? 1 : length);
    }
    // Npos when no ";" remains, so text after the last ";" is not counted as an entry.
    return std::string_view::npos;
}

size_t CQuotewellList::Count() const
{
    size_t count = 0;
    // Each search starts one past the previous end.
    for (size_t end = EntryEnd(0); end != std::string_view::npos; end = EntryEnd(end + 1))
        ++count;
    return count;
}

std::optional<std::string> CQuotewellList::Next()
{
    const size_t end = EntryEnd(m_position);
    if (end == std::string_view::npos) {
        // Moving to the end keeps every later call returning empty text.
        m_position = m_value.size();
        return std::string();
    }
    const std::string_view entry = m_value.substr(m_position, end - m_position);
    m_position = end + 1;
    // The position has already moved on, so a rejected entry still keeps this list in step with
    // the others.
    if (entry.find('\0') != std::string_view::npos)
        return std::nullopt;
    return UnescapeHtml(entry);
}

QuotewellLists FindQuotewellLists(std::string_view page)
{
    QuotewellLists lists;
    // Each list is a view into `page`, which must outlive the returned lists.
    lists.serialNumbers = CQuotewellList(FindInputValue(page, "SerialNumList"));
    lists.issueDates = CQuotewellList(FindInputValue(page, "IssueDateList"));
    lists.series = CQuotewellList(FindInputValue(page, "SeriesList"));
    lists.denominations = CQuotewellList(FindInputValue(page, "DenominationList"));
    return lists;
}

} // namespace tv
