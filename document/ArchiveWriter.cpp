/*
 * Appends little-endian values to a growing string, mirroring CArchiveReader so that every count,
 * length and tag written reads back through the reader's escape rules.
 */
#include "document/ArchiveWriter.h"

#include "document/ArchiveFormat.h"

#include <bit>
#include <cstring>

namespace tv {

void CArchiveWriter::WriteUInt16(uint16_t value)
{
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    m_bytes.append(bytes, 2);
}

void CArchiveWriter::WriteUInt32(uint32_t value)
{
    char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    m_bytes.append(bytes, 4);
}

void CArchiveWriter::WriteUInt64(uint64_t value)
{
    char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    m_bytes.append(bytes, 8);
}

void CArchiveWriter::WriteDouble(double value)
{
    WriteUInt64(std::bit_cast<uint64_t>(value));
}

void CArchiveWriter::WriteCount(uint32_t count)
{
    // 0xFFFF is the escape, so it takes the long form: FF FF FF FF 00 00.
    if (count < 0xFFFF) {
        WriteUInt16(static_cast<uint16_t>(count));
        return;
    }
    WriteUInt16(0xFFFF);
    WriteUInt32(count);
}

void CArchiveWriter::WriteString(std::string_view text)
{
    const uint64_t length = text.size();
    if (length < 0xFF) {
        WriteByte(static_cast<uint8_t>(length));
    } else if (length < 0xFFFE) {
        WriteByte(0xFF);
        WriteUInt16(static_cast<uint16_t>(length));
    } else {
        WriteByte(0xFF);
        WriteUInt16(0xFFFF);
        if (length < 0xFFFFFFFF) {
            WriteUInt32(static_cast<uint32_t>(length));
        } else {
            WriteUInt32(0xFFFFFFFF);
            WriteUInt64(length);
        }
    }
    m_bytes.append(text);
}

void CArchiveWriter::WriteBondTag()
{
    // The reader expects the class description once and a reference on every later bond, so one
    // writer must write all bonds of an archive.
    if (m_bondClassWritten) {
        WriteUInt16(ArchiveTag::BondClassReference);
        return;
    }
    WriteUInt16(ArchiveTag::NewClass);
    WriteUInt16(BondSchema);
    const size_t nameLength = std::strlen(BondClassName);
    // A uint16 length, as ReadBondTag reads before comparing the name.
    WriteUInt16(static_cast<uint16_t>(nameLength));
    m_bytes.append(BondClassName, nameLength);
    m_bondClassWritten = true;
}

} // namespace tv
