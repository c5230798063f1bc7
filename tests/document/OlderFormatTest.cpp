/*
 * Checks the reader of older text inventories in three layers. First, how one comma-ended field is
 * cut from a line. Second, how the first line, with its quotes removed, picks a format version
 * from 1 to 3. Third, how ReadOlderInventory turns a header line, a blank line, a pricing month, a
 * bond count and that many bond lines into bonds in a CBondList. Version 3 adds a second count and
 * a second section whose lines also carry deferred interest. A bad bond line is dropped and
 * reading goes on; only a pricing line that is no month makes the read fail.
 */
#include "document/OlderFormat.h"
#include "document/InventoryFile.h"
#include "tests/support/TableFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

// Fields are numbered from 1 and a field ends only at a comma, so the third field of "a,b,c" with
// no trailing comma reads empty; quotes are dropped wherever they sit inside a field, as a"b"c
// gives abc.
TEST(OlderFormatFields, AFieldEndsAtItsCommaAndLosesItsQuotes)
{
    struct Case {
        const char* line;
        int k;
        const char* field;
    };
    const Case cases[] = {
        {"a,b,c,", 1, "a"},
        {"a,b,c,", 3, "c"},
        {"a,b,c", 3, ""},
        {"a,b,c,", 4, ""},
        {"\"Q1\",\"50\",", 1, "Q1"},
        {"\"Q1\",\"50\",", 2, "50"},
        {",,x,", 2, ""},
        {"", 1, ""},
        {"a\"b\"c,", 1, "abc"},
        {"a,,", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " field " + std::to_string(c.k));
        EXPECT_EQ(OlderFormatField(c.line, c.k), c.field);
    }
}

// Only an exact TVX 1, TVX 2 or TVX 3, once quotes are removed, is recognized. It may end at a
// line feed, one carriage return plus line feed, or the end of the bytes. Lower case, a space
// before or after, a doubled carriage return, version 4 and an empty buffer all give 0.
TEST(FileRecognition, TheQuotelessFirstLineChoosesTheReader)
{
    struct Case {
        const char* bytes;
        int version;
    };
    const Case cases[] = {
        {"TVX 1\r\nx\r\n", 1},   {"\"TVX 1\"\r\n", 1}, {"TVX 2\n", 2},     {"\"TVX\" \"3\"", 3},
        {"tvx 1\r\n", 0},        {"TVX 1 \r\n", 0},    {"TVX 4\r\n", 0},   {"", 0},
        {"\x7A\x03\0\0\0\0", 0}, {" TVX 1\n", 0},      {"TVX 1\r\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(RecognizeFormat(c.bytes), c.version);
    }
}

class OlderFormatReading : public ::testing::Test {
protected:
    // Tables for months 1 to 1028 (05/1941 .. 12/2026) let issue dates validate; no price rows are
    // written, so the bonds stay unpriced.
    void SetUp() override
    {
        tables.WriteRange(1, 1028);
        tables.WriteEmptySeries();
    }

    // Reads the text; returns the bonds as "series/denomination/serial/issue/deferred" lines.
    std::string Read(const std::string& text, int version, bool expectRead = true)
    {
        CBondList list;
        int32_t pricingDate = -1;
        // pricingDate starts at -1, so the check below proves the reader set it; 890 is the month
        // index of 06/2015, which every text here uses.
        EXPECT_EQ(ReadOlderInventory(text, version, pricingDate, list), expectRead);
        if (expectRead) {
            EXPECT_EQ(pricingDate, 890);
        }
        std::string bonds;
        for (const auto& bond : list)
            bonds += bond->series + "/" + std::to_string(bond->denomination) + "/" + bond->serialNumber + "/" +
                     std::to_string(bond->issueDate) + "/" + std::to_string(bond->deferredInterest) + "\n";
        return bonds;
    }

    test::CTableFixture tables{{2020, 6}};
};

// Serials and series are upper-cased, and T in either case, or tN, becomes TN. A denomination is
// read from its leading digits, so 50$ gives 50 and x50 gives 0. Fields past the fourth are
// ignored. A bond that fails validation is dropped without failing the read.
TEST_F(OlderFormatReading, FirstKindLinesAreConvertedAndSet)
{
    struct Case {
        const char* line;
        const char* bond; // empty when the bond is dropped
    };
    const Case cases[] = {
        {"ab12,50,mm,05/1997,", "MM/50/AB12/673/0.000000\n"},
        {"\"ab12\",\"50\",\"MM\",\"05/1997\",", "MM/50/AB12/673/0.000000\n"},
        {"t1,25,T,05/1968,", "TN/25/T1/325/0.000000\n"},
        {"t1,25,t,05/1968,", "TN/25/T1/325/0.000000\n"}, // series letters in either case
        {"t1,25,tN,05/1968,", "TN/25/T1/325/0.000000\n"},
        {"ab12,50,MM,05/1997", ""}, // no "," after the issue date: issue -1
        {"ab12,50$,MM,05/1997,", "MM/50/AB12/673/0.000000\n"},
        {"ab12,x50,MM,05/1997,", ""}, // denomination 0 is not an MM denomination
        {"ab12,50,MM,05/1979,", ""},  // before the first MM issue month
        {"ab12,50,MM,05/1997,extra,fields,", "MM/50/AB12/673/0.000000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case line follows a version-1 header: the TVX line, a blank line, the pricing month
        // 06/2015 and a count of 1.
        EXPECT_EQ(Read(std::string("TVX 1\r\n\r\n06/2015\r\n1\r\n") + c.line + "\r\n", 1), c.bond);
    }
}

TEST_F(OlderFormatReading, SecondKindLinesAreSetWithTheirDeferredInterest)
{
    // After the first section's single MM bond comes a count of 5 and five lines whose sixth field
    // is the deferred interest. r2 and r4 are dropped, so three of the five remain, in file order.
    const std::string text = "TVX 3\n\n\"06/2015\"\n1\nab12,50,MM,05/1997,\n5\n"
                             "r1,1000,R,05/1970,unused,12.5,\n"
                             "r2,500,R,05/1970,unused,600,\n" // more deferred interest than face value
                             "r3,1000,rr,05/1985,unused,1,\n"
                             "r4,50,rr,05/1985,unused,0,\n" // no RR denomination, in either case
                             "t5,25,t,05/1968,unused,0,\n";
    EXPECT_EQ(Read(text, 3), "MM/50/AB12/673/0.000000\nR/1000/R1/349/12.500000\nRR/1000/R3/529/1.000000\n"
                             "TN/25/T5/325/0.000000\n");
}

// Versions 1 and 2 ignore the same second section that version 3 reads.
TEST_F(OlderFormatReading, VersionsOneAndTwoReadOnlyTheFirstSection)
{
    const std::string text = "TVX 1\n\n06/2015\n1\nab12,50,MM,05/1997,\n1\nr1,1000,R,05/1970,x,12.5,\n";
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(Read(text, version), "MM/50/AB12/673/0.000000\n");
    }
}

// Reading stops at the last line present even when the count promises more. A second count too
// large for any integer still keeps the first section. A missing, non-numeric or negative count
// reads no bonds, yet the read still succeeds.
TEST_F(OlderFormatReading, CountsLargerThanTheLinesStopAtTheEnd)
{
    EXPECT_EQ(Read("TVX 3\n\n06/2015\n2147483647\nab12,50,MM,05/1997,\n", 3), "MM/50/AB12/673/0.000000\n");
    EXPECT_EQ(Read("TVX 3\n\n06/2015\n1\nab12,50,MM,05/1997,\n99999999999999999999\n", 3), "MM/50/AB12/673/0.000000\n");
    EXPECT_EQ(Read("TVX 1\n\n06/2015\n", 1), "");
    EXPECT_EQ(Read("TVX 1\n\n06/2015\nnone\nab12,50,MM,05/1997,\n", 1), "");
    EXPECT_EQ(Read("TVX 1\n\n06/2015\n-5\nab12,50,MM,05/1997,\n", 1), "");
}

TEST_F(OlderFormatReading, AQuotedCountReadsNoBonds)
{
    // The count line is read as it stands: a quote is no digit.
    EXPECT_EQ(Read("TVX 1\n\n06/2015\n\"1\"\nab12,50,MM,05/1997,\n", 1), "");
    // In version 3 a quoted second count reads nothing more, but the bonds of the first section
    // are kept.
    EXPECT_EQ(Read("TVX 3\n\n06/2015\n1\nab12,50,MM,05/1997,\n\"1\"\nr1,1000,R,05/1970,x,12.5,\n", 3),
              "MM/50/AB12/673/0.000000\n");
}

TEST_F(OlderFormatReading, APricingLineThatIsNoMonthReadsNothing)
{
    // A pricing line that is a bare year, has month 13, or is missing altogether makes
    // ReadOlderInventory return false.
    for (const char* text : {"TVX 1\n\n2015\n1\nab12,50,MM,05/1997,\n", "TVX 1\n\n13/2015\n", "TVX 1\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Read(text, 1, false), "");
    }
}

} // namespace
} // namespace tv
