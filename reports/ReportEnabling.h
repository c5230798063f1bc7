#pragma once

#include "reports/ReportKind.h"

#include <string>

namespace tv {

class CBondList;

// What the enabling rules look at besides the active inventory's bond list.
struct ReportEnablingState {
    int selectedRows = 0;  // rows selected in the inventory list
    int openDocuments = 1; // open inventory documents
};

// Whether the command of a kind is enabled, from the counters the bond list keeps.
bool IsReportEnabled(ReportKind kind, const CBondList& bondList, const ReportEnablingState& state);
// Why the command of a kind is disabled, for a tool that has no greyed menu to show it.
std::string ReportDisabledReason(ReportKind kind);

} // namespace tv
