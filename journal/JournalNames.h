#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tv {

// The part of the account names that a user may replace ("Assets:SavingsBonds",
// "Income:SavingsBonds:Interest", ...).
constexpr const char* DefaultJournalAccount = "SavingsBonds";
// The longest commodity name beancount accepts.
constexpr size_t MaxCommodityLength = 24;

// Whether both journal syntaxes can hold `name` as the replaced part of the account names: one or
// more components joined by ":", each an ASCII capital letter followed by letters, digits or "-",
// 60 characters at most in all. False with a message otherwise.
bool IsValidJournalAccount(std::string_view name, std::string& errorText);

// A text made safe for a description, a metadata value or a comment line of either syntax: ASCII
// letters, digits, blanks and the punctuation both tools read back unchanged stay; every other byte
// (quotes, ";", "%", "\", control characters, non-ASCII bytes) becomes "%" and two upper-case hex
// digits, so nothing can end a string or start a comment and the original bytes can be recovered.
std::string JournalText(std::string_view text);

// Gives every bond of one journal a commodity name that both syntaxes accept and that no other bond
// of the journal has: the series, "-", then the serial number's letters and digits (other runs of
// characters become one "_"; none left gives "BOND"), cut so the name stays within 24 characters;
// a name already given gets "-2", "-3", ... (the first free one).
class CCommodityNames {
public:
    explicit CCommodityNames(size_t expectedBonds = 0) { m_used.reserve(expectedBonds); }
    std::string Next(std::string_view series, std::string_view serialNumber);

private:
    std::unordered_set<std::string> m_used;
    std::unordered_map<std::string, int> m_nextSuffix; // per base name
};

} // namespace tv
