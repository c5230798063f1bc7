// The comma-separated import: one bond per record of the program's CSV layout.
#include "engine/RedemptionTable.h"
#include "engine/Series.h"
#include "interchange/CsvLayout.h"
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

std::string Column(COXCsvFile& csv, int index)
{
    std::string text;
    csv.GetColumn(index, text);
    return text;
}

int32_t ReadDenomination(std::string text)
{
    std::erase(text, '$');
    std::erase(text, ',');
    return ReadImportInteger(text);
}

std::string OnLine(const char* text, long long line)
{
    return text + std::to_string(line);
}

// Reads the record at hand and adds its bond; false once the user chose to stop.
bool ImportRecord(COXCsvFile& csv, long long line, IImportTarget& target, CImportQuestions& questions)
{
    if (csv.singleField)
        return true;
    const std::string series = UpperCase(Column(csv, CsvSeries));
    if (series == "SERIES")
        return true;
    if (!SeriesChecks::Series(series))
        return questions.Continue(OnLine("Invalid series on line ", line));

    std::string errorText;
    const int32_t denomination = ReadDenomination(Column(csv, CsvDenomination));
    if (!SeriesChecks::Denomination(series, denomination, errorText))
        return questions.Continue(errorText, line);

    const std::string serialNumber = UpperCase(Column(csv, CsvSerialNumber));
    const int32_t issueDate = ParseImportMonth(Column(csv, CsvIssueDate));
    if (issueDate == -1)
        return questions.Continue(OnLine("Invalid issue date format on line ", line));
    if (!SeriesChecks::IssueMonth(series, denomination, issueDate, errorText))
        return questions.Continue(errorText, line);

    const double deferredInterest = IsCurrentIncomeCode(series) ? ReadLeadingDecimal(Column(csv, CsvInterest)) : 0.0;

    BondStatus status = BondStatus::Active;
    int32_t retireDate = -1;
    const std::string note = Column(csv, CsvNote);
    if (note == "CI" || note == "(CI)") {
        status = BondStatus::Cashed;
        retireDate = ParseImportMonth(Column(csv, CsvRetireDate));
        if (retireDate == -1)
            return questions.Continue(OnLine("Invalid cash date format on line ", line));
    } else if (note == "EX" || note == "(EX)") {
        status = BondStatus::Exchanged;
        retireDate = ParseImportMonth(Column(csv, CsvRetireDate));
        if (retireDate == -1)
            return questions.Continue(OnLine("Invalid exchange date format on line ", line));
    }

    if (target.HoldsSerial(series, serialNumber) && !questions.duplicates.AddAnyway(series, serialNumber))
        return true;
    target.AddBond(serialNumber, series, denomination, issueDate, deferredInterest, status, retireDate, errorText);
    if (!errorText.empty())
        return questions.Continue(errorText, line);
    return true;
}

} // namespace

ImportOutcome ImportCsv(std::istream& in, IImportTarget& target)
{
    COXCsvFile csv(in);
    csv.SetColumns(CsvColumnNames());
    CImportQuestions questions;
    long long line = 0;
    while (csv.ReadLine()) {
        ++line;
        if (!ImportRecord(csv, line, target, questions))
            break;
    }
    if (csv.lastError != COXCsvFile::NoError) {
        Prompt().MessageBox(ImportFailedCaption,
                            std::string(csv.GetLastErrorMessage()) + " or invalid file format.  Line " +
                                std::to_string(line + 1) + ".",
                            MsgStyle::IconInformation);
        return ImportOutcome::FormatError;
    }
    return questions.Finish();
}

} // namespace tv
