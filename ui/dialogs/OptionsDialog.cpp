/*
 * Builds the Options dialog, which loads the start-up choice and two notice flags from the
 * settings in memory and writes them back on OK. The radio group updates m_pendingStartup, which
 * starts as the stored value. A stored value that is not one of the three choices is therefore
 * kept unless the user picks a button. Cancel leaves the settings as they were.
 */
#include "ui/dialogs/OptionsDialog.h"

#include "controls/DialogUnits.h"
#include "controls/OXSeparator.h"
#include "controls/RadioTabStop.h"
#include "ui/shell/HelpTopics.h"

#include "platform/Settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace tv::ui {

namespace {

// The index of each value is also its button's id in the group, and the value is stored as the
// setting as it stands.
constexpr const char* StartupChoices[3] = {"NEW", "LAST", "NONE"};

} // namespace

COptionsDialog::COptionsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("OptionsDialog");
    setWindowTitle("Options");
    const CDialogUnits du(*this);
    du.FixSize(*this, 200, 124);
    auto* startup = new COXSeparator("Startup", this);
    startup->SetTextColor(COXSeparator::ActiveCaptionColor());
    du.Place(startup, 7, 7, 172, 9);
    const char* texts[3] = {"New (empty) inventory", "Last closed inventory", "No inventory"};
    // One group: the arrow keys move the choice. With a setting outside the three no button is
    // checked until the user picks one.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < 3; ++i) {
        m_startup[i] = new QRadioButton(texts[i], this);
        m_startup[i]->setObjectName(StartupChoices[i]);
        du.Place(m_startup[i], 20, 19 + i * 12, 120, 10);
        group->addButton(m_startup[i], i);
        startup->Heads({m_startup[i]});
    }
    OneTabStop(*group);
    // idToggled is emitted for both the button that is unchecked and the one that is checked, so
    // only the checked one is recorded.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            m_pendingStartup = StartupChoices[id];
    });
    auto* recalculate = new COXSeparator("Recalculate", this);
    recalculate->SetTextColor(COXSeparator::ActiveCaptionColor());
    du.Place(recalculate, 7, 58, 172, 9);
    m_notice = new QCheckBox("Show \"Current Date\" notice when opening file", this);
    m_notice->setObjectName("Notice");
    du.Place(m_notice, 20, 70, 160, 10);
    recalculate->Heads({m_notice});
    m_since = new QCheckBox("Show what changed when the date moves later", this);
    m_since->setObjectName("SinceSummary");
    du.Place(m_since, 20, 82, 160, 10);

    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    auto* help = new QPushButton("Help", this);
    ok->setDefault(true);
    int x = 14;
    for (QPushButton* button : {ok, cancel, help}) {
        button->setObjectName(button->text());
        du.Place(button, x, 103, 50, 14);
        x += 54;
    }
    connect(ok, &QPushButton::clicked, this, &COptionsDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &COptionsDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, HelpTopic::Options); });

    const ProgramSettings& settings = Settings();
    // This is set before the buttons are checked, so an unrecognized setting survives when no
    // button matches it.
    m_pendingStartup = settings.startupInventory;
    for (int i = 0; i < 3; ++i)
        if (settings.startupInventory == StartupChoices[i])
            m_startup[i]->setChecked(true);
    // The defaults differ: the notice is checked only for exactly "YES", while the summary is
    // checked for anything but exactly "NO".
    m_notice->setChecked(settings.showCurrentDateNotice == "YES");
    m_since->setChecked(settings.showSinceSummary != "NO");
}

void COptionsDialog::accept()
{
    // Only the in-memory settings change here; nothing is written to disk.
    Settings().startupInventory = m_pendingStartup;
    Settings().showCurrentDateNotice = m_notice->isChecked() ? "YES" : "NO";
    Settings().showSinceSummary = m_since->isChecked() ? "YES" : "NO";
    QDialog::accept();
}

} // namespace tv::ui
