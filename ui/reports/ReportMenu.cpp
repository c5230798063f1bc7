#include "ui/reports/ReportMenu.h"

#include "ui/app/CommandIds.h"

#include <array>

namespace tv::ui {

namespace {

struct KindOfCommand {
    int id;
    int kind;
};

const std::array kItems = {
    ReportMenuItem{32778, "Series V, MM, M Bonds && Thrift Notes"},
    ReportMenuItem{32779, "Series RR && R Bonds"},
    ReportMenuItem{32780, "Bonds too New to Cash"},
    ReportMenuItem{32813, "Series V && MM Bonds with an Interest-Penalty"},
    ReportMenuItem{32781, "Bonds No Longer Earning Interest"},
    ReportMenuItem{32783, "Series V && MM Bonds that may be Eligible for Tax Exemption"},
    ReportMenuItem{32815, "Bonds Cashed In"},
    ReportMenuItem{32816, "Bonds Exchanged for Series RR Bonds"},
    ReportMenuItem{32821, "Series V, MM, M Bonds && Thrift Notes Year-to-Date Interest"},
    ReportMenuItem{32823, "Bonds Selected from Active Inventory"},
    ReportMenuItem{0, nullptr},
    ReportMenuItem{32784, "Active Inventory"},
    ReportMenuItem{32814, "Open Inventories"},
};

const std::array kKinds = {
    KindOfCommand{32778, 0},          KindOfCommand{32779, 1},
    KindOfCommand{32780, 2},          KindOfCommand{32813, 3},
    KindOfCommand{32781, 4},          KindOfCommand{32783, 5},
    KindOfCommand{32815, 6},          KindOfCommand{32816, 7},
    KindOfCommand{32784, 8},          KindOfCommand{32814, 9},
    KindOfCommand{32821, 10},         KindOfCommand{32823, 11},
    KindOfCommand{cmd::FilePrint, 8}, KindOfCommand{cmd::FilePrintPreview, 8},
};

} // namespace

std::span<const ReportMenuItem> ReportMenuItems()
{
    return kItems;
}

bool IsReportCommand(int id)
{
    for (const ReportMenuItem& item : kItems)
        if (item.id != 0 && item.id == id)
            return true;
    return false;
}

int ReportKindOfCommand(int id)
{
    for (const KindOfCommand& entry : kKinds)
        if (entry.id == id)
            return entry.kind;
    return -1;
}

} // namespace tv::ui
