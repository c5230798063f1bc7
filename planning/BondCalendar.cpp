/*
 * Turns the earning timeline of an inventory's held bonds into reminder events and writes them as
 * iCalendar text. ComputeCalendarEvents walks ComputeEarningTimeline and adds one event, with a
 * UID built only from the bond and the event kind, for each coming milestone. MakeCalendar writes
 * fixed header lines, then one VEVENT per event. Every line passes through FoldCalendarLine and
 * each free text through EscapeCalendarText. ExportCalendar runs both for a document and writes
 * the file atomically, reporting any failure through Prompt. CalendarStamp supplies the DTSTAMP
 * value.
 */
#include "planning/BondCalendar.h"

#include "document/AnsiText.h"
#include "document/InventoryFile.h"
#include "document/TallyvestDoc.h"
#include "engine/Amount.h"
#include "engine/Month.h"
#include "engine/Series.h"
#include "engine/TallyvestException.h"
#include "history/EarningTimeline.h"
#include "platform/Prompt.h"

#include <cstdio>
#include <ctime>
#include <map>
#include <tuple>

namespace tv {

namespace {

// Content lines are at most 75 octets long, not counting the CRLF.
constexpr size_t MaxLineOctets = 75;

std::string Dollars(double amount)
{
    return "$" + FormatAmount(RoundToCents(amount), true);
}

std::string WholeDollars(int32_t amount)
{
    return "$" + FormatWholeDollars(amount, true);
}

// "YYYYMMDD" of the first day of a month.
std::string DateOf(int32_t month)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d01", YearOfMonth(month), MonthOfYear(month));
    return text;
}

// The day after the first of the month, where the all-day event ends.
std::string EndDateOf(int32_t month)
{
    char text[40];
    // An all-day DATE event's DTEND is exclusive in iCalendar, so ending on day 2 makes the event
    // exactly the first of the month.
    std::snprintf(text, sizeof text, "%04d%02d02", YearOfMonth(month), MonthOfYear(month));
    return text;
}

// A stored text as letters, digits and hyphens only: every other byte as "_" and its hex value,
// so that two serial numbers give two different UIDs and every UID is plain ASCII.
std::string UidPart(std::string_view text)
{
    static const char Hex[] = "0123456789ABCDEF";
    std::string part;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Escaping "_" as well (it becomes "_5F") keeps the encoding reversible, so two different
        // texts never share a part: "AB 12" gives "AB_2012".
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            byte == '-') {
            part += c;
        } else {
            part += '_';
            part += Hex[byte >> 4];
            part += Hex[byte & 15];
        }
    }
    return part;
}

const char* KindUid(CalendarEventKind kind)
{
    switch (kind) {
    case CalendarEventKind::PenaltyEnds:
        return "penalty-ends";
    case CalendarEventKind::StopsEarning:
        return "stops-earning";
    case CalendarEventKind::GainsValue:
        return "gains-value";
    }
    // Reached only for a value outside the listed kinds.
    return "event";
}

std::string KindText(CalendarEventKind kind, bool currentIncome)
{
    switch (kind) {
    case CalendarEventKind::PenaltyEnds:
        return "penalty ends";
    case CalendarEventKind::StopsEarning:
        return "stops earning";
    case CalendarEventKind::GainsValue:
        return currentIncome ? "pays interest" : "gains value";
    }
    return {};
}

std::string KindExplanation(CalendarEventKind kind, bool currentIncome)
{
    switch (kind) {
    case CalendarEventKind::PenaltyEnds:
        return "From this month on, cashing it no longer loses the last three months of interest.";
    case CalendarEventKind::StopsEarning:
        return "Its final maturity: from this month on it earns nothing more, so keeping it gains nothing.";
    case CalendarEventKind::GainsValue:
        return currentIncome ? "It next pays interest this month." : "It next gains value this month.";
    }
    return {};
}

} // namespace

std::vector<CCalendarEvent> ComputeCalendarEvents(const CBondList& bonds, int32_t pricingMonth, bool accruals)
{
    std::vector<CCalendarEvent> events;
    // Bonds alike in every part of the UID count as twins, numbered in list order.
    std::map<std::tuple<std::string, std::string, int32_t, int32_t>, int> twins;
    for (const CEarningEntry& entry : ComputeEarningTimeline(bonds, pricingMonth)) {
        // Counted before the held test, so a twin's number depends on its place among all alike
        // bonds in the list, not just the held ones. The first gets no suffix, the second "-2".
        const int occurrence = ++twins[{entry.series, entry.serialNumber, entry.issueDate, entry.denomination}];
        if (!entry.held)
            continue;
        const SeriesInfo* info = FindSeries(entry.series);
        // A series FindSeries does not know counts as not paying current income.
        const bool currentIncome = info && info->currentIncome;
        // The display texts use the UTF-8 serial, while the UID encodes the stored bytes
        // themselves.
        const std::string serial = StoredTextToUtf8(entry.serialNumber);
        const std::string name = entry.series + " " + WholeDollars(entry.denomination) + " " + serial;
        const auto add = [&](CalendarEventKind kind, int32_t month) {
            CCalendarEvent event;
            event.kind = kind;
            event.month = month;
            event.row = entry.row;
            // For series "EE", serial "L1", issued January 1995, $100:
            // "tallyvest-EE-L1-199501-100-stops-earning".
            event.uid = "tallyvest-" + UidPart(entry.series) + "-" + UidPart(entry.serialNumber) + "-" +
                        DateOf(entry.issueDate).substr(0, 6) + "-" + std::to_string(entry.denomination) + "-" +
                        KindUid(kind) + (occurrence > 1 ? "-" + std::to_string(occurrence) : std::string());
            event.summary = name + " " + KindText(kind, currentIncome);
            event.description = "Series " + entry.series + ", " + WholeDollars(entry.denomination) +
                                ", serial number " + serial + ", issued " + MonthToText(entry.issueDate) + ".\n" +
                                KindExplanation(kind, currentIncome) + "\nValue on " + MonthToText(pricingMonth) +
                                ": " + Dollars(entry.value) + ".";
            events.push_back(std::move(event));
        };
        // The next accrual is kept only if it falls after the pricing month and before final
        // maturity, or when there is no maturity (stopsEarning below 0).
        if (accruals && entry.nextAccrual > pricingMonth &&
            (entry.stopsEarning < 0 || entry.nextAccrual < entry.stopsEarning))
            add(CalendarEventKind::GainsValue, entry.nextAccrual);
        // A month not after the pricing month, including -1, adds no event.
        if (entry.penaltyEnds > pricingMonth)
            add(CalendarEventKind::PenaltyEnds, entry.penaltyEnds);
        if (entry.stopsEarning > pricingMonth)
            add(CalendarEventKind::StopsEarning, entry.stopsEarning);
    }
    return events;
}

std::string EscapeCalendarText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Backslash, comma and semicolon are escaped as iCalendar text requires. A CRLF pair
        // becomes one "\n", and so does a lone CR.
        if (c == '\\' || c == ',' || c == ';') {
            escaped += '\\';
            escaped += c;
        } else if (c == '\r') {
            escaped += "\\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            // Other control characters are not allowed in a text value.
            escaped += ' ';
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string FoldCalendarLine(std::string_view line)
{
    std::string folded;
    folded.reserve(line.size() + line.size() / 50 * 3 + 2);
    size_t start = 0;
    size_t limit = MaxLineOctets; // a continuation line's leading space counts against it
    // The first line carries 75 octets; each continuation line starts with a space and so carries
    // 74. A 160-octet line splits 75 + 74 + 11.
    while (line.size() - start > limit) {
        // Backing off while line[end] is a continuation byte (10xxxxxx) moves the cut before that
        // character's lead byte. The floor of start + 1 guarantees progress.
        size_t end = start + limit;
        // Never split a UTF-8 sequence: back off to the start of the character.
        while (end > start + 1 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
        folded.append(line.substr(start, end - start));
        folded += "\r\n ";
        start = end;
        limit = MaxLineOctets - 1;
    }
    // The remainder fits within the limit. An empty line yields only CRLF.
    folded.append(line.substr(start));
    folded += "\r\n";
    return folded;
}

std::string CalendarStamp(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &seconds);
#else
    gmtime_r(&seconds, &utc);
#endif
    char text[80];
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::string MakeCalendar(const std::vector<CCalendarEvent>& events, std::string_view stamp)
{
    std::string text;
    // Fixed lines are folded too, so every line ends in CRLF.
    const auto line = [&text](std::string_view content) { text += FoldCalendarLine(content); };
    line("BEGIN:VCALENDAR");
    line("VERSION:2.0");
    line("PRODID:-//Tallyvest//Bond reminders//EN");
    line("CALSCALE:GREGORIAN");
    line("METHOD:PUBLISH");
    for (const CCalendarEvent& event : events) {
        line("BEGIN:VEVENT");
        line("UID:" + event.uid);
        line("DTSTAMP:" + std::string(stamp));
        line("DTSTART;VALUE=DATE:" + DateOf(event.month));
        line("DTEND;VALUE=DATE:" + EndDateOf(event.month));
        line("SUMMARY:" + EscapeCalendarText(event.summary));
        line("DESCRIPTION:" + EscapeCalendarText(event.description));
        // Marks the reminders as not blocking busy time.
        line("TRANSP:TRANSPARENT");
        line("END:VEVENT");
    }
    line("END:VCALENDAR");
    return text;
}

bool ExportCalendar(const CTallyvestDoc& document, const std::filesystem::path& path, bool accruals,
                    std::string_view stamp)
{
    std::string text;
    try {
        // The whole text is built before the file is touched, so a table error leaves any existing
        // file unchanged.
        text = MakeCalendar(ComputeCalendarEvents(document.GetBondList(), document.GetPricingDate(), accruals), stamp);
    } catch (const CTallyvestException& error) {
        Prompt().MessageBox(error.caption, error.message, error.style);
        return false;
    }
    FileCause cause = FileCause::None;
    // On failure cause says why, and OpenFailureMessage turns it into the message.
    if (!WriteFileAtomically(path, text, cause)) {
        Prompt().MessageBox("Export Failed", OpenFailureMessage(cause, path.string()), MsgStyle::IconExclamation);
        return false;
    }
    return true;
}

} // namespace tv
