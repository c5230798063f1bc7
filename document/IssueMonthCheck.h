#pragma once

#include <cstdint>
#include <string>

namespace tv {

// The issue-month rule of the bond record on its own, for bonds that were read rather than set.
class CIssueMonthCheck {
public:
    // True when the month is allowed; otherwise false with the record's message in `errorText`.
    bool Check(const std::string& series, int32_t denomination, int32_t issueMonth, std::string& errorText);
};

} // namespace tv
