#pragma once

// The desktop program as its benchmarks drive it: Qt's offscreen platform, questions answered No
// on standard error, a temporary folder, and a main window with its document manager.

#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/TestEnvironment.h"
#include "ui/app/DocManager.h"
#include "ui/app/MainFrame.h"
#include "ui/shell/Profile.h"

#include "document/TallyvestDoc.h"
#include "engine/Month.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

namespace tv::bench {

// One bond of a benchmark's inventory.
struct BenchBond {
    const char* series;
    int denomination;
    int32_t issue;
};

// Bond i of a mix of the first `kinds` (up to six) of: Series MM and V ($100, issued over `years`
// years from `firstYear`), M ($100, 1970), RR ($1,000, 1990), TN ($100, 1968) and R ($1,000,
// 1965), each in the month i names.
inline BenchBond MixedBond(int i, int kinds, int firstYear, int years)
{
    const int month = 1 + i % 12;
    switch (i % kinds) {
    case 0:
        return {"MM", 100, MonthIndex(firstYear + i % years, month)};
    case 1:
        return {"V", 100, MonthIndex(firstYear + i % years, month)};
    case 2:
        return {"M", 100, MonthIndex(1970, month)};
    case 3:
        return {"RR", 1000, MonthIndex(1990, month)};
    case 4:
        return {"TN", 100, MonthIndex(1968, month)};
    default:
        return {"R", 1000, MonthIndex(1965, month)};
    }
}

// Writes an inventory priced for 01/2020 to `path`: `count` active bonds, bond i being `bondOf(i)`
// with the serial number "S<i>".
inline QString WriteInventory(const QString& path, int count, const std::function<BenchBond(int)>& bondOf)
{
    CTallyvestDoc doc;
    doc.OnNewDocument();
    std::string dateError;
    doc.SetPricingDate(MonthIndex(2020, 1), dateError);
    for (int i = 0; i < count; ++i) {
        std::string error;
        const BenchBond bond = bondOf(i);
        doc.AddBond("S" + std::to_string(i), bond.series, bond.denomination, bond.issue, 0, BondStatus::Active, -1,
                    error);
    }
    doc.OnSaveDocument(path.toStdString());
    return path;
}

// The application, a created (not yet shown) main window and its document manager.
struct CBenchWindow {
    CBenchWindow(int& argc, char** argv) : application(Offscreen(argc), argv)
    {
        frame.Create();
        documents = std::make_unique<ui::CDocManager>(frame);
    }

    QApplication application;
    CStderrPrompt prompt{Answer::No};
    test::CScopedPrompt usePrompt{&prompt};
    QTemporaryDir dir;
    ui::CProfile profile{dir.filePath("settings.ini")};
    ui::CMainFrame frame{profile};
    ui::CScriptedFileDialogs dialogs;
    ui::CScopedFileDialogs useDialogs{&dialogs};
    std::unique_ptr<ui::CDocManager> documents;

private:
    static int& Offscreen(int& argc)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};

} // namespace tv::bench
