// The Quotewell page import: the page's four hidden lists, one bond per entry.
#include "engine/Series.h"
#include "interchange/Import.h"
#include "interchange/ImportFields.h"
#include "interchange/ImportQuestions.h"
#include "interchange/ImportTarget.h"
#include "interchange/QuotewellPage.h"
#include "interchange/SeriesChecks.h"

namespace tv {

ImportOutcome ImportQuotewellPage(std::string_view page, IImportTarget& target)
{
    QuotewellLists lists = FindQuotewellLists(page);
    const size_t count = lists.serialNumbers.Count();
    CImportQuestions questions;
    for (size_t i = 0; i < count; ++i) {
        // Every list moves on by one entry per bond; a shorter list gives empty entries.
        const long long number = static_cast<long long>(i) + 1;
        const std::string serialNumber = UpperCase(lists.serialNumbers.Next());
        const int32_t issueDate = ReadImportInteger(lists.issueDates.Next());
        const std::string series = UpperCase(lists.series.Next());
        const int32_t denomination = ReadImportInteger(lists.denominations.Next());

        // A code outside the six would pass the record's own checks and give an unpriceable bond.
        if (!SeriesChecks::Series(series)) {
            if (!questions.Continue("Invalid series on line " + std::to_string(number)))
                break;
            continue;
        }
        std::string errorText;
        if (!SeriesChecks::IssueMonth(series, denomination, issueDate, errorText)) {
            if (!questions.Continue(errorText, number))
                break;
            continue;
        }
        if (target.HoldsSerial(series, serialNumber) && !questions.duplicates.AddAnyway(series, serialNumber))
            continue;
        target.AddBond(serialNumber, series, denomination, issueDate, 0.0, BondStatus::Active, -1, errorText);
        if (!errorText.empty() && !questions.Continue(errorText, number))
            break;
    }
    return questions.Finish();
}

} // namespace tv
