#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tv {

// The message of every read that meets bytes it cannot take: a wrong class, a wrong schema,
// too few bytes, or a length or count larger than the data left.
constexpr const char* UnexpectedFileFormat = "Unexpected file format.";

class CArchiveFormatError : public std::runtime_error {
public:
    CArchiveFormatError() : std::runtime_error(UnexpectedFileFormat) {}
};

// Reads a loading archive from bytes held in memory. Every read that would pass the end of the
// bytes throws CArchiveFormatError, so nothing is ever allocated for data that is not there.
class CArchiveReader {
public:
    explicit CArchiveReader(std::string_view bytes) : m_bytes(bytes) {}

    uint8_t ReadByte();
    uint16_t ReadUInt16();
    uint32_t ReadUInt32();
    uint64_t ReadUInt64();
    int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
    double ReadDouble();
    uint64_t ReadCount();
    // A string in either form; the 16-bit-character form is converted to single-byte text.
    std::string ReadString();
    // Passes over bytes, or over a string in either form, without keeping them.
    void Skip(size_t count) { Take(count); }
    void SkipString();
    // The tag in front of a bond object: the first must introduce the class "CBond" with schema
    // 4, every later one must refer to that class. Anything else is a format error.
    void ReadBondTag();

    size_t Remaining() const { return m_bytes.size() - m_offset; }
    size_t Offset() const { return m_offset; }

private:
    std::string_view Take(uint64_t count);
    uint64_t ReadStringLength(bool& wide);

    std::string_view m_bytes;
    size_t m_offset = 0;
    bool m_bondClassRead = false;
};

} // namespace tv
