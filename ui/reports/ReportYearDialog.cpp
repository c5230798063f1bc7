/*
 * Asks for the year of a cashed-in or exchanged report. The combo box lists the years that
 * ReportYears gives for the bonds and code, with the last one preselected. OK stores the chosen
 * year and closes the dialog, while Cancel resets the year to -1.
 */
#include "ui/reports/ReportYearDialog.h"

#include "controls/DialogUnits.h"
#include "controls/OXSeparator.h"

#include "platform/Prompt.h"
#include "reports/ReportSelection.h"

#include <QComboBox>
#include <QPushButton>

namespace tv::ui {

CReportYearDialog::CReportYearDialog(const CBondList& bonds, const std::string& code, QWidget* parent) : QDialog(parent)
{
    setObjectName("ReportYearDialog");
    setWindowTitle(QString::fromStdString(ReportYearCaption(code)));
    const CDialogUnits du(*this);
    du.FixSize(*this, 118, 53);
    auto* header = new COXSeparator("Year", this);
    header->SetTextColor(COXSeparator::ActiveCaptionColor());
    du.Place(header, 7, 7, 104, 8);
    m_years = new QComboBox(this);
    m_years->setObjectName("Years");
    du.Place(m_years, 34, 15, 48, 12);
    m_years->setAccessibleName(header->GetCaption()); // the heading over the box is its label
    for (int year : ReportYears(bonds, code))
        m_years->addItem(QString::number(year));
    // With no years the count is 0, so index -1 selects nothing, and OK then shows the message
    // instead of closing.
    m_years->setCurrentIndex(m_years->count() - 1);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OK");
    ok->setDefault(true);
    du.Place(ok, 7, 32, 50, 14);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Cancel");
    du.Place(cancel, 61, 32, 50, 14);
    connect(ok, &QPushButton::clicked, this, &CReportYearDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CReportYearDialog::reject);
}

void CReportYearDialog::accept()
{
    // Keeps the dialog open with m_year untouched when nothing is selected.
    if (m_years->currentIndex() < 0) {
        Prompt().MessageBox(NoYearChosenCaption, NoYearChosenText, MsgStyle::Ok | MsgStyle::IconExclamation);
        return;
    }
    // Each item's text is its year, as added with QString::number.
    m_year = m_years->currentText().toInt();
    QDialog::accept();
}

void CReportYearDialog::reject()
{
    m_year = -1;
    QDialog::reject();
}

} // namespace tv::ui
