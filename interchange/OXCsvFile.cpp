/*
 * Reads and writes comma-separated records through a table of columns. For reading, the input
 * arrives in 64 KiB chunks and ReadFileLine cuts it into physical lines. ReadLine then splits each
 * line into fields, following quoted fields across line ends, and stores them by column for
 * GetColumn. The columns are fixed by SetColumns, or counted from the first record when no names
 * were given. For writing, WriteColumn or WriteHeader formats the text of each column, and
 * WriteLine joins, writes and clears the columns; lastError keeps the reason of the last failed
 * step.
 */
#include "interchange/OXCsvFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace tv {

namespace {

constexpr size_t ReadChunk = 64 * 1024;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

const char* COXCsvFile::GetErrorMessage(int code)
{
    static constexpr std::array<const char*, ErrorCount> messages{
        "No Error",
        "Invalid column index was specified",
        "Invalid column name was specified",
        "Column contained an invalid numeric value",
        "Column data did not match data in set",
        "Line was too long",
        "Line contained too many records",
    };
    // Codes outside the table give an empty string instead of reading out of range.
    if (code < 0 || code >= ErrorCount)
        return "";
    return messages[static_cast<size_t>(code)];
}

bool COXCsvFile::OpenForReading(const std::filesystem::path& path)
{
    // Binary mode keeps carriage returns, which ReadFileLine strips itself.
    m_inFile.open(path, std::ios::in | std::ios::binary);
    if (!m_inFile.is_open())
        return false;
    m_in = &m_inFile;
    // Resetting the buffer state lets a reopened reader start afresh and check the new file for a
    // byte-order mark.
    m_buffer.clear();
    m_bufferPos = 0;
    m_endOfInput = false;
    m_startOfInput = true;
    return true;
}

bool COXCsvFile::OpenForWriting(const std::filesystem::path& path)
{
    m_outFile.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!m_outFile.is_open())
        return false;
    m_out = &m_outFile;
    return true;
}

// False only when the output file's flush or close failed; closing an input never fails here.
bool COXCsvFile::Close()
{
    bool ok = true;
    if (m_outFile.is_open()) {
        m_outFile.flush();
        ok = static_cast<bool>(m_outFile);
        m_outFile.close();
        ok = ok && !m_outFile.fail();
    }
    if (m_inFile.is_open())
        m_inFile.close();
    m_in = nullptr;
    m_out = nullptr;
    return ok;
}

bool COXCsvFile::WriteSucceeded() const
{
    return m_out && static_cast<bool>(*m_out);
}

// Without names the count becomes -1, which means the first ReadLine sets it from the number of
// fields it finds.
void COXCsvFile::SetColumns(const std::optional<std::vector<std::string>>& names)
{
    m_columns.clear();
    if (names) {
        m_columnCount = static_cast<int>(names->size());
        m_columns.resize(names->size());
        for (size_t i = 0; i < names->size(); ++i)
            m_columns[i].columnName = (*names)[i];
    } else {
        m_columnCount = -1;
    }
    lastError = NoError;
}

void COXCsvFile::SetAlwaysQuote(int index, bool alwaysQuote)
{
    if (index >= 0 && index < static_cast<int>(m_columns.size()))
        m_columns[static_cast<size_t>(index)].alwaysQuote = alwaysQuote ? 1 : 0;
}

// One line of the input without its line end (a carriage return before the line feed is
// dropped, as text mode reads it). A line longer than `limit` is skipped up to its end.
COXCsvFile::LineResult COXCsvFile::ReadFileLine(std::string& line, size_t limit)
{
    line.clear();
    if (!m_in)
        return LineResult::None;
    bool any = false;
    bool tooLong = false;
    for (;;) {
        if (m_bufferPos >= m_buffer.size()) {
            if (m_endOfInput)
                break;
            // The buffer is sized for a full chunk and then cut back to what was read; a short
            // read marks the input as exhausted.
            m_buffer.resize(ReadChunk);
            m_in->read(m_buffer.data(), static_cast<std::streamsize>(ReadChunk));
            m_buffer.resize(static_cast<size_t>(m_in->gcount()));
            m_bufferPos = 0;
            if (m_buffer.size() < ReadChunk)
                m_endOfInput = true;
            // A spreadsheet saving "CSV UTF-8" puts a byte-order mark first; it is no part of the
            // first field.
            if (m_startOfInput && std::string_view(m_buffer).starts_with(ByteOrderMark))
                m_bufferPos = ByteOrderMark.size();
            m_startOfInput = false;
            if (m_buffer.empty())
                break;
        }
        any = true;
        const char* start = m_buffer.data() + m_bufferPos;
        size_t available = m_buffer.size() - m_bufferPos;
        const void* found = std::memchr(start, '\n', available);
        size_t length = found ? static_cast<size_t>(static_cast<const char*>(found) - start) : available;
        if (!tooLong) {
            // Once the limit is passed, the text is dropped but reading goes on to the line end,
            // so the next call starts on the following line. With a limit of 10, a 15-character
            // line returns TooLong and consumes all 16 bytes; a carriage return counts toward the
            // limit.
            if (line.size() + length > limit) {
                tooLong = true;
                line.clear();
            } else {
                line.append(start, length);
            }
        }
        m_bufferPos += length;
        if (found) {
            ++m_bufferPos;
            break;
        }
    }
    if (!any)
        return LineResult::None;
    if (tooLong)
        return LineResult::TooLong;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return LineResult::Line;
}

// Stores `field` as column `index` and moves to the next column. A field past the last of a fixed
// set of columns sets TooManyFields and is not kept, since no column can show it.
bool COXCsvFile::StoreField(std::string& field, size_t& index)
{
    // With fixed columns, only the first surplus field sets TooManyFields, and only when no
    // earlier error is set; later surplus fields are dropped silently.
    if (m_columnCount >= 0 && index >= static_cast<size_t>(m_columnCount)) {
        if (index == static_cast<size_t>(m_columnCount) && lastError == NoError)
            lastError = TooManyFields;
    } else if (m_columnCount < 0 && index >= static_cast<size_t>(MaxColumns)) {
        if (lastError == NoError)
            lastError = TooManyFields;
    } else {
        if (index >= m_columns.size())
            m_columns.resize(index + 1);
        // The swap hands the text over without copying it; the caller's field is cleared just
        // after.
        m_columns[index].columnData.swap(field);
    }
    ++index;
    field.clear();
    return true;
}

bool COXCsvFile::ReadQuotedField(std::string& line, size_t& i, std::string& field, size_t& recordLength)
{
    for (;;) {
        if (i >= line.size())
            return false; // the line's own "\n" is always reached first; nothing else ends a line
        const char q = line[i++];
        if (q == quote) {
            // A doubled quote inside a quoted field stands for one quote character.
            if (i < line.size() && line[i] == quote) {
                field += quote;
                ++i;
                continue;
            }
            return true;
        }
        if (q == '\n') {
            field += '\n';
            // The quoted field continues on the next physical line, which may use only what is
            // left of the record's budget; min keeps the subtraction from wrapping. Reaching the
            // end of input inside the quotes also reports LineTooLong.
            LineResult next = ReadFileLine(line, MaxRecordLength - std::min(recordLength, MaxRecordLength));
            if (next != LineResult::Line) {
                lastError = LineTooLong;
                return false;
            }
            line += '\n';
            recordLength += line.size();
            i = 0;
            continue;
        }
        // Copy the run of ordinary characters at once.
        size_t stop = line.find_first_of("\"\n", i);
        field += q;
        if (stop == std::string::npos)
            stop = line.size();
        field.append(line, i, stop - i);
        i = stop;
    }
}

bool COXCsvFile::ReadLine()
{
    for (COXColumnData& column : m_columns)
        column.columnData.clear();
    lastError = NoError;
    singleField = true;

    std::string line;
    LineResult result = ReadFileLine(line, MaxRecordLength);
    if (result == LineResult::None)
        return false;
    if (result == LineResult::TooLong) {
        lastError = LineTooLong;
        return false;
    }
    // Putting the line end back lets the same branch that handles every line end store the last
    // field.
    line += '\n';
    size_t recordLength = line.size();

    std::string field;
    std::string pending; // blanks seen after the field's text; kept only when more text follows
    size_t index = 0;
    size_t i = 0;
    bool ended = false;
    // Blanks before a field's text are dropped, and blanks after it are dropped at the separator
    // or line end, so " a b ,c" gives "a b" and "c"; blanks inside quotes are kept.
    while (!ended && i < line.size()) {
        const char c = line[i++];
        // Text next to the quotes joins the quoted text, so x"a"y gives xay.
        if (c == quote) {
            field += pending;
            pending.clear();
            ended = !ReadQuotedField(line, i, field, recordLength);
        } else if (c == '\n') {
            // singleField stays true only when this line end closes the first field, that is, when
            // the line has no separator.
            const bool first = index == 0;
            StoreField(field, index);
            pending.clear();
            singleField = first;
        } else if (IsWhitespace(c)) {
            if (!field.empty())
                pending += c;
        } else if (c == separator) {
            StoreField(field, index);
            pending.clear();
            singleField = false;
        } else {
            field += pending;
            pending.clear();
            field += c;
        }
    }
    // Reached only when a quoted field never closed; whatever was read of it is kept as the last
    // field.
    if (!field.empty()) {
        StoreField(field, index);
        singleField = false;
    }
    // The first record read without fixed columns sets the count, and reaching MaxColumns on that
    // record is not an error.
    if (m_columnCount == -1) {
        m_columnCount = static_cast<int>(std::min(index, m_columns.size()));
        if (lastError == TooManyFields)
            lastError = NoError;
    }
    // On false, the fields read so far are still stored in the columns.
    return lastError == NoError;
}

bool COXCsvFile::GetColumn(int index, std::string& text)
{
    // Both the column count and the table size limit the index; a failed read also empties text.
    if (index < 0 || index >= m_columnCount || index >= static_cast<int>(m_columns.size())) {
        lastError = InvalidColumnIndex;
        text.clear();
        return false;
    }
    text = m_columns[static_cast<size_t>(index)].columnData;
    return true;
}

std::string COXCsvFile::FormatForWriting(const std::string& text, bool alwaysQuote, int& columnType) const
{
    // A field starting with a byte-order mark is quoted, or at the start of a file the reader
    // would take the mark for the file's own.
    const bool needsQuotes = alwaysQuote || text.find_first_of(",\"\r\n") != std::string::npos ||
                             (!text.empty() && (IsWhitespace(text.front()) || IsWhitespace(text.back()))) ||
                             text.starts_with(ByteOrderMark);
    // Text that needs no quotes is written unchanged and leaves columnType as it was.
    if (!needsQuotes)
        return text;
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += quote;
    // Each quote is doubled, so say "hi" becomes "say ""hi""" once the outer quotes are added.
    for (char c : text) {
        if (c == quote)
            quoted += quote;
        quoted += c;
    }
    quoted += quote;
    columnType = QuotedType;
    return quoted;
}

bool COXCsvFile::WriteColumn(int index, const std::string& text)
{
    lastError = NoError;
    if (index < 0 || index >= m_columnCount || index >= static_cast<int>(m_columns.size())) {
        lastError = InvalidColumnIndex;
        return false;
    }
    COXColumnData& column = m_columns[static_cast<size_t>(index)];
    column.columnData = FormatForWriting(text, column.alwaysQuote != 0, column.columnType);
    return true;
}

void COXCsvFile::WriteHeader()
{
    lastError = NoError;
    for (COXColumnData& column : m_columns)
        column.columnData = FormatForWriting(column.columnName, true, column.columnType);
    WriteLine();
}

void COXCsvFile::WriteLine()
{
    lastError = NoError;
    std::string line;
    // Every column is written, an empty one as nothing between separators, and each is cleared for
    // the next record; without an output stream the line is discarded.
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (i > 0)
            line += separator;
        line += m_columns[i].columnData;
        m_columns[i].columnData.clear();
    }
    line += '\n';
    if (m_out)
        m_out->write(line.data(), static_cast<std::streamsize>(line.size()));
}

} // namespace tv
