/*
 * A bond's status; its integer values are compared as plain ints.
 */
#pragma once

namespace tv {

enum class BondStatus : int { Active = 0, Cashed = 1, Exchanged = 2 };

} // namespace tv
