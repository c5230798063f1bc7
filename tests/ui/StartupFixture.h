#pragma once

#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/TableFixture.h"
#include "ui/app/ShellRegistration.h"
#include "ui/app/TallyvestApp.h"
#include "ui/shell/Profile.h"

#include "engine/Month.h"

#include <QTemporaryDir>

#include <memory>

// A start of the program as the start-up tests drive it: today is 05/2015, the tables of the
// program directory price every month up to then (with no rows), and the settings file, the
// desktop's registration folder and the file dialogs are the test's own.
struct StartupFixture {
    StartupFixture() : tables(tv::YearMonth{2015, 5})
    {
        tables.WriteRange(1, tv::MonthIndex(2015, 5));
        tables.WriteEmptySeries();
        tables.Reload();
    }

    // What the program starts with: the pieces above, and the picture when `showSplash`.
    tv::ui::CTallyvestApp::Environment Environment(bool showSplash = false)
    {
        tv::ui::CTallyvestApp::Environment environment;
        environment.profile = profile.get();
        environment.shell = &shell;
        environment.showSplash = showSplash;
        return environment;
    }
    std::unique_ptr<tv::ui::CTallyvestApp> MakeApp() { return std::make_unique<tv::ui::CTallyvestApp>(Environment()); }

    tv::test::CTableFixture tables;
    QTemporaryDir dir;
    std::unique_ptr<tv::ui::CProfile> profile = std::make_unique<tv::ui::CProfile>(dir.filePath("settings.ini"));
    tv::ui::CShellRegistration shell{dir.filePath("share")};
    tv::ui::CScriptedFileDialogs dialogs;
    tv::ui::CScopedFileDialogs useDialogs{&dialogs};
};
