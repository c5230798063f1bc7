#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace tv {

// The issue-month rule of the bond record on its own (the months a series and denomination were
// sold in), with the record's message, for bonds that were read rather than set. Answers are
// kept, because an inventory repeats the same series, denomination and month many times.
class CIssueMonthCheck {
public:
    // True when the month is allowed; otherwise false with the record's message in `errorText`.
    bool Check(const std::string& series, int32_t denomination, int32_t issueMonth, std::string& errorText);

private:
    std::map<std::tuple<std::string, int32_t, int32_t>, std::string> m_refusals; // empty text: allowed
};

} // namespace tv
