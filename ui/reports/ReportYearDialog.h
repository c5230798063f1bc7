#pragma once

#include <QDialog>

#include <string>

class QComboBox;

namespace tv {
class CBondList;
}

namespace tv::ui {

// The year of a Bonds Cashed In ("CI") or Bonds Exchanged ("EX") report: the years of the
// retirement dates of the inventory's bonds with that code, ascending, the latest preselected.
class CReportYearDialog : public QDialog {
    Q_OBJECT
public:
    CReportYearDialog(const CBondList& bonds, const std::string& code, QWidget* parent = nullptr);

    // The chosen year; -1 until OK and after Cancel.
    int Year() const { return m_year; }
    QComboBox* YearList() const { return m_years; }

public slots:
    void accept() override;
    void reject() override;

private:
    QComboBox* m_years = nullptr;
    int m_year = -1;
};

} // namespace tv::ui
