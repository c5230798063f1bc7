#include "ui/app/FirstStart.h"

#include "ui/app/DocManager.h"
#include "ui/app/MainFrame.h"
#include "ui/app/SplashWnd.h"
#include "ui/inventory/ChildFrame.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/shell/HelpWindow.h"

#include "document/TallyvestDoc.h"
#include "engine/BondList.h"
#include "platform/ProgramDirectory.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv::ui {

namespace {

FirstStartChooser g_chooser;

FirstStartChoice AskWithDialog(QWidget* parent)
{
    // The start-up picture goes first (its time, a click or a key): shown together, the picture
    // covered the welcome's buttons, and a click on it outside the welcome did nothing while the
    // welcome held the program. (The picture's own timer ends it, so this wait ends.)
    while (CSplashWnd::Current())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QDialog dialog(parent);
    dialog.setObjectName("FirstStartDialog");
    dialog.setWindowTitle("Welcome to Tallyvest");
    auto* text = new QLabel("Tallyvest keeps an inventory of your paper savings bonds and tells you what each one "
                            "is worth, what it has earned and when it stops earning.\n\n"
                            "How would you like to begin?",
                            &dialog);
    text->setWordWrap(true);
    auto* sample = new QPushButton("Open the &Sample Inventory", &dialog);
    auto* fresh = new QPushButton("Start a &New Inventory", &dialog);
    auto* guide = new QPushButton("Read &Getting Started", &dialog);
    sample->setObjectName("openSample");
    fresh->setObjectName("newInventory");
    guide->setObjectName("gettingStarted");
    sample->setEnabled(QFileInfo::exists(SampleInventoryPath()));
    fresh->setDefault(true);
    FirstStartChoice choice = FirstStartChoice::NewInventory;
    const auto choose = [&dialog, &choice](FirstStartChoice chosen) {
        choice = chosen;
        dialog.accept();
    };
    QObject::connect(sample, &QPushButton::clicked, &dialog, [&] { choose(FirstStartChoice::OpenSample); });
    QObject::connect(fresh, &QPushButton::clicked, &dialog, [&] { choose(FirstStartChoice::NewInventory); });
    QObject::connect(guide, &QPushButton::clicked, &dialog, [&] { choose(FirstStartChoice::GettingStarted); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(sample);
    buttons->addWidget(fresh);
    buttons->addWidget(guide);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addLayout(buttons);
    dialog.setMinimumWidth(dialog.fontMetrics().averageCharWidth() * 70);
    dialog.exec();
    return choice;
}

// Closes the new inventory of the start when nothing was done with it yet.
void CloseUntouched(CMainFrame& frame, CDocManager& documents, CTallyvestDoc* keep)
{
    for (CTallyvestDoc* doc : documents.Documents()) {
        if (doc == keep || doc->IsModified() || !doc->GetPathName().empty() || !doc->GetBondList().IsEmpty())
            continue;
        CTallyvestView* view = documents.ViewOf(*doc);
        for (QMdiSubWindow* window : frame.MdiArea()->subWindowList())
            if (view && view->ChildFrame() == window)
                window->close();
    }
}

} // namespace

void SetFirstStartChooser(FirstStartChooser chooser)
{
    g_chooser = std::move(chooser);
}

QString SampleInventoryPath()
{
    return QDir(QString::fromStdString(ProgramDirectory().string())).filePath("sample.tvx");
}

void OfferFirstStart(CMainFrame& frame, CDocManager& documents)
{
    const FirstStartChoice choice = g_chooser ? g_chooser(&frame) : AskWithDialog(&frame);
    switch (choice) {
    case FirstStartChoice::OpenSample:
        // The sample belongs to the program (often in a folder only the administrator may write):
        // the user works on an untitled copy of it.
        if (CTallyvestDoc* sample = documents.OpenCopy(SampleInventoryPath(), "Sample Inventory"))
            CloseUntouched(frame, documents, sample);
        break;
    case FirstStartChoice::NewInventory:
        if (documents.Documents().empty())
            documents.NewDocument();
        break;
    case FirstStartChoice::GettingStarted:
        if (documents.Documents().empty())
            documents.NewDocument();
        ShowHelpTopic(&frame, "::/getting-started.htm");
        break;
    }
}

} // namespace tv::ui
