#pragma once

#include "engine/Bond.h"
#include "engine/BondList.h"

#include <string>
#include <string_view>

namespace tv {

class CArchiveReader;
class CArchiveWriter;

// The stored body of one bond: 84 fixed bytes in field order, then the note, the serial number
// and the series as archive strings.
void WriteBondBody(CArchiveWriter& archive, const CBond& bond);
void ReadBondBody(CArchiveReader& archive, CBond& bond);

// The bond-list section of an inventory file, which is also the clipboard block: the count,
// then each bond as a tagged object in list order.
void WriteBondList(CArchiveWriter& archive, const CBondList& list);
// Reads the count and that many bonds, repricing each for list.pricingDate when it needs it,
// and appends them. Throws CArchiveFormatError on bytes it cannot take (the bonds read before
// stay in the list) and CTallyvestException when a table cannot be read.
void ReadBondList(CArchiveReader& archive, CBondList& list);

// Whether these bytes are an inventory file laid out exactly: a pricing date, a count, that many
// bond objects and nothing after them. Reads no table and prices nothing.
bool IsInventoryLayout(std::string_view bytes);

// Whether a bond just read must be priced again: a negative year-to-date interest, a retired
// bond whose interest equals its value, or a lower-case series code of an older version.
bool NeedsRepriceOnLoad(const CBond& bond);

// The bond-list section on its own, as the clipboard carries it.
std::string BondListToBytes(const CBondList& list);
// Appends the bonds of a bond-list section to `list`. False with "Unexpected file format." in
// `errorText` when the bytes cannot be read; the list then holds no bond of these bytes.
bool BondListFromBytes(std::string_view bytes, CBondList& list, std::string& errorText);

} // namespace tv
