/*
 * Maps a bond's note code to its long description, and adds the tax-exemption text whenever the
 * note holds an asterisk.
 */
#include "ui/inventory/NoteDescription.h"

#include "engine/Month.h"

#include <string_view>

namespace tv::ui {

namespace {

constexpr const char* Cashed = "CI - bond was Cashed In";
constexpr const char* Exchanged = "EX - bond was EXchanged for an RR bond";
constexpr const char* MaturedExchangeable = "ME - bond is Matured and Exchangeable for an RR bond";
constexpr const char* MaturedNotExchangeable = "MN - bond is Matured and Not exchangeable for an RR bond";
constexpr const char* TooNewBefore2003 = "NE - bond is Not yet Eligible for payment (it was issued before February "
                                         "2003 and is less than 6 months old)";
constexpr const char* NotIssued = "NI - bond has Not yet been Issued";
constexpr const char* Penalty = "P5 - bond is a Series V or MM, was issued in or after May 1997 and includes a "
                                "3-month-interest Penalty until the bond is 5 years old";
constexpr const char* TaxExempt = "* - bond is a Series V or MM, was issued in or after January 1990 and may be tax "
                                  "exempt if used for post-secondary education";
constexpr const char* CashedLater = "(CI) - bond was Cashed In but is being priced on a date prior to cashed date";
constexpr const char* ExchangedLater =
    "(EX) - bond was EXchanged for an RR bond but is being priced on a date prior to exchanged date";
constexpr const char* TooNewFrom2003 = "NE - bond is Not yet Eligible for payment (it was issued in or after "
                                       "February 2003 and is less than 12 months old)";
constexpr const char* Matured = "MA - bond is MAtured and not earning interest";

// The bare and parenthesised CI and EX codes must match the whole note. Every other code is
// matched on the note's first two characters, so "ME*" still finds the ME text. Notes shorter than
// two characters, such as "*", give no code text.
std::string CodeText(const std::string& note, int32_t issueDate)
{
    if (note == "CI")
        return Cashed;
    if (note == "(CI)")
        return CashedLater;
    if (note == "EX")
        return Exchanged;
    if (note == "(EX)")
        return ExchangedLater;
    if (note.size() < 2)
        return {};
    const std::string_view code = std::string_view(note).substr(0, 2);
    if (code == "ME")
        return MaturedExchangeable;
    if (code == "MN")
        return MaturedNotExchangeable;
    // The issue date is compared with the engine's February 2003 month: from then on the 12-month
    // text is used, before it the 6-month text.
    if (code == "NE")
        return issueDate >= Months::Feb2003 ? TooNewFrom2003 : TooNewBefore2003;
    if (code == "NI")
        return NotIssued;
    if (code == "P5")
        return Penalty;
    if (code == "MA")
        return Matured;
    return {};
}

} // namespace

std::string NoteDescription(const std::string& note, int32_t issueDate)
{
    std::string text = CodeText(note, issueDate);
    if (note.find('*') != std::string::npos)
        text += text.empty() ? std::string(TaxExempt) : std::string("\n\n") + TaxExempt;
    return text;
}

} // namespace tv::ui
