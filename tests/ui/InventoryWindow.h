#pragma once

#include "tests/support/ScriptedFileDialogs.h"
#include "ui/app/DocManager.h"
#include "ui/app/MainFrame.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/shell/Profile.h"

#include "tests/support/TableFixture.h"

#include "engine/Month.h"

#include <QTemporaryDir>

#include <memory>

// A main window with its document manager over tables written by the test: every month from
// 05/1941 to 12/2026 can be priced, today is 12/2026, and the series tables hold no rows (bonds
// validate and get zero figures). Message boxes are scripted through `tables.prompt`.
struct InventoryWindow {
    InventoryWindow()
    {
        tables.WriteRange(1, tv::MonthIndex(2026, 12));
        tables.WriteEmptySeries();
        tables.Reload();
        profile = std::make_unique<tv::ui::CProfile>(dir.filePath("settings.ini"));
        frame = std::make_unique<tv::ui::CMainFrame>(*profile);
        frame->Create();
        documents = std::make_unique<tv::ui::CDocManager>(*frame);
        documents->RegisterCommands(frame->Commands());
        frame->show();
    }
    ~InventoryWindow()
    {
        documents.reset();
        frame.reset();
    }
    tv::ui::CTallyvestView* NewInventory()
    {
        tv::CTallyvestDoc* doc = documents->NewDocument();
        return doc ? documents->ViewOf(*doc) : nullptr;
    }

    tv::test::CTableFixture tables;
    QTemporaryDir dir;
    tv::ui::CScriptedFileDialogs dialogs;
    tv::ui::CScopedFileDialogs useDialogs{&dialogs};
    std::unique_ptr<tv::ui::CProfile> profile;
    std::unique_ptr<tv::ui::CMainFrame> frame;
    std::unique_ptr<tv::ui::CDocManager> documents;
};
