/*
 * Checks the byte layout the bond archive writes and what its reader accepts. Bonds are built by
 * StoredBond and turned to bytes by BondListToBytes. The layout tests read slices of those bytes
 * at fixed offsets, the encoding tests drive CArchiveWriter and CArchiveReader directly, and the
 * reading tests feed whole or altered byte strings to BondListFromBytes. Hex turns bytes into text
 * so a failed comparison shows them readably. The last test writes empty tables through
 * CTableFixture so that repricing while reading leaves a visible zero value.
 */
#include "document/ArchiveReader.h"
#include "document/ArchiveWriter.h"
#include "document/BondArchive.h"
#include "tests/support/TableFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tv {
namespace {

std::string Hex(std::string_view bytes)
{
    // Each byte becomes two upper-case digits, high nibble first, with one space between bytes,
    // matching the expected strings below.
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// Value 51.12 is issue price 25 plus interest 26.12; fields not set here are written as whatever a
// new CBond holds.
std::unique_ptr<CBond> StoredBond(const std::string& series, const std::string& serial, const std::string& note = "")
{
    auto bond = std::make_unique<CBond>();
    bond->series = series;
    bond->serialNumber = serial;
    bond->note = note;
    bond->value = 51.12;
    bond->issuePrice = 25.0;
    bond->interest = 26.12;
    bond->denomination = 50;
    bond->issueDate = 673;
    bond->status = 0;
    bond->currentIncome = 0;
    bond->ytdInterest = 1.5;
    return bond;
}

std::string ListBytes(const CBondList& list)
{
    return BondListToBytes(list);
}

TEST(ArchiveLayout, OneBondIsCountTagFixedBodyAndThreeStrings)
{
    CBondList list;
    list.AddTail(StoredBond("MM", "L123456789MM"));
    const std::string bytes = ListBytes(list);
    // 114 bytes: 13 of count and class tag, 84 of fixed body, then the note (empty, 1 byte), the
    // 12-character serial number (13 bytes) and the series (3 bytes).
    ASSERT_EQ(bytes.size(), 114u);
    EXPECT_EQ(Hex(bytes.substr(0, 13)), "01 00 FF FF 04 00 05 00 43 42 6F 6E 64");
    EXPECT_EQ(Hex(bytes.substr(13 + 84)), "00 0C 4C 31 32 33 34 35 36 37 38 39 4D 4D 02 4D 4D");
    // The fixed body, field by field in file order.
    CArchiveReader body(std::string_view(bytes).substr(13, 84));
    // The -1 reads are fields StoredBond leaves alone; the order of the set fields shows where
    // each one sits in the body.
    EXPECT_EQ(body.ReadDouble(), 51.12);
    EXPECT_EQ(body.ReadDouble(), -1.0);
    EXPECT_EQ(body.ReadDouble(), 0.0);
    EXPECT_EQ(body.ReadInt32(), 50);
    EXPECT_EQ(body.ReadInt32(), -1);
    EXPECT_EQ(body.ReadDouble(), 26.12);
    EXPECT_EQ(body.ReadInt32(), 673);
    EXPECT_EQ(body.ReadDouble(), 25.0);
    EXPECT_EQ(body.ReadInt32(), -1);
    EXPECT_EQ(body.ReadInt32(), -1);
    EXPECT_EQ(body.ReadInt32(), 0);
    EXPECT_EQ(body.ReadInt32(), 0);
    EXPECT_EQ(body.ReadDouble(), -1.0);
    EXPECT_EQ(body.ReadDouble(), 1.5);
    EXPECT_EQ(body.Remaining(), 0u);
}

TEST(ArchiveLayout, LaterBondsReferToTheClassAndFollowAtOnce)
{
    CBondList list;
    list.AddTail(StoredBond("MM", "A"));
    list.AddTail(StoredBond("V", "B"));
    const std::string bytes = ListBytes(list);
    // The first bond, series MM and serial A, ends after 2 count bytes, 11 tag bytes, 84 body
    // bytes and strings of 1, 2 and 3 bytes: 103 in all. The second takes only a 2-byte class
    // reference before its body.
    const size_t first = 2 + 11 + 84 + 1 + 2 + 3;
    ASSERT_EQ(bytes.size(), first + 2 + 84 + 1 + 2 + 2);
    EXPECT_EQ(Hex(bytes.substr(first, 2)), "01 80");
    EXPECT_EQ(Hex(bytes.substr(first + 2 + 84)), "00 01 42 01 56");
}

TEST(ArchiveLayout, CountsFromTheMarkerOnTakeFourBytes)
{
    struct Case {
        uint32_t count;
        const char* bytes;
    };
    // Up to 65534 the count takes two bytes; from 65535 on, two marker bytes come first and the
    // count takes four.
    for (const Case& c :
         {Case{0, "00 00"}, Case{65534, "FE FF"}, Case{65535, "FF FF FF FF 00 00"}, Case{70000, "FF FF 70 11 01 00"}}) {
        SCOPED_TRACE(c.count);
        CArchiveWriter archive;
        archive.WriteCount(c.count);
        EXPECT_EQ(Hex(archive.Bytes()), c.bytes);
        CArchiveReader reader(archive.Bytes());
        EXPECT_EQ(reader.ReadCount(), c.count);
    }
}

TEST(ArchiveLayout, StringLengthsTakeTheSmallestForm)
{
    struct Case {
        size_t length;
        const char* prefix;
    };
    for (const Case& c :
         {Case{0, "00"}, Case{254, "FE"}, Case{255, "FF FF 00"}, Case{300, "FF 2C 01"}, Case{0xFFFD, "FF FD FF"},
          Case{0xFFFE, "FF FF FF FE FF 00 00"}, Case{0x10000, "FF FF FF 00 00 01 00"}}) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        CArchiveWriter archive;
        archive.WriteString(text);
        // The prefix is whatever the writer put before the text, found by taking the text's length
        // away from the total.
        const size_t prefixSize = archive.Bytes().size() - c.length;
        EXPECT_EQ(Hex(archive.Bytes().substr(0, prefixSize)), c.prefix);
        CArchiveReader reader(archive.Bytes());
        EXPECT_EQ(reader.ReadString(), text);
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

TEST(ArchiveReading, SixteenBitStringsAreConvertedToSingleBytes)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    using namespace std::string_literals;
    // Each input marks a 16-bit string, and reading must consume all of it, whatever the text
    // comes out as.
    const Case cases[] = {
        {"\xFF\xFE\xFF\x02"s
         "A\0b\0"s,
         "Ab"},
        {"\xFF\xFE\xFF\x00"s, ""},
        {"\xFF\xFE\xFF\xFF\x03\x00"s
         "\xE9\0\xAC\x20\x41\x04"s,
         "\xE9\x80?"}, // e-acute, euro, a letter not held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.bytes));
        CArchiveReader reader(c.bytes);
        EXPECT_EQ(reader.ReadString(), c.text);
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

TEST(ArchiveReading, BytesItCannotTakeFailWithTheFormatMessage)
{
    CBondList one;
    one.AddTail(StoredBond("MM", "A"));
    const std::string good = ListBytes(one);
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each altered copy breaks one thing in a single valid bond: the class name's last byte, the
    // schema, or a count or string length grown past the data.
    std::string otherClass = good;
    otherClass[12] = 'x';
    std::string otherSchema = good;
    otherSchema[4] = 3;
    std::string hugeCount = "\xFF\xFF\xFF\xFF\xFF\x7F"s + good.substr(2);
    std::string hugeString = good.substr(0, 13 + 84) + "\xFF\xFF\xFF\xFF\xFF\xFF\x7F"s;
    std::string hugeWide = good.substr(0, 13 + 84) + "\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\x7F"s;
    // A note of 2^63 + 1 characters: twice that wraps round to two bytes, which are there, and the
    // serial number and series follow as they should.
    std::string wrappingWide = good.substr(0, 13 + 84) + "\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s +
                               "\x01\x00\x00\x00\x00\x00\x00\x80"s + "A\0"s + good.substr(13 + 84 + 1);
    std::string twoBonds = "\x02\x00"s + good.substr(2);
    const Case cases[] = {
        {"no count", ""},
        {"wrong class name", otherClass},
        {"wrong schema", otherSchema},
        {"body cut short", good.substr(0, 50)},
        {"last string cut short", good.substr(0, good.size() - 1)},
        {"count larger than the data", hugeCount},
        {"string longer than the data", hugeString},
        {"16-bit string longer than the data", hugeWide},
        {"16-bit string whose byte count wraps round", wrappingWide},
        {"fewer bonds than counted", twoBonds},
        {"null tag", "\x01\x00\x00\x00"s + good.substr(4)},
        {"object reference", "\x01\x00\x02\x00"s + good.substr(4)},
        {"class reference before the class", "\x01\x00\x01\x80"s + good.substr(4)},
        {"second bond with a new class tag", "\x02\x00"s + good.substr(2) + good.substr(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBondList list;
        std::string errorText;
        // Every failure gives the same message and leaves the list empty, so nothing half-read
        // reaches the caller.
        EXPECT_FALSE(BondListFromBytes(c.bytes, list, errorText));
        EXPECT_EQ(errorText, "Unexpected file format.");
        EXPECT_EQ(list.GetCount(), 0);
    }
}

TEST(ArchiveReading, ReaderStopsAfterTheAnnouncedBonds)
{
    CBondList two;
    two.AddTail(StoredBond("MM", "A", "P5"));
    two.AddTail(StoredBond("V", "B"));
    // The reader must stop after the counted bonds and ignore what follows; writing the list again
    // gives the same bytes.
    std::string block = ListBytes(two) + std::string(4096, '\x5A'); // a clipboard block is larger
    CBondList list;
    std::string errorText;
    ASSERT_TRUE(BondListFromBytes(block, list, errorText));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->note, "P5");
    EXPECT_EQ(list.GetAt(1)->serialNumber, "B");
    EXPECT_EQ(ListBytes(list), ListBytes(two));
    EXPECT_EQ(list.heldValue, two.heldValue); // totals built while reading
}

// Records that need it are priced again while they are read; the others keep their stored figures.
TEST(ArchiveReading, RecordsArePricedAgainOnlyWhenTheRuleAsks)
{
    // Empty series tables are written so that a repriced bond comes out with no value.
    test::CTableFixture tables({2020, 6});
    tables.WriteRange(1, 1028);
    tables.WriteEmptySeries();
    struct Case {
        const char* name;
        std::string series;
        double ytdInterest;
        int32_t status;
        double interest;
        bool repriced;
    };
    // Three conditions ask for repricing: negative year-to-date interest, a retired bond whose
    // interest equals its value, and an all lower-case series; an active bond with equal interest
    // or a mixed-case series keeps its figures.
    const Case cases[] = {
        {"stored figures", "MM", 1.5, 0, 26.12, false},
        {"negative year-to-date interest", "MM", -0.01, 0, 26.12, true},
        {"retired with interest equal to value", "MM", 1.5, 1, 51.12, true},
        {"active with interest equal to value", "MM", 1.5, 0, 51.12, false},
        {"lower-case series of an older version", "mm", 1.5, 0, 26.12, true},
        {"mixed-case series", "Mm", 1.5, 0, 26.12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bond = StoredBond(c.series, "a1");
        bond->ytdInterest = c.ytdInterest;
        bond->status = c.status;
        // A retired bond gets retirement month 800, before the list's pricing date 900; an active
        // one gets -1.
        bond->retireDate = c.status ? 800 : -1;
        bond->interest = c.interest;
        CBondList stored;
        stored.AddTail(std::move(bond));
        CBondList list;
        list.pricingDate = 900;
        std::string errorText;
        ASSERT_TRUE(BondListFromBytes(ListBytes(stored), list, errorText));
        // Set upper-cases the serial number, and the empty tables leave the bond unpriced.
        EXPECT_EQ(list.GetAt(0)->serialNumber, c.repriced ? "A1" : "a1");
        EXPECT_EQ(list.GetAt(0)->value, c.repriced ? 0.0 : 51.12);
    }
}

} // namespace
} // namespace tv
