// The Quotewell page import: the page's four hidden lists, one bond per entry.
#include "engine/AsciiText.h"
#include "engine/Series.h"
#include "interchange/Import.h"
#include "interchange/ImportFields.h"
#include "interchange/ImportQuestions.h"
#include "interchange/ImportTarget.h"
#include "interchange/QuotewellPage.h"
#include "interchange/SeriesChecks.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace tv {

ImportOutcome ImportQuotewellPage(std::string_view page, IImportTarget& target)
{
    QuotewellLists lists = FindQuotewellLists(page);
    const size_t count = lists.serialNumbers.Count();
    CImportQuestions questions;
    for (size_t i = 0; i < count; ++i) {
        // Every list moves on by one entry per bond; a shorter list gives empty entries.
        const long long number = static_cast<long long>(i) + 1;
        const std::optional<std::string> entries[] = {lists.serialNumbers.Next(), lists.issueDates.Next(),
                                                      lists.series.Next(), lists.denominations.Next()};
        // A NUL byte, a surrogate or another code point that is no character never reaches a bond.
        if (std::any_of(std::begin(entries), std::end(entries), [](const auto& entry) { return !entry; })) {
            if (!questions.Continue("Invalid character on line " + std::to_string(number)))
                break;
            continue;
        }
        const std::string serialNumber = ToUpperAscii(*entries[0]);
        const int32_t issueDate = ReadImportInteger(*entries[1]);
        const std::string series = ToUpperAscii(*entries[2]);
        const int32_t denomination = ReadImportInteger(*entries[3]);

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
