/*
 * Shared support for the tvx commands. CommonOptions registers --tables and --today, and Apply
 * installs the table folder and a fixed clock from them. CCliPrompt stands in for dialog boxes by
 * printing to stderr and remembering the last error kind, which ExitCodeFor can turn into an exit
 * code. The remaining functions read month arguments and write JSON strings, numbers, cent-rounded
 * amounts and whole bond records.
 */
#include "cli/CliSupport.h"

#include "document/AnsiText.h"
#include "engine/Amount.h"
#include "engine/BondColumns.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#ifndef TVX_WITHOUT_TABLES
#include "tables/TablesFolder.h"
#endif

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <iterator>

namespace tv::cli {

void CommonOptions::AddTo(CLI::App& command)
{
    command.add_option("--tables", tables, "Folder holding the redemption-value tables (default: the program's)");
    command.add_option("--today", today, "The current month MM/YYYY (default: the computer's clock)");
}

// Apply should run after parsing, because both branches read the option strings that CLI11 fills
// in.
void CommonOptions::Apply()
{
    // The folder given (for a folder the program manages, its set in use), or the set the desktop
    // program would use.
#ifndef TVX_WITHOUT_TABLES
    CCRVManager::SetDirectory(tables.empty() ? tables::ChooseTablesFolder() : tables::ReadFolder(tables));
#else
    // Without tables support, the engine's directory changes only when --tables is given.
    if (!tables.empty())
        CCRVManager::SetDirectory(tables);
#endif
    if (!today.empty()) {
        int month = RequireMonthArgument(today, "--today");
        // m_clock owns the clock whose raw pointer goes to SetClock, so the clock stays valid for
        // as long as these options live.
        m_clock = std::make_unique<CFixedClock>(YearMonth{YearOfMonth(month), MonthOfYear(month)});
        SetClock(m_clock.get());
    }
}

int ExitCodeFor(ErrorKind kind)
{
    // Only the two table errors map to ExitTables; every other kind falls through to ExitFailure.
    switch (kind) {
    case ErrorKind::TableUnreadable:
    case ErrorKind::TableIncomplete:
        return ExitTables;
    }
    return ExitFailure;
}

Answer CCliPrompt::ErrorBox(ErrorKind kind, const std::string& text)
{
    // The kind is recorded before the base handling runs, so a command can read failure afterwards
    // to choose its exit code.
    failure = kind;
    return IPrompt::ErrorBox(kind, text);
}

Answer CCliPrompt::MessageBox(const std::string& caption, const std::string& text, unsigned style)
{
    std::cerr << caption << ": " << text << '\n';
    // Yes/No and Yes/No/Cancel questions get the answer fixed at construction; any other style
    // gets Ok.
    unsigned buttons = style & MsgStyle::ButtonMask;
    if (buttons == MsgStyle::YesNo || buttons == MsgStyle::YesNoCancel)
        return m_questionAnswer;
    return Answer::Ok;
}

int ParseMonthArgument(const std::string& text)
{
    return TextToMonth(text);
}

int RequireMonthArgument(const std::string& text, const char* option)
{
    int month = TextToMonth(text);
    // TextToMonth returns a negative value for unreadable text, which becomes a usage error naming
    // the option.
    if (month < 0)
        throw UsageError{std::string(option) + ": expected a month MM/YYYY, got '" + text + "'"};
    return month;
}

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    // The text is converted to UTF-8 first and read as unsigned bytes, so multibyte sequences
    // (0x80 and above) pass through unchanged.
    for (unsigned char c : StoredTextToUtf8(text)) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

void WriteBondJsonFields(std::ostream& out, const CBond& bond)
{
    // The members in the order the output has always had them.
    using enum BondColumnId;
    static constexpr BondColumnId members[] = {
        Series, Denomination, SerialNumber,     IssueDate,         Price, Value,  Interest,  YtdInterest,
        Rate,   Yield,        NextInterestDate, FinalMaturityDate, Note,  Status, RetireDate};
    // The list must hold exactly as many entries as BondColumnId::Count, so adding a column fails
    // to compile until it is placed here.
    static_assert(std::size(members) == static_cast<size_t>(BondColumnId::Count));
    const char* separator = "";
    for (BondColumnId id : members) {
        const BondColumn& column = GetBondColumn(id);
        out << separator << '"' << column.jsonKey << "\": ";
        // Each column fills one of three member pointers (text, amount or number), and that choice
        // decides how the value is written.
        if (column.json.text)
            out << JsonString(bond.*column.json.text);
        else if (column.json.amount)
            out << JsonAmount(bond.*column.json.amount);
        else
            out << bond.*column.json.number;
        // The separator is empty before the first member and ", " after it, so the output has no
        // leading or trailing comma.
        separator = ", ";
    }
}

std::string JsonNumber(double value)
{
    // JSON has no NaN or infinity, so a non-finite value becomes null.
    if (!std::isfinite(value))
        return "null";
    char buffer[64];
    // std::to_chars with no format writes the shortest text that reads back as the same double.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string JsonAmount(double value)
{
    const double rounded = RoundToCents(value);
    // A value such as -0.001 rounds to -0.0; it compares equal to 0 and is replaced by +0.0.
    return JsonNumber(rounded == 0 ? 0.0 : rounded); // no "-0" for an amount shown as 0.00
}

} // namespace tv::cli
