/*
 * Exercises COXCsvFile both as a reader over an istream and as a writer over an ostream. After
 * each read it checks the result of ReadLine, lastError, singleField and the fields. Every reader
 * sets its columns before the first ReadLine: a list of names fixes the column count, while
 * std::nullopt lets the first record decide it. Writers fill cells with WriteColumn and emit one
 * record per WriteLine, which clears the record for the next. A round trip writes through one
 * object and reads back through another on the same stringstream, and a last test reads a real
 * temporary file through OpenForReading.
 */
#include "interchange/OXCsvFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace tv {
namespace {

using Fields = std::vector<std::string>;

// Returns count placeholder names C0 to C(count-1), for tests where only the number of columns
// matters; a count of 0 gives an empty list.
std::vector<std::string> Names(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back("C" + std::to_string(i));
    return names;
}

// The fields of the current record, up to the column count.
Fields CurrentFields(COXCsvFile& csv)
{
    Fields fields;
    // The column count is asked on every pass, so a count set by the first record is respected. A
    // column beyond the last field of a short record comes back empty, as the fewer-fields row
    // expects.
    for (int i = 0; i < csv.GetColumnCount(); ++i) {
        std::string text;
        // The bool result is ignored here, because every index in this loop lies inside the column
        // count.
        csv.GetColumn(i, text);
        fields.push_back(text);
    }
    return fields;
}

// One row of the parameterised read test: the input text, how to set the columns, and what the
// first ReadLine must leave behind.
struct ReadCase {
    const char* name;
    std::string input;
    int columns; // -1: the first record decides
    Fields fields;
    // The expected return of ReadLine. In these rows false always goes with a nonzero lastError.
    bool result;
    // The expected error code as a plain number, with 0 for success, so the rows also fix the
    // numeric values of the codes.
    int lastError;
    // Expected true only when the record held no separator at all: an empty line, plain text, or a
    // single quoted field.
    bool singleField;
};

// Worked example from the first row: the blank-padded 100 loses its outer blanks, "a, b" keeps its
// comma, the empty field between two commas stays empty, and a doubled quote inside quotes reads
// as one. Quotes may open in the middle of an unquoted field, and blanks next to quoted parts
// stay. In the unterminated-quote row the field ends with a line break the input never had.
const ReadCase readCases[] = {
    {"fields of every kind",
     "M, 100 ,\"a, b\",,\"say \"\"hi\"\"\"\n",
     5,
     {"M", "100", "a, b", "", "say \"hi\""},
     true,
     0,
     false},
    {"blanks inside an unquoted field stay", "  two  words  ,\tx\t\n", 2, {"two  words", "x"}, true, 0, false},
    {"blanks before a quote are kept in the field", "ab  \"c d\" e,f\n", 2, {"ab  c d e", "f"}, true, 0, false},
    {"quote in the middle of an unquoted field", "ab\"c,d\"e,f\n", 2, {"abc,de", "f"}, true, 0, false},
    {"empty line", "\n", 3, {"", "", ""}, true, 0, true},
    {"no separator", "just one field\n", 3, {"just one field", "", ""}, true, 0, true},
    {"quoted field without separator", "\"a,b\"\n", 2, {"a,b", ""}, true, 0, true},
    {"last line without a line break", "a,b", 2, {"a", "b"}, true, 0, false},
    {"quoted field over three lines",
     "\"one\ntwo\n\nthree\",x\nnext,y\n",
     2,
     {"one\ntwo\n\nthree", "x"},
     true,
     0,
     false},
    {"carriage returns read as in text mode", "a,\"b\r\nc\"\r\n", 2, {"a", "b\nc"}, true, 0, false},
    {"NUL bytes and other bytes pass",
     std::string("a\0b,\xff\xfe\n", 7),
     2,
     {std::string("a\0b", 3), "\xff\xfe"},
     true,
     0,
     false},
    {"unterminated quote at the end of the file", "a,\"bc\nde", 3, {"a", "bc\nde\n", ""}, false, 5, false},
    {"more fields than columns", "1,2,3,4\n", 3, {"1", "2", "3"}, false, 6, false},
    {"fewer fields than columns", "1,2\n", 3, {"1", "2", ""}, true, 0, false},
    {"count taken from the first record", "1,2,3,4\n", -1, {"1", "2", "3", "4"}, true, 0, false},
    {"byte-order mark at the start is skipped", "\xEF\xBB\xBFM,x\n", 2, {"M", "x"}, true, 0, false},
    {"byte-order mark later stays", "M,\xEF\xBB\xBFx\n", 2, {"M", "\xEF\xBB\xBFx"}, true, 0, false},
};

// Each parameter builds a fresh stream and reader, so no state carries from one row to the next.
class CsvRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvRead, FirstRecord)
{
    const ReadCase& c = GetParam();
    std::istringstream in(c.input);
    COXCsvFile csv(in);
    // A negative count leaves the decision to the first record, which is how the
    // count-from-first-record row gets all four fields.
    if (c.columns < 0)
        csv.SetColumns(std::nullopt);
    else
        csv.SetColumns(Names(c.columns));
    EXPECT_EQ(csv.ReadLine(), c.result);
    EXPECT_EQ(csv.lastError, c.lastError);
    EXPECT_EQ(csv.singleField, c.singleField);
    // The fields are compared even when ReadLine failed, so the failing rows also fix the partial
    // record left in the columns.
    EXPECT_EQ(CurrentFields(csv), c.fields);
}

// Test names are the case names with every byte that is not alphanumeric replaced by an
// underscore, since gtest accepts only such characters in parameter names.
INSTANTIATE_TEST_SUITE_P(Cases, CsvRead, ::testing::ValuesIn(readCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

TEST(CsvReadSequence, RecordsThenEndOfFile)
{
    // The quoted x-line-break-y field spans two physical lines, and the blank line still reads as
    // a record of empty fields. Five lines therefore give four records.
    std::istringstream in("Series,Note\nM,\"x\ny\"\n\nRR,CI\n");
    COXCsvFile csv(in);
    csv.SetColumns(Names(2));
    std::vector<Fields> records;
    while (csv.ReadLine())
        records.push_back(CurrentFields(csv));
    // End of file ends the loop without setting an error, which is how a clean end is told apart
    // from a failure.
    EXPECT_EQ(csv.lastError, 0);
    const std::vector<Fields> expected{{"Series", "Note"}, {"M", "x\ny"}, {"", ""}, {"RR", "CI"}};
    EXPECT_EQ(records, expected);
}

TEST(CsvReadSequence, ColumnCountFromFirstRecordLimitsLaterRecords)
{
    std::istringstream in("a,b\nc,d,e\n");
    COXCsvFile csv(in);
    csv.SetColumns(std::nullopt);
    ASSERT_TRUE(csv.ReadLine());
    EXPECT_EQ(csv.GetColumnCount(), 2);
    // The first record fixed the count at 2, so a later record of 3 fields fails instead of
    // widening the columns.
    EXPECT_FALSE(csv.ReadLine());
    EXPECT_EQ(csv.lastError, COXCsvFile::TooManyFields);
    EXPECT_STREQ(csv.GetLastErrorMessage(), "Line contained too many records");
}

TEST(CsvReadSequence, InvalidColumnIndex)
{
    std::istringstream in("a,b\n");
    COXCsvFile csv(in);
    csv.SetColumns(Names(2));
    ASSERT_TRUE(csv.ReadLine());
    // -1 and 2 lie just outside the valid range 0 to 1 for two columns.
    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        // The text is preset so the test shows that GetColumn empties it even when the index is
        // refused.
        std::string text = "left over";
        EXPECT_FALSE(csv.GetColumn(index, text));
        EXPECT_EQ(text, "");
        EXPECT_EQ(csv.lastError, COXCsvFile::InvalidColumnIndex);
        EXPECT_STREQ(csv.GetLastErrorMessage(), "Invalid column index was specified");
    }
}

TEST(CsvReadSequence, LongLinesAndRecordLimit)
{
    // A line of a few megabytes reads whole; a record beyond the limit ends in "Line was too long"
    // and the next line reads normally.
    const std::string big(3u << 20, 'x');
    // One byte over MaxRecordLength, so this record must be refused.
    const std::string huge(COXCsvFile::MaxRecordLength + 1, 'y');
    std::istringstream in(big + ",1\n" + huge + "\nafter,2\n");
    COXCsvFile csv(in);
    csv.SetColumns(Names(2));
    ASSERT_TRUE(csv.ReadLine());
    EXPECT_EQ(CurrentFields(csv), (Fields{big, "1"}));
    EXPECT_FALSE(csv.ReadLine());
    EXPECT_EQ(csv.lastError, COXCsvFile::LineTooLong);
    // After the over-long record the reader is back in step: the next line reads as a fresh
    // record.
    ASSERT_TRUE(csv.ReadLine());
    EXPECT_EQ(CurrentFields(csv), (Fields{"after", "2"}));
}

TEST(CsvReadSequence, UnterminatedQuoteRecordLimit)
{
    // A quote that never closes stops at the limit instead of taking in the rest of the file.
    std::string input = "\"";
    const std::string line(1u << 20, 'z');
    // Appends lines of 1 MiB until the text passes MaxRecordLength, so the quote opened by the
    // first byte is still open when the limit is reached.
    while (input.size() <= COXCsvFile::MaxRecordLength)
        input += line + "\n";
    // The closing quote comes only after the limit, so a reader without the cap would return one
    // huge field followed by x.
    input += "\",x\n";
    std::istringstream in(input);
    COXCsvFile csv(in);
    csv.SetColumns(Names(2));
    EXPECT_FALSE(csv.ReadLine());
    EXPECT_EQ(csv.lastError, COXCsvFile::LineTooLong);
}

// A text given to WriteColumn, the text expected in columnData afterwards, and whether columnType
// should be QuotedType.
struct WriteCase {
    const char* text;
    const char* stored;
    bool quoted;
};

TEST(CsvWrite, QuotingRule)
{
    // These rows show that quoting is triggered by a separator, a quote, a line break, a carriage
    // return, a leading or trailing blank, or a byte-order mark. Inner blanks and the empty string
    // stay bare, and inner quotes are doubled inside the quoted form.
    const WriteCase cases[] = {
        {"plain", "plain", false},
        {"two words", "two words", false},
        {"", "", false},
        {"a,b", "\"a,b\"", true},
        {" leading", "\" leading\"", true},
        {"trailing\t", "\"trailing\t\"", true},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", true},
        {"line\nbreak", "\"line\nbreak\"", true},
        {"carriage\rreturn", "\"carriage\rreturn\"", true},
        {"\xEF\xBB\xBFmark", "\"\xEF\xBB\xBFmark\"", true},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::ostringstream out;
        COXCsvFile csv(out);
        csv.SetColumns(Names(1));
        ASSERT_TRUE(csv.WriteColumn(0, c.text));
        EXPECT_EQ(csv.GetColumns()[0].columnData, c.stored);
        // An unquoted value must leave columnType at 0, which is what the false rows compare
        // against.
        EXPECT_EQ(csv.GetColumns()[0].columnType, c.quoted ? COXCsvFile::QuotedType : 0);
    }
}

TEST(CsvWrite, AlwaysQuoteColumn)
{
    std::ostringstream out;
    COXCsvFile csv(out);
    csv.SetColumns(Names(2));
    // Forces quotes on column 1, so "b" is quoted even though the rule above would leave it bare.
    csv.SetAlwaysQuote(1, true);
    csv.WriteColumn(0, "a");
    csv.WriteColumn(1, "b");
    csv.WriteLine();
    EXPECT_EQ(out.str(), "a,\"b\"\n");
}

TEST(CsvWrite, HeaderAndLines)
{
    std::ostringstream out;
    COXCsvFile csv(out);
    csv.SetColumns(std::vector<std::string>{"Series", "Note", "Cash/Exchange Date"});
    // WriteHeader quotes every name, even names that need no quoting, and ends the line at once.
    csv.WriteHeader();
    csv.WriteColumn(0, "M");
    csv.WriteLine();
    csv.WriteLine(); // the record was cleared by the line before
    csv.WriteColumn(2, "x,y");
    csv.WriteLine();
    // Cells not written in a record come out empty, so each of the three records has exactly two
    // commas.
    EXPECT_EQ(out.str(), "\"Series\",\"Note\",\"Cash/Exchange Date\"\nM,,\n,,\n,,\"x,y\"\n");
}

TEST(CsvWrite, InvalidColumnIndex)
{
    std::ostringstream out;
    COXCsvFile csv(out);
    csv.SetColumns(Names(2));
    EXPECT_FALSE(csv.WriteColumn(2, "x"));
    EXPECT_EQ(csv.lastError, COXCsvFile::InvalidColumnIndex);
    EXPECT_FALSE(csv.WriteColumn(-1, "x"));
    EXPECT_TRUE(csv.WriteColumn(1, "x"));
    // A successful WriteColumn resets lastError to NoError, so the error from the refused indexes
    // does not linger.
    EXPECT_EQ(csv.lastError, COXCsvFile::NoError);
}

TEST(CsvWrite, WrittenRecordsReadBack)
{
    // Each field is one the reader must handle specially: a lone byte-order mark, padding blanks,
    // a separator, quotes, a line break, a lone tab, and an embedded NUL.
    const Fields record{"\xEF\xBB\xBF", " padded ", "a,b",   "\"quoted\"",
                        "multi\nline",  "\t",       "plain", std::string("nul\0", 4)};
    std::stringstream file;
    {
        // The casts choose the writer and reader constructors, since a stringstream is both an
        // istream and an ostream.
        COXCsvFile writer(static_cast<std::ostream&>(file));
        writer.SetColumns(Names(static_cast<int>(record.size())));
        for (size_t i = 0; i < record.size(); ++i)
            writer.WriteColumn(static_cast<int>(i), record[i]);
        writer.WriteLine();
    }
    // A stringstream keeps separate read and write positions, so the reader starts at the first
    // byte the writer put there.
    COXCsvFile reader(static_cast<std::istream&>(file));
    reader.SetColumns(Names(static_cast<int>(record.size())));
    ASSERT_TRUE(reader.ReadLine());
    EXPECT_EQ(CurrentFields(reader), record);
    // A second ReadLine hits end of file with lastError 0, which shows that the multi-line field
    // produced exactly one record.
    EXPECT_FALSE(reader.ReadLine());
    EXPECT_EQ(reader.lastError, 0);
}

} // namespace
} // namespace tv

namespace tv {
namespace {

TEST(CsvReadFile, ByteOrderMarkIsNotPartOfTheFirstField)
{
    // A real file is used so the byte-order mark is tested on the OpenForReading path rather than
    // on a stream.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "tallyvest-bom-test.csv";
    // The same text with and without the mark must give the same first record.
    for (const std::string& text : {std::string("\xEF\xBB\xBFSeries,Note\nM,x\n"), std::string("Series,Note\nM,x\n")}) {
        // Written in binary so the bytes land exactly as given. The temporary stream closes at the
        // end of the statement, before the reader opens the file.
        std::ofstream(path, std::ios::binary) << text;
        COXCsvFile csv;
        ASSERT_TRUE(csv.OpenForReading(path));
        csv.SetColumns(Names(2));
        ASSERT_TRUE(csv.ReadLine());
        EXPECT_EQ(CurrentFields(csv), (Fields{"Series", "Note"}));
        csv.Close();
    }
    std::filesystem::remove(path);
}

} // namespace
} // namespace tv
