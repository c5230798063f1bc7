#pragma once

#include <cstdint>
#include <string>

namespace tv {

// The checks an import runs on a bond before adding it, each the same rule (and message) that
// the bond record applies when it is set, so that a bad bond is reported by its first fault in
// the order the file is read.
namespace SeriesChecks {

// The code is one of "M", "MM", "R", "RR", "V", "TN".
bool Series(const std::string& series);
// The denomination is one the series was sold in; otherwise the record's message.
bool Denomination(const std::string& series, int32_t denomination, std::string& errorText);
// The issue month lies in the months the series and denomination were sold; otherwise the
// record's message.
bool IssueMonth(const std::string& series, int32_t denomination, int32_t issueMonth, std::string& errorText);

} // namespace SeriesChecks

} // namespace tv
