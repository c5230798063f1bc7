#pragma once

#include "reports/ReportKind.h"

#include <span>

namespace tv::ui {

// The Reports menu of an inventory window in menu order: each command and the report it starts;
// an id of 0 is a separator.
struct ReportMenuItem {
    int id;
    ReportKind kind;
    const char* MenuText() const; // "&&" shows as "&"
};
std::span<const ReportMenuItem> ReportMenuItems();

} // namespace tv::ui
