#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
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
    // Keeps a changed update server (the "UpdateServer" setting); the desktop program installs it.
    using ServerSaver = std::function<void(const QString& server)>;
    static void SetServerSaver(ServerSaver saver);
    // Called after the tables in use changed (an update, a restore): reprices the open inventories.
    using TablesChanged = std::function<void()>;
    static void SetTablesChangedHandler(TablesChanged handler);
    // The topic the Help button and F1 open.
    static constexpr const char* HelpTopic = "::/05UsingMenus_05Tools_03Values.htm";

    explicit CRedemptionValuesDialog(QWidget* parent = nullptr);

private:
    void OnAutomaticUpdate();
    void OnManualUpdate();
    void OnRestorePrevious();
    // Takes the server typed into the field; false (after saying why) when it is not one.
    bool TakeServer();
    // Reads the range again whatever `updated` says; shows it in red when `updated`.
    void AfterUpdate(bool updated);
    // Where the tables in use come from, and the sample-data notice.
    void ShowSource();
    void OnHelp();

    QLabel* m_title;
    QLabel* m_line1;
    QLabel* m_line2;
    QLabel* m_source;
    QLabel* m_sample;
    QLineEdit* m_server;
    QPushButton* m_restore;
    ui::COXSeparator* m_autoHeading;
    ui::COXSeparator* m_manualHeading;
    QPushButton* m_autoButton;
    QPushButton* m_manualButton;
    QPushButton* m_close;
    QPushButton* m_help;
};

// "dates of " + first month + " through " + last month + ".", the months of the loaded range.
QString RangeText();
// "Tables from <folder>: <source>, installed <time>." for the folder in use.
QString SourceText();
// Whether the tables in use are the illustrative sample data, and the words that say so.
bool SampleTablesInUse();
constexpr const char* SampleNotice = "Sample data: these tables are illustrative, not official redemption values.";

} // namespace tv::update
