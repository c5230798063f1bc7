#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace tv::ui {
class COXSeparator;
} // namespace tv::ui

namespace tv::update {

// "Redemption Values": shows the months the loaded tables can price and offers the automatic
// and the manual update. After either update dialog the range is read again; after a
// successful one the band shows the new range in red.
class CRedemptionValuesDialog : public QDialog {
    Q_OBJECT
public:
    // Opens a help topic; the desktop program installs its help window here.
    using HelpHandler = std::function<void(QWidget* owner, const QString& topic)>;
    static void SetHelpHandler(HelpHandler handler);
    // The topic the Help button and F1 open.
    static constexpr const char* HelpTopic = "::/05UsingMenus_05Tools_03Values.htm";

    explicit CRedemptionValuesDialog(QWidget* parent = nullptr);

private:
    void OnAutomaticUpdate();
    void OnManualUpdate();
    // Reads the range again whatever `updated` says; shows it in red when `updated`.
    void AfterUpdate(bool updated);
    void OnHelp();

    QLabel* m_title;
    QLabel* m_line1;
    QLabel* m_line2;
    ui::COXSeparator* m_autoHeading;
    ui::COXSeparator* m_manualHeading;
    QPushButton* m_autoButton;
    QPushButton* m_manualButton;
    QPushButton* m_close;
    QPushButton* m_help;
};

// "dates of " + first month + " through " + last month + ".", the months of the loaded range.
QString RangeText();

} // namespace tv::update
