/*
 * Checks the account-name part a user supplies, escapes free text for journal descriptions and
 * comments, and gives each bond a commodity name no other bond of the journal has. The character
 * tests compare plain ASCII ranges, so the locale never changes a result. CCommodityNames keeps
 * every name it has handed out in m_used and, per base name, the next suffix to try in
 * m_nextSuffix. A journal therefore needs one instance for all its bonds, or names can repeat.
 */
#include "journal/JournalNames.h"

#include <string>

namespace tv {

namespace {

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Characters a description keeps as they are: nothing that quotes, comments, escapes or tags.
bool KeepsInText(char c)
{
    if (IsUpper(c) || IsLower(c) || IsDigit(c))
        return true;
    return std::string_view(" !$&'()*+,-./:<=>?@[]^_{}~").find(c) != std::string_view::npos;
}

std::string SuffixedName(const std::string& base, int suffix)
{
    const std::string tail = "-" + std::to_string(suffix);
    // Cuts the base so that base plus tail fits in MaxCommodityLength: a 24-character base with
    // suffix 2 keeps 22 characters before "-2". Trailing characters other than capitals and digits
    // are then dropped, so no "-" or "_" sits just before the tail.
    std::string name = base.substr(0, MaxCommodityLength - tail.size());
    while (!name.empty() && !(IsUpper(name.back()) || IsDigit(name.back())))
        name.pop_back();
    return name + tail;
}

} // namespace

bool IsValidJournalAccount(std::string_view name, std::string& errorText)
{
    // An empty name fails here, before the loop runs.
    bool valid = !name.empty() && name.size() <= 60;
    // True at the start and again after each ":", so every component must open with a capital. A
    // name ending in ":" or holding "::" fails: "Assets:" is refused, "A:B-1" passes.
    bool componentStart = true;
    for (char c : name) {
        if (!valid)
            break;
        if (componentStart)
            valid = IsUpper(c);
        else
            valid = c == ':' || IsUpper(c) || IsLower(c) || IsDigit(c) || c == '-';
        componentStart = c == ':';
    }
    if (valid && !componentStart)
        return true;
    errorText = "The account name must start with a capital letter and hold only letters, digits and \"-\" "
                "(\":\" separates parts, each starting with a capital letter).";
    return false;
}

std::string JournalText(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (KeepsInText(c)) {
            out += c;
        } else {
            // The cast to unsigned char lets bytes above 0x7F index Hex correctly; ";" (0x3B)
            // becomes "%3B".
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        }
    }
    return out;
}

std::string CCommodityNames::Next(std::string_view series, std::string_view serialNumber)
{
    std::string base;
    for (char c : series)
        if (IsUpper(c) || IsDigit(c))
            base += c;
    // A series with no capitals or digits, or one that starts with a digit, gets a leading "B":
    // series "5" gives "B5".
    if (base.empty() || !IsUpper(base.front()))
        base.insert(0, "B");
    base += '-';
    const size_t serialStart = base.size();
    bool gap = false;
    for (char c : serialNumber) {
        if (IsUpper(c) || IsDigit(c)) {
            // Each run of other characters between two kept ones becomes a single "_". Lower-case
            // letters count as such characters. A leading or trailing run adds nothing, so "L12
            // 34" gives "L12_34".
            if (gap && base.size() > serialStart)
                base += '_';
            base += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    if (base.size() == serialStart)
        base += "BOND";
    if (base.size() > MaxCommodityLength)
        base.resize(MaxCommodityLength);
    // Removes a "-" or "_" left at the end by the cut. The loop stops because the base always
    // begins with a capital.
    while (!(IsUpper(base.back()) || IsDigit(base.back())))
        base.pop_back();

    if (m_used.insert(base).second)
        return base;
    // Starts at 2 and resumes where the last collision of this base left off. The loop skips any
    // suffixed name already taken, even one some other bond's base produced unsuffixed.
    int& suffix = m_nextSuffix.try_emplace(base, 2).first->second;
    std::string name;
    do
        name = SuffixedName(base, suffix++);
    while (!m_used.insert(name).second);
    return name;
}

} // namespace tv
