#pragma once

// The desktop program as its benchmarks drive it: Qt's offscreen platform, questions answered No
// on standard error, a temporary folder, and a main window with its document manager.

#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/TestEnvironment.h"
#include "ui/app/DocManager.h"
#include "ui/app/MainFrame.h"
#include "ui/app/Profile.h"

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

// Writes an inventory priced for 01/2020 to `path`: `count` active bonds, bond i being `bondOf(i)`
// with the serial number "S<i>".
inline QString WriteInventory(const QString& path, int count, const std::function<BenchBond(int)>& bondOf)
{
    CTallyvestDoc doc;
    doc.OnNewDocument();
    doc.pricingDate = MonthIndex(2020, 1);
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
        documents = std::make_unique<ui::CDocManager>(frame, dialogs);
    }

    QApplication application;
    CStderrPrompt prompt{Answer::No};
    test::CScopedPrompt usePrompt{&prompt};
    QTemporaryDir dir;
    ui::CProfile profile{dir.filePath("settings.ini")};
    ui::CMainFrame frame{profile};
    ui::CScriptedFileDialogs dialogs;
    std::unique_ptr<ui::CDocManager> documents;

private:
    static int& Offscreen(int& argc)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};

} // namespace tv::bench
