#pragma once

#include "reports/ReportKind.h"

#include <cstdint>
#include <string>

namespace tv {

class CBondList;

// The page information of one print job, as the print framework keeps it: the report's page range
// and the range being printed.
struct ReportPrintInfo {
    int minPage = 1;
    int maxPage = 1;  // the report's last page; only that page carries the totals and legend
    int fromPage = 1; // first page printed
    int toPage = 1;   // last page printed, the "of" of the footer
    int currentPage = 1;
};

// What the pages of one report are drawn from.
struct ReportJob {
    ReportKind kind = ReportKind::ActiveInventory;
    const CBondList* reportList = nullptr; // filled by the preparation, read by every page
    int32_t pricingDate = -1;              // of the active inventory
    int reportYear = -1;                   // kinds 6 and 7
    std::string printDate;                 // "MM/DD/YYYY", the day the report is printed
};

// "MM/DD/YYYY".
std::string FormatPrintDate(int year, int month, int day);

} // namespace tv
