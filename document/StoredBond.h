#pragma once

#include "engine/Bond.h"

#include <string>

namespace tv {

// The largest amount a stored figure may hold, in either sign: far beyond any bond's value, and
// small enough that the totals of any inventory stay exact to the cent.
constexpr double MaxStoredAmount = 1e9;

// Whether a bond read from a file keeps to the series rules: a known series, a status of held,
// cashed or exchanged, finite figures of sensible size, months the program can write, a
// denomination of its series, deferred interest within the face value, an issue month the series
// was sold in and at most five years ahead, and a cash or exchange month the series rules allow.
// A lower-case code of an older version is checked as its upper-case code. False with the first
// broken rule's message in `errorText`.
bool CheckStoredBond(const CBond& bond, std::string& errorText);

} // namespace tv
