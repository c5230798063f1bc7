#pragma once

#include <cstdint>

namespace tv {

// The object tags of a stored archive. Each class description and each object written takes the
// next index from 1, so the bond class is index 1 and the only reference ever written is to it.
namespace ArchiveTag {
constexpr uint16_t NewClass = 0xFFFF;
constexpr uint16_t ClassFlag = 0x8000;
constexpr uint16_t BondClassReference = ClassFlag | 1;
} // namespace ArchiveTag

constexpr const char* BondClassName = "CBond";
constexpr uint16_t BondSchema = 4;

// The fixed part of a stored bond, before its three strings.
constexpr size_t BondFixedSize = 84;
// The fewest bytes a stored bond takes: a class reference, the fixed part and three empty strings.
constexpr size_t MinimumBondObjectSize = 2 + BondFixedSize + 3;

} // namespace tv
