#include "interchange/PastedBonds.h"

#include "interchange/CsvLayout.h"
#include "interchange/CsvRecord.h"
#include "interchange/ImportQuestions.h"
#include "platform/Prompt.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace tv {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A spreadsheet cell as copied: blanks around it dropped; a cell in quotes (one holding a quote
// or a tab) loses them, and a doubled quote inside stands for one.
std::string Cell(std::string_view text)
{
    text = Trimmed(text);
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return std::string(text);
    std::string cell;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        cell += text[i];
        if (text[i] == '"' && text[i + 1] == '"')
            ++i;
    }
    return cell;
}

// A line of nothing but blanks and separators, as a spreadsheet copies an empty row.
bool AllEmpty(const std::vector<std::string>& fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const std::string& field) { return Trimmed(field).empty(); });
}

// Counts one record's result; false once the paste stops.
bool Count(CsvRecordResult result, long long line, PastedBondsResult& counts)
{
    switch (result) {
    case CsvRecordResult::Added:
        ++counts.added;
        break;
    case CsvRecordResult::Skipped:
        break;
    case CsvRecordResult::Declined:
    case CsvRecordResult::Refused:
        ++counts.refused;
        break;
    case CsvRecordResult::Stopped:
        ++counts.refused;
        counts.stopped = true;
        counts.stoppedAt = line;
        return false;
    }
    return true;
}

void ImportTabbedLines(std::string_view text, IImportTarget& target, CImportQuestions& questions,
                       PastedBondsResult& counts)
{
    long long line = 0;
    std::vector<std::string> fields;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view record = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++line;
        fields.clear();
        for (size_t start = 0;;) {
            const size_t tab = record.find('\t', start);
            fields.push_back(Cell(record.substr(start, tab == std::string_view::npos ? tab : tab - start)));
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        // Cells a spreadsheet copies beyond the layout's columns are left aside.
        if (fields.size() > static_cast<size_t>(CsvColumnCount()))
            fields.resize(static_cast<size_t>(CsvColumnCount()));
        if (!Count(ImportCsvRecord(fields, AllEmpty(fields), line, target, questions), line, counts))
            return;
    }
}

// Returns the reader's message when the text broke off in a record it could not read.
const char* ImportCommaLines(std::string_view text, IImportTarget& target, CImportQuestions& questions,
                             PastedBondsResult& counts)
{
    std::istringstream in{std::string(text)};
    const CsvReadEnd end = ReadCsvRecords(in, [&](const std::vector<std::string>& fields, bool, long long line) {
        // A line without a comma is still a bond to check, unless it is empty.
        return Count(ImportCsvRecord(fields, AllEmpty(fields), line, target, questions), line, counts);
    });
    if (!end.formatError)
        return nullptr;
    ++counts.refused;
    counts.stopped = true;
    counts.stoppedAt = end.failedLine;
    return end.readerMessage;
}

// The lines after line `line` (numbered from 1) that hold anything but blanks and separators.
long long LinesAfter(std::string_view text, long long line)
{
    long long held = 0;
    for (long long number = 1; !text.empty(); ++number) {
        const size_t end = text.find('\n');
        const std::string_view current = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (number > line && current.find_first_not_of(" \t\r,") != std::string_view::npos)
            ++held;
    }
    return held;
}

} // namespace

PastedBondsResult ImportPastedBonds(std::string_view text, IImportTarget& target)
{
    CImportQuestions questions(ImportSource::Paste);
    PastedBondsResult counts;
    // Text copied from a file saved as UTF-8 may start with its byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const char* readerMessage = nullptr;
    if (text.find('\t') != std::string_view::npos)
        ImportTabbedLines(text, target, questions, counts);
    else
        readerMessage = ImportCommaLines(text, target, questions, counts);
    if (counts.stopped) {
        // A record that runs over several lines (a quoted line break) makes these counts approximate.
        counts.notRead = LinesAfter(text, counts.stoppedAt);
        Prompt().MessageBox(
            "Paste Stopped",
            (readerMessage ? std::string(readerMessage) + " or invalid file format.  " : std::string()) +
                "Paste stopped at line " + std::to_string(counts.stoppedAt) + "; the lines after it were not read.",
            MsgStyle::IconInformation);
    }
    return counts;
}

} // namespace tv
