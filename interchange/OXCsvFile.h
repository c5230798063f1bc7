#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tv {

// Reads and writes comma-separated text one record at a time, by column position.
//
// Reading: blanks around an unquoted field are trimmed, blanks inside it stay; everything between
// quote characters stays as it is (separators, blanks and line breaks included); a doubled quote
// character inside quotes stands for one; a quoted field may run over several lines of the file.
// Line breaks are read as in text mode: a carriage return before a line feed is dropped. A UTF-8
// byte-order mark at the start of the input is skipped.
class COXCsvFile {
public:
    struct COXColumnData {
        std::string columnName;
        std::string columnData; // the current record's text, or the formatted text to write
        int columnType = 0;     // QuotedType once the data was quoted for writing
        int alwaysQuote = 0;    // quote this column's data on writing whatever it holds
    };
    using COXDataArray = std::vector<COXColumnData>;

    // lastError codes.
    enum : int {
        NoError = 0,
        InvalidColumnIndex = 1,
        InvalidColumnName = 2,
        InvalidNumeric = 3,
        DataMismatch = 4,
        LineTooLong = 5,   // the file ended inside a quoted field, or a record passed MaxRecordLength
        TooManyFields = 6, // a record had more fields than there are columns
        ErrorCount = 7,
    };
    static constexpr int QuotedType = 6;
    // Records longer than this end in LineTooLong instead of being held in memory.
    static constexpr size_t MaxRecordLength = 32u << 20;
    // When the column count comes from the first record, at most this many columns are made.
    static constexpr int MaxColumns = 65536;

    static constexpr char separator = ',';
    static constexpr char quote = '"';

    COXCsvFile() = default;
    // Reads from or writes to a stream the caller keeps open.
    explicit COXCsvFile(std::istream& in) : m_in(&in) {}
    explicit COXCsvFile(std::ostream& out) : m_out(&out) {}
    COXCsvFile(const COXCsvFile&) = delete;
    COXCsvFile& operator=(const COXCsvFile&) = delete;

    // Open a file of their own; false when it cannot be opened. Writing creates the file or
    // empties an existing one.
    bool OpenForReading(const std::filesystem::path& path);
    bool OpenForWriting(const std::filesystem::path& path);
    // Flushes and closes a file opened above; false when anything written did not reach it.
    bool Close();
    // Whether everything written so far was accepted by the stream.
    bool WriteSucceeded() const;

    // Names the columns; std::nullopt lets the first record read decide the count.
    void SetColumns(const std::optional<std::vector<std::string>>& names);
    int GetColumnCount() const { return m_columnCount; }
    const COXDataArray& GetColumns() const { return m_columns; }
    void SetAlwaysQuote(int index, bool alwaysQuote);

    // Reads the next record into the columns. False at the end of the file (lastError 0) or
    // when the record ended in LineTooLong or TooManyFields (the fields read are still stored).
    bool ReadLine();
    // Copies a column of the current record; false with lastError InvalidColumnIndex and an
    // empty text for an index outside the columns.
    bool GetColumn(int index, std::string& text);

    bool WriteColumn(int index, const std::string& text);
    // Writes every column's name, quoted, as one record.
    void WriteHeader();
    // Writes the current record (every column, empty ones too) and clears it.
    void WriteLine();

    static const char* GetErrorMessage(int code);
    const char* GetLastErrorMessage() const { return GetErrorMessage(lastError); }

    int lastError = NoError;
    bool singleField = false; // the last record read had no separator

private:
    enum class LineResult { None, Line, TooLong };
    LineResult ReadFileLine(std::string& line, size_t limit);
    bool StoreField(std::string& field, size_t& index);
    // Reads a quoted field on from just after its opening quote through its closing quote,
    // appending to `field`: a doubled quote stands for one, and a line break inside the quotes
    // reads the record's next line into `line` (from `i` = 0). False when the record ends inside
    // the quotes: at the end of the file, or past MaxRecordLength (lastError LineTooLong).
    bool ReadQuotedField(std::string& line, size_t& i, std::string& field, size_t& recordLength);
    std::string FormatForWriting(const std::string& text, bool alwaysQuote, int& columnType) const;

    std::istream* m_in = nullptr;
    std::ostream* m_out = nullptr;
    std::ifstream m_inFile;
    std::ofstream m_outFile;
    std::string m_buffer; // bytes read ahead of the current position
    size_t m_bufferPos = 0;
    bool m_endOfInput = false;
    bool m_startOfInput = true; // nothing read yet: a byte-order mark here is skipped

    int m_columnCount = 0;
    COXDataArray m_columns;
};

} // namespace tv
