/*
 * Converts bond lists to and from the archive byte layout that inventory files and the clipboard
 * share. WriteBondList writes a count, then a tag and a body for each bond. ReadBondList reads in
 * the same order, checks the count against the bytes left, and reprices each bond that
 * NeedsRepriceOnLoad flags, for the list's pricing date. IsInventoryLayout walks the same layout
 * without building bonds. BondListFromBytes reads into a scratch list first, so a failed read adds
 * nothing to the caller's list.
 */
#include "document/BondArchive.h"

#include "document/ArchiveFormat.h"
#include "document/ArchiveReader.h"
#include "document/ArchiveWriter.h"

#include <array>
#include <memory>

namespace tv {

void WriteBondBody(CArchiveWriter& archive, const CBond& bond)
{
    // The seven doubles and seven Int32 fields come to 56 + 28 = 84 fixed bytes, and ReadBondBody
    // must read them in exactly this order; moving one field on either side misreads every field
    // after it.
    archive.WriteDouble(bond.value);
    archive.WriteDouble(bond.rate);
    archive.WriteDouble(bond.deferredInterest);
    archive.WriteInt32(bond.denomination);
    archive.WriteInt32(bond.finalMaturityDate);
    archive.WriteDouble(bond.interest);
    archive.WriteInt32(bond.issueDate);
    archive.WriteDouble(bond.issuePrice);
    archive.WriteInt32(bond.nextAccrualDate);
    archive.WriteInt32(bond.retireDate);
    archive.WriteInt32(bond.status);
    archive.WriteInt32(bond.currentIncome);
    archive.WriteDouble(bond.yield);
    archive.WriteDouble(bond.ytdInterest);
    archive.WriteString(bond.note);
    archive.WriteString(bond.serialNumber);
    archive.WriteString(bond.series);
}

void ReadBondBody(CArchiveReader& archive, CBond& bond)
{
    bond.value = archive.ReadDouble();
    bond.rate = archive.ReadDouble();
    bond.deferredInterest = archive.ReadDouble();
    bond.denomination = archive.ReadInt32();
    bond.finalMaturityDate = archive.ReadInt32();
    bond.interest = archive.ReadDouble();
    bond.issueDate = archive.ReadInt32();
    bond.issuePrice = archive.ReadDouble();
    bond.nextAccrualDate = archive.ReadInt32();
    bond.retireDate = archive.ReadInt32();
    bond.status = archive.ReadInt32();
    bond.currentIncome = archive.ReadInt32();
    bond.yield = archive.ReadDouble();
    bond.ytdInterest = archive.ReadDouble();
    bond.note = archive.ReadString();
    bond.serialNumber = archive.ReadString();
    bond.series = archive.ReadString();
}

void WriteBondList(CArchiveWriter& archive, const CBondList& list)
{
    archive.WriteCount(static_cast<uint32_t>(list.GetCount()));
    for (const auto& bond : list) {
        archive.WriteBondTag();
        WriteBondBody(archive, *bond);
    }
}

bool NeedsRepriceOnLoad(const CBond& bond)
{
    // These lower-case codes are the same ones KnownCode in StoredBond.cpp upper-cases, so a bond
    // carrying one is accepted there and repriced here.
    static constexpr std::array<std::string_view, 6> olderCodes{"m", "mm", "v", "r", "rr", "tn"};
    if (bond.ytdInterest < 0.0)
        return true;
    // A bond whose status is anything other than Active and whose interest equals its value is
    // priced again.
    if (bond.status != static_cast<int32_t>(BondStatus::Active) && bond.interest == bond.value)
        return true;
    for (std::string_view code : olderCodes)
        if (bond.series == code)
            return true;
    return false;
}

void ReadBondList(CArchiveReader& archive, CBondList& list)
{
    const uint64_t count = archive.ReadCount();
    // Every bond takes some bytes, so a count the data cannot hold is refused before any is read.
    if (count > archive.Remaining() / MinimumBondObjectSize)
        throw CArchiveFormatError();
    for (uint64_t i = 0; i < count; ++i) {
        archive.ReadBondTag();
        auto bond = std::make_unique<CBond>();
        ReadBondBody(archive, *bond);
        // Reprice gets the bond as both target and source, and its error text is thrown away, so a
        // bond whose reprice fails is still appended as it was read.
        if (NeedsRepriceOnLoad(*bond)) {
            std::string ignored;
            bond->Reprice(*bond, list.pricingDate, ignored);
        }
        list.AddTail(std::move(bond));
    }
}

bool IsInventoryLayout(std::string_view bytes)
{
    try {
        CArchiveReader archive(bytes);
        // The Int32 that comes before the count is the inventory's pricing date; only its presence
        // is checked.
        archive.ReadInt32();
        const uint64_t count = archive.ReadCount();
        if (count > archive.Remaining() / MinimumBondObjectSize)
            return false;
        for (uint64_t i = 0; i < count; ++i) {
            archive.ReadBondTag();
            // The fixed part of each body is skipped in one step, since only the layout is being
            // checked and no field values are needed.
            archive.Skip(BondFixedSize);
            for (int string = 0; string < 3; ++string) // the note, the serial number and the series
                archive.SkipString();
        }
        // Bytes left over after the last bond mean the file is not exactly this layout, so they
        // count as a mismatch.
        return archive.Remaining() == 0;
    } catch (const CArchiveFormatError&) {
        return false;
    }
}

std::string BondListToBytes(const CBondList& list)
{
    CArchiveWriter archive;
    // This is only a capacity hint of about 110 bytes per bond plus 16; for example, 1000 bonds
    // reserve 110016 bytes, and the writer still grows past that if needed.
    archive.Reserve(static_cast<size_t>(list.GetCount()) * 110 + 16);
    WriteBondList(archive, list);
    return archive.TakeBytes();
}

bool BondListFromBytes(std::string_view bytes, CBondList& list, std::string& errorText)
{
    CBondList read;
    // The scratch list takes the caller's pricing date so that repricing during the read uses that
    // date.
    read.pricingDate = list.pricingDate;
    try {
        CArchiveReader archive(bytes);
        ReadBondList(archive, read);
    } catch (const CArchiveFormatError& error) {
        // Only CArchiveFormatError is caught here; any other exception leaves this function with
        // the caller's list unchanged, because bonds are copied across only afterwards.
        errorText = error.what();
        return false;
    }
    // Each bond is copied into the caller's list only after the whole section has been read
    // without a format error.
    for (const auto& bond : read)
        list.AddTail(std::make_unique<CBond>(*bond));
    return true;
}

} // namespace tv
