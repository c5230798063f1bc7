#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

// Builds the bytes of a stored archive: little-endian integers and doubles with no padding,
// element counts, length-prefixed single-byte strings and the object tags of the bond class.
class CArchiveWriter {
public:
    void WriteByte(uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    void WriteUInt16(uint16_t value);
    void WriteUInt32(uint32_t value);
    void WriteUInt64(uint64_t value);
    void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
    void WriteDouble(double value);
    // A uint16 below 0xFFFF; otherwise 0xFFFF and the count as a uint32.
    void WriteCount(uint32_t count);
    // The length (one byte below 255, else 0xFF and a uint16 below 0xFFFE, else 0xFF, 0xFFFF and a
    // uint32, else also 0xFFFFFFFF and a uint64), then the bytes with no terminator.
    void WriteString(std::string_view text);
    // The tag in front of a bond object: the new-class tag with the class name and schema the
    // first time, the reference to that class afterwards.
    void WriteBondTag();

    void Reserve(size_t bytes) { m_bytes.reserve(bytes); }
    const std::string& Bytes() const { return m_bytes; }
    std::string TakeBytes() { return std::move(m_bytes); }

private:
    std::string m_bytes;
    bool m_bondClassWritten = false;
};

} // namespace tv
