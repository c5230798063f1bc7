/*
 * Builds three sort criteria, each a key list and an ascending/descending pair, and on OK hands
 * the chosen key indexes and directions to the document's SortBonds. Directions are tracked in
 * m_directions through the ascending button alone, since the two buttons of a criterion are
 * exclusive. A missing first key or a thrown sort keeps the dialog open with a message; only a
 * finished sort accepts.
 */
#include "ui/dialogs/AdvancedSortDialog.h"

#include "controls/DialogUnits.h"
#include "controls/OXSeparator.h"
#include "controls/ParentWindow.h"
#include "controls/RadioTabStop.h"
#include "controls/WaitCursor.h"
#include "ui/shell/HelpTopics.h"

#include "document/TallyvestDoc.h"
#include "platform/Prompt.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace tv::ui {

CAdvancedSortDialog::CAdvancedSortDialog(CTallyvestDoc& document, QWidget* parent) : QDialog(parent), m_doc(document)
{
    setObjectName("AdvancedSortDialog");
    setWindowTitle("Sort");
    const CDialogUnits du(*this);
    du.FixSize(*this, 272, 127);
    // Dialog-unit y of each criterion's heading and of its list row, 30 units apart.
    const int rows[3][2] = {{7, 17}, {37, 48}, {68, 79}}; // heading and list y of each criterion
    for (int i = 0; i < 3; ++i) {
        auto* heading = new COXSeparator(QString("Sort Criteria %1").arg(i + 1), this);
        heading->SetTextColor(COXSeparator::ActiveCaptionColor());
        du.Place(heading, 7, rows[i][0], 258, 9);
        m_keys[i] = new QComboBox(this);
        m_keys[i]->setObjectName(QString("Key%1").arg(i + 1));
        for (int key = 0; key < SortKeyCount; ++key)
            m_keys[i]->addItem(SortKeyTitle(key));
        // Only the first criterion starts on key 0; index -1 shows the other two lists empty.
        m_keys[i]->setCurrentIndex(i == 0 ? 0 : -1);
        du.Place(m_keys[i], 13, rows[i][1], 113, 12);
        m_ascending[i] = new QRadioButton("Ascending", this);
        du.Place(m_ascending[i], 145, rows[i][1], 49, 12);
        m_descending[i] = new QRadioButton("Descending", this);
        du.Place(m_descending[i], 209, rows[i][1], 54, 12);
        auto* group = new QButtonGroup(this);
        group->addButton(m_ascending[i]);
        group->addButton(m_descending[i]);
        // Checked before the toggled handler below is connected, so m_directions keeps its initial
        // true.
        m_ascending[i]->setChecked(true);
        OneTabStop(*group);
        // The heading labels its box; it tells the three criteria's directions apart too.
        m_keys[i]->setAccessibleName(heading->GetCaption());
        heading->Heads({m_ascending[i], m_descending[i]});
        // Checking Descending unchecks Ascending in the exclusive group, which records false here.
        connect(m_ascending[i], &QRadioButton::toggled, this, [this, i](bool on) { m_directions[i] = on; });
    }
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    auto* help = new QPushButton("Help", this);
    ok->setDefault(true);
    // The buttons start at x 57 and step 53 units: 57, 110, 163.
    int x = 57;
    for (QPushButton* button : {ok, cancel, help}) {
        button->setObjectName(button->text());
        du.Place(button, x, 106, 50, 14);
        x += 53;
    }
    connect(ok, &QPushButton::clicked, this, &CAdvancedSortDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CAdvancedSortDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, HelpTopic::Sort); });
}

void CAdvancedSortDialog::accept()
{
    const int key1 = m_keys[0]->currentIndex();
    // With no first key the message is shown and the dialog stays open.
    if (key1 < 0) {
        Prompt().MessageBox("Invalid Sort", "Please choose a column to sort.",
                            MsgStyle::Ok | MsgStyle::IconExclamation);
        return;
    }
    CWaitCursor wait;
    try {
        // An empty second or third list passes -1 as its key index.
        m_doc.SortBonds(key1, m_keys[1]->currentIndex(), m_keys[2]->currentIndex(), true, m_directions[0],
                        m_directions[1], m_directions[2], ParentOf(this));
    } catch (...) {
        // The override cursor is popped before the message box appears.
        wait.Restore();
        Prompt().MessageBox("Sort Failed", "An error occured while attempting to sort inventory.",
                            MsgStyle::Ok | MsgStyle::IconStop);
        return;
    }
    wait.Restore();
    QDialog::accept();
}

} // namespace tv::ui
