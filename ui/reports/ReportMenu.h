#pragma once

#include <span>

namespace tv::ui {

// The Reports menu of an inventory window: command ids in menu order (0 a separator) and texts.
struct ReportMenuItem {
    int id;
    const char* menuText; // "&&" shows as "&"
};
std::span<const ReportMenuItem> ReportMenuItems();
bool IsReportCommand(int id);
// The report kind a command starts (the Reports menu, File Print and File Print Preview), -1 else.
int ReportKindOfCommand(int id);

} // namespace tv::ui
