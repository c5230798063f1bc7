/*
 * Reads little-endian values from a byte view through Take, which checks each count against the
 * bytes left before moving the offset, and throws CArchiveFormatError otherwise. Counts and string
 * lengths announce wider forms with all-ones escape values; 16-bit strings are narrowed to the
 * code page. The bond class must appear in full on the first bond tag and only as a reference
 * afterwards.
 */
#include "document/ArchiveReader.h"

#include "document/AnsiText.h"
#include "document/ArchiveFormat.h"

#include <bit>

namespace tv {

std::string_view CArchiveReader::Take(uint64_t count)
{
    // Compared as uint64 before narrowing, so a huge length from the file is never truncated by
    // the size_t cast.
    if (count > Remaining())
        throw CArchiveFormatError();
    std::string_view bytes = m_bytes.substr(m_offset, static_cast<size_t>(count));
    m_offset += static_cast<size_t>(count);
    return bytes;
}

uint8_t CArchiveReader::ReadByte()
{
    return static_cast<uint8_t>(Take(1)[0]);
}

uint16_t CArchiveReader::ReadUInt16()
{
    std::string_view b = Take(2);
    return static_cast<uint16_t>(static_cast<uint8_t>(b[0]) | (static_cast<uint8_t>(b[1]) << 8));
}

uint32_t CArchiveReader::ReadUInt32()
{
    std::string_view b = Take(4);
    uint32_t value = 0;
    // Combined from the last byte down, so b[0] lands in the low byte: 01 00 00 00 reads as 1.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(b[static_cast<size_t>(i)]);
    return value;
}

uint64_t CArchiveReader::ReadUInt64()
{
    std::string_view b = Take(8);
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(b[static_cast<size_t>(i)]);
    return value;
}

double CArchiveReader::ReadDouble()
{
    return std::bit_cast<double>(ReadUInt64());
}

uint64_t CArchiveReader::ReadCount()
{
    uint16_t shortCount = ReadUInt16();
    // 0xFFFF is the escape for a 32-bit count, so a 16-bit count holds at most 0xFFFE.
    if (shortCount != 0xFFFF)
        return shortCount;
    return ReadUInt32();
}

// The length comes as a byte, a uint16, a uint32 or a uint64, each larger form announced by the
// all-ones value of the smaller one. The uint16 0xFFFE in place of a length announces 16-bit
// characters; the length then follows again, counted in characters.
uint64_t CArchiveReader::ReadStringLength(bool& wide)
{
    wide = false;
    uint8_t byteLength = ReadByte();
    if (byteLength < 0xFF)
        return byteLength;
    uint16_t wordLength = ReadUInt16();
    if (wordLength == 0xFFFE) {
        wide = true;
        byteLength = ReadByte();
        if (byteLength < 0xFF)
            return byteLength;
        wordLength = ReadUInt16();
    }
    if (wordLength < 0xFFFF)
        return wordLength;
    uint32_t longLength = ReadUInt32();
    if (longLength < 0xFFFFFFFF)
        return longLength;
    return ReadUInt64();
}

std::string CArchiveReader::ReadString()
{
    bool wide = false;
    uint64_t length = ReadStringLength(wide);
    if (!wide)
        return std::string(Take(length));
    // Checked before doubling, so length * 2 cannot overflow and a length over half the remaining
    // bytes fails here.
    if (length > Remaining() / 2)
        throw CArchiveFormatError();
    return Utf16ToAnsi(Take(length * 2));
}

void CArchiveReader::SkipString()
{
    bool wide = false;
    uint64_t length = ReadStringLength(wide);
    if (wide && length > Remaining() / 2)
        throw CArchiveFormatError();
    Take(wide ? length * 2 : length);
}

void CArchiveReader::ReadBondTag()
{
    uint16_t tag = ReadUInt16();
    // After the first bond only the class reference is accepted.
    if (m_bondClassRead) {
        if (tag != ArchiveTag::BondClassReference)
            throw CArchiveFormatError();
        return;
    }
    if (tag != ArchiveTag::NewClass)
        throw CArchiveFormatError();
    if (ReadUInt16() != BondSchema)
        throw CArchiveFormatError();
    uint16_t nameLength = ReadUInt16();
    // The view is compared with the whole name, so a wrong length fails as well.
    if (Take(nameLength) != BondClassName)
        throw CArchiveFormatError();
    m_bondClassRead = true;
}

} // namespace tv
