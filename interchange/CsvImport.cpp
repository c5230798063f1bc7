// The comma-separated import: one bond per record of the program's CSV layout.
#include "engine/AsciiText.h"
#include "engine/RedemptionTable.h"
#include "engine/Series.h"
#include "interchange/CsvLayout.h"
#include "interchange/CsvRecord.h"
#include "interchange/Import.h"
#include "interchange/ImportFields.h"
#include "interchange/ImportMonth.h"
#include "interchange/ImportQuestions.h"
#include "interchange/ImportTarget.h"
#include "interchange/OXCsvFile.h"
#include "interchange/SeriesChecks.h"
#include "platform/Prompt.h"

namespace tv {

namespace {

std::string Column(const std::vector<std::string>& fields, BondColumnId id)
{
    // A column the layout lacks gives -1, and a position past the record's end reads as empty.
    // Short records are therefore checked field by field rather than rejected outright.
    const int index = CsvPosition(id);
    return index >= 0 && index < static_cast<int>(fields.size()) ? fields[static_cast<size_t>(index)] : std::string();
}

// An amount as a spreadsheet shows it: "$" and thousands separators are dropped before the number
// is read ("$1,000" is 1000, "1,125.50" is 1125.50).
std::string WithoutMoneySigns(std::string text)
{
    std::erase(text, '$');
    std::erase(text, ',');
    return text;
}

int32_t ReadDenomination(const std::string& text)
{
    return ReadImportInteger(WithoutMoneySigns(text));
}

std::string OnLine(const char* text, long long line)
{
    // Two message forms: OnLine appends the number to a phrase ending in "on line ", while AtLine
    // puts "  Line n" after a reason from the checks.
    return text + std::to_string(line);
}

std::string AtLine(const std::string& reason, long long line)
{
    return reason + "  Line " + std::to_string(line);
}

// Checks the record and adds its bond. Returns the question to ask when the bond was left out for
// a fault; empty when it was added, or when the user chose to leave out a bond whose serial number
// the inventory holds already (`declined` set).
std::string AddRecord(const std::vector<std::string>& csv, long long line, IImportTarget& target,
                      CImportQuestions& questions, bool& declined)
{
    // Checks run in a fixed order (series, denomination, issue month, then note and retire month),
    // and the first failure is the one reported. The later checks use the upper-cased series.
    const std::string series = ToUpperAscii(Column(csv, BondColumnId::Series));
    if (!SeriesChecks::Series(series))
        return OnLine("Invalid series on line ", line);

    std::string errorText;
    const int32_t denomination = ReadDenomination(Column(csv, BondColumnId::Denomination));
    if (!SeriesChecks::Denomination(series, denomination, errorText))
        return AtLine(errorText, line);

    // A serial typed in lower case is compared and stored upper-cased.
    const std::string serialNumber = ToUpperAscii(Column(csv, BondColumnId::SerialNumber));
    const int32_t issueDate = ParseImportMonth(Column(csv, BondColumnId::IssueDate));
    if (issueDate == -1)
        return OnLine("Invalid issue date format on line ", line);
    if (!SeriesChecks::IssueMonth(series, denomination, issueDate, errorText))
        return AtLine(errorText, line);

    // Deferred interest is read only for a series IsCurrentIncomeCode accepts; any other series
    // gets 0, whatever the Interest column holds.
    const double deferredInterest =
        IsCurrentIncomeCode(series) ? ReadLeadingDecimal(WithoutMoneySigns(Column(csv, BondColumnId::Interest))) : 0.0;

    BondStatus status = BondStatus::Active;
    int32_t retireDate = -1;
    const std::string note = Column(csv, BondColumnId::Note);
    // The note must match exactly, with or without parentheses. Any other note, lower case
    // included, leaves the bond active with no retire month.
    if (note == "CI" || note == "(CI)") {
        status = BondStatus::Cashed;
        retireDate = ParseImportMonth(Column(csv, BondColumnId::RetireDate));
        if (retireDate == -1)
            return OnLine("Invalid cash date format on line ", line);
    } else if (note == "EX" || note == "(EX)") {
        status = BondStatus::Exchanged;
        retireDate = ParseImportMonth(Column(csv, BondColumnId::RetireDate));
        if (retireDate == -1)
            return OnLine("Invalid exchange date format on line ", line);
    }

    // The duplicate question comes only after every field check has passed, so the user is asked
    // about duplicates only for records that would otherwise be added.
    if (target.HoldsSerial(series, serialNumber) && !questions.duplicates.AddAnyway(series, serialNumber)) {
        declined = true;
        return {};
    }
    // The target can still refuse the bond. Its error text then becomes the question, with the
    // line appended.
    target.AddBond(serialNumber, series, denomination, issueDate, deferredInterest, status, retireDate, errorText);
    return errorText.empty() ? std::string() : AtLine(errorText, line);
}

} // namespace

CsvRecordResult ImportCsvRecord(const std::vector<std::string>& fields, bool singleField, long long line,
                                IImportTarget& target, CImportQuestions& questions)
{
    // The header is recognized by its Series field reading SERIES in any case, so a header record
    // is skipped wherever it appears.
    if (singleField || ToUpperAscii(Column(fields, BondColumnId::Series)) == "SERIES")
        return CsvRecordResult::Skipped;
    bool declined = false;
    const std::string question = AddRecord(fields, line, target, questions, declined);
    if (declined)
        return CsvRecordResult::Declined;
    if (question.empty())
        return CsvRecordResult::Added;
    // A fault asks whether to go on: yes gives Refused and reading continues; no gives Stopped,
    // which ImportCsv's handler turns into false.
    return questions.Continue(question) ? CsvRecordResult::Refused : CsvRecordResult::Stopped;
}

void ShowCsvFormatError(const char* readerMessage, long long failedLine)
{
    Prompt().MessageBox(ImportFailedCaption,
                        std::string(readerMessage) + " or invalid file format.  Line " + std::to_string(failedLine) +
                            ".",
                        MsgStyle::IconInformation);
}

CsvReadEnd ReadCsvRecords(std::istream& in, const CsvRecordHandler& handle)
{
    COXCsvFile csv(in);
    csv.SetColumns(CsvColumnNames());
    long long line = 0;
    // Sized once to the layout's column count and reused for every record.
    std::vector<std::string> fields(static_cast<size_t>(CsvColumnCount()));
    while (csv.ReadLine()) {
        // Counts the records the reader returned, which are numbered from 1.
        ++line;
        for (int column = 0; column < CsvColumnCount(); ++column)
            csv.GetColumn(column, fields[column]);
        if (!handle(fields, csv.singleField, line))
            return {};
    }
    // A reader error is reported at line + 1, the record after the last one read. A stop by the
    // handler returns a plain end with no error.
    if (csv.lastError != COXCsvFile::NoError)
        return {true, csv.GetLastErrorMessage(), line + 1};
    return {};
}

ImportOutcome ImportCsv(std::istream& in, IImportTarget& target)
{
    CImportQuestions questions;
    const CsvReadEnd end =
        ReadCsvRecords(in, [&](const std::vector<std::string>& fields, bool singleField, long long line) {
            return ImportCsvRecord(fields, singleField, line, target, questions) != CsvRecordResult::Stopped;
        });
    if (end.formatError) {
        ShowCsvFormatError(end.readerMessage, end.failedLine);
        return ImportOutcome::FormatError;
    }
    return questions.Finish();
}

} // namespace tv
