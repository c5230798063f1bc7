#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class CBondList;

// The page template kept in the program: an XHTML form that posts the listed bonds to the
// Quotewell service, with "<!--TV_...-->" placeholders for the figures and the lists.
std::string_view QuotewellTemplate();

// Appends a copy of every accrual bond of `from`, in list order, to `to`.
void CopyAccrualBonds(const CBondList& from, CBondList& to);

// Writes the page for `accrualBonds` (the accrual bonds to list, priced for `pricingDate`): every
// placeholder of the template is replaced, the totals leaving out cashed and exchanged bonds and
// the lists holding every bond. Inserted values are HTML-escaped, and a ";" inside a list entry
// is written as a character reference so that it cannot split the list. Returns false when the
// stream did not accept the page.
bool WriteQuotewellPage(const CBondList& accrualBonds, int32_t pricingDate, std::ostream& out,
                        std::string_view pageTemplate = QuotewellTemplate());

// Reads one list of a Quotewell page, entry by entry, without copying the list. Each ";" ends
// an entry, except the one closing a character reference; entries come back unescaped.
class CQuotewellList {
public:
    CQuotewellList() = default;
    explicit CQuotewellList(std::string_view value) : m_value(value) {}
    // The number of entries.
    size_t Count() const;
    // The next entry; an empty text once the list is used up. std::nullopt for an entry that holds
    // a NUL byte or a reference to a code point that is no character (see UnescapeHtml).
    std::optional<std::string> Next();

private:
    // Position of the ";" ending the entry that starts at `from`, or npos.
    size_t EntryEnd(size_t from) const;

    std::string_view m_value;
    size_t m_position = 0;
};

// The four lists a Quotewell page carries. A list whose input is missing from the page is empty.
struct QuotewellLists {
    CQuotewellList serialNumbers;
    CQuotewellList issueDates;
    CQuotewellList series;
    CQuotewellList denominations;
};

// Finds each list as the Quotewell service writes it: the first occurrence of the input's name,
// then the first `value="` after it, up to the next quote character. The lists refer to `page`.
QuotewellLists FindQuotewellLists(std::string_view page);

} // namespace tv
