#pragma once

#include "engine/BondList.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class CTallyvestDoc;

enum class CalendarEventKind {
    PenaltyEnds,  // the first month without the early-redemption penalty
    StopsEarning, // the final maturity month
    GainsValue,   // the next month the bond gains value (or pays interest)
};

// One all-day event on the first day of its month.
struct CCalendarEvent {
    CalendarEventKind kind = CalendarEventKind::StopsEarning;
    int32_t month = -1;
    int32_t row = -1;        // position of the bond in the inventory list, from 0
    std::string uid;         // the same for the same bond and kind in every export
    std::string summary;     // UTF-8, "MM $100 L123456789MM stops earning"
    std::string description; // UTF-8
};

// The coming events of the held bonds of `bonds` priced for `pricingMonth`, from the earning
// timeline: the penalty's end and the final maturity when they lie after the pricing month, and
// with `accruals` the next month each bond gains value. In list order, each bond's by month.
std::vector<CCalendarEvent> ComputeCalendarEvents(const CBondList& bonds, int32_t pricingMonth, bool accruals);

// An iCalendar text (RFC 5545) of the events: CRLF line ends, lines folded at 75 octets without
// splitting a character, texts escaped. `stamp` is the DTSTAMP, a UTC time "YYYYMMDDTHHMMSSZ".
std::string MakeCalendar(const std::vector<CCalendarEvent>& events, std::string_view stamp);

// A text value with its backslashes, commas, semicolons and line breaks escaped.
std::string EscapeCalendarText(std::string_view text);
// One content line folded into lines of at most 75 octets each, every line ending in CRLF.
std::string FoldCalendarLine(std::string_view line);
// A UTC time as a DTSTAMP value.
std::string CalendarStamp(std::chrono::system_clock::time_point time);

// The calendar export of an inventory: written beside `path` and renamed over it when complete.
// Failures (a file that cannot be written, a table that cannot be read) are shown through the
// prompt, captioned "Export Failed"; false then.
bool ExportCalendar(const CTallyvestDoc& document, const std::filesystem::path& path, bool accruals,
                    std::string_view stamp);

} // namespace tv
