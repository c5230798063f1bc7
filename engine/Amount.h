#pragma once

#include <string>

namespace tv {

// Every displayed or totalled amount goes through these.
double RoundToCents(double amount);
// Two decimals, optional thousands separators, "0.00" for zero. A negative amount that rounds to
// zero reads "0.00"; any other negative amount keeps its "-".
std::string FormatAmount(double amount, bool separators);
// Whole dollars such as denominations: 10000 gives "10,000" with separators.
std::string FormatWholeDollars(long long dollars, bool separators);

} // namespace tv
