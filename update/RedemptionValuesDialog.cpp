/*
 * Builds the dialog that shows which redemption-value tables are loaded and offers three ways to
 * change them: an automatic update from the server in the field, a manual update from a file or
 * folder, and restoring the previous set. Each way ends in AfterUpdate, which reloads the periods
 * and refreshes the source line. Only when the tables changed does it also call the registered
 * change handler and reprint the band's range in red. Help, saving the server and the change
 * notice go through handlers set once for the whole program by the static setters; an unset
 * handler is skipped. The body scrolls on short screens while Close and Help stay below it.
 */
#include "update/RedemptionValuesDialog.h"

#include "controls/Contrast.h"
#include "controls/OXSeparator.h"
#include "controls/ScreenFit.h"
#include "update/AutoUpdateDialog.h"
#include "update/ManualUpdateDialog.h"

#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/TallyvestException.h"
#include "platform/Prompt.h"
#include "tables/Manifest.h"
#include "tables/TableInstall.h"
#include "tables/TablesFolder.h"
#include "update/UpdateSettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace tv::update {

namespace {

// Shared by every instance and kept after a dialog closes; empty until the matching static setter
// is called.
CRedemptionValuesDialog::HelpHandler g_help;
CRedemptionValuesDialog::ServerSaver g_saveServer;
CRedemptionValuesDialog::TablesChanged g_tablesChanged;

// The white band is 44 dialog units high; a dialog unit is an eighth of the font's height.
int BandHeight(const QFontMetrics& metrics)
{
    // Example: a font 16 pixels high gives a band 16 * 44 / 8 = 88 pixels high; multiplying first
    // keeps the fraction from being lost.
    return metrics.height() * 44 / 8;
}

QLabel* BandText(const QString& text, QWidget* parent)
{
    // Black text on white whatever the application palette is; the band behind the label paints
    // the white.
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QLabel* Explanation(const char* text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A fixed width lets the layout give the wrapped text all the lines it needs.
    label->setFixedWidth(label->fontMetrics().averageCharWidth() * 52);
    return label;
}

// The dialog's text and update controls, scrolled when the screen is too short for them; as
// large as they want to be where it is not.
class CScrolledBody : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        // Without this the scroll area would ask for its own default size; the content's own hint
        // plus the frame on both sides lets the dialog open large enough to need no scroll bars
        // where the screen allows.
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

} // namespace

QString RangeText()
{
    // Reads the range of the tables now loaded, so after a change it shows the new set only once
    // LoadPeriods has run.
    const CCRVManager& tables = CCRVManager::Instance();
    return QStringLiteral("dates of %1 through %2.")
        .arg(QString::fromStdString(MonthToText(tables.GetFirstMonth())),
             QString::fromStdString(MonthToText(tables.GetLastMonth())));
}

QString SourceText()
{
    const std::filesystem::path folder = CCRVManager::Directory();
    QString text = QStringLiteral("Tables from %1").arg(QString::fromStdString(tables::DescribeFolder(folder)));
    // Each manifest field is added only when it is non-empty; with no readable manifest the text
    // is just the folder's description and a full stop.
    if (const std::optional<tables::Manifest> manifest = tables::ReadManifest(folder)) {
        if (!manifest->source.empty())
            text += QStringLiteral(": %1").arg(QString::fromStdString(manifest->source));
        if (!manifest->keyId.empty())
            text += QStringLiteral(", signed by key %1").arg(QString::fromStdString(manifest->keyId));
        if (!manifest->installed.empty())
            text += QStringLiteral(", installed %1").arg(QString::fromStdString(manifest->installed));
    }
    return text + QLatin1Char('.');
}

bool SampleTablesInUse()
{
    const std::optional<tables::Manifest> manifest = tables::ReadManifest(CCRVManager::Directory());
    // False when no manifest can be read, so an unknown set is not announced as the sample.
    return manifest && manifest->sample;
}

void CRedemptionValuesDialog::SetHelpHandler(HelpHandler handler)
{
    g_help = std::move(handler);
}

void CRedemptionValuesDialog::SetServerSaver(ServerSaver saver)
{
    g_saveServer = std::move(saver);
}

void CRedemptionValuesDialog::SetTablesChangedHandler(TablesChanged handler)
{
    g_tablesChanged = std::move(handler);
}

CRedemptionValuesDialog::CRedemptionValuesDialog(QWidget* parent)
    : QDialog(parent), m_title(nullptr), m_line1(nullptr), m_line2(nullptr),
      m_autoHeading(new ui::COXSeparator(QStringLiteral("Automatic Update"), this)),
      m_manualHeading(new ui::COXSeparator(QStringLiteral("Manual Update"), this)),
      m_autoButton(new QPushButton(QStringLiteral("Automatic Update"), this)),
      m_manualButton(new QPushButton(QStringLiteral("Manual Update"), this)),
      m_close(new QPushButton(QStringLiteral("Close"), this)), m_help(new QPushButton(QStringLiteral("Help"), this))
{
    m_source = new QLabel(this);
    m_source->setObjectName(QStringLiteral("tablesSource"));
    m_source->setWordWrap(true);
    m_source->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Always built; ShowSource shows it only while the manifest marks the set in use as the
    // sample.
    m_sample = new QLabel(QString::fromLatin1(SampleNotice), this);
    m_sample->setObjectName(QStringLiteral("sampleNotice"));
    m_sample->setWordWrap(true);
    QFont strong = m_sample->font();
    strong.setBold(true);
    m_sample->setFont(strong);
    // Starts with the server from the settings; the edit is checked and stored only when an
    // automatic update begins (TakeServer).
    m_server = new QLineEdit(UpdateServer(), this);
    m_server->setObjectName(QStringLiteral("updateServer"));
    m_restore = new QPushButton(QStringLiteral("Restore previous tables"), this);
    m_restore->setObjectName(QStringLiteral("restorePrevious"));
    m_restore->setAutoDefault(false);
    setObjectName(QStringLiteral("RedemptionValuesDialog"));
    setWindowTitle(QStringLiteral("Redemption Values"));

    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("band"));
    band->setAutoFillBackground(true);
    QPalette white = band->palette();
    white.setColor(QPalette::Window, Qt::white);
    band->setPalette(white);
    // Fixed from the font, so the band keeps its height however the dialog is resized.
    band->setFixedHeight(BandHeight(fontMetrics()));
    m_title = BandText(QStringLiteral("Available Redemption Values"), band);
    m_line1 = BandText(QStringLiteral("Currently, the Tallyvest can price bonds with redemption"), band);
    m_line2 = BandText(RangeText(), band);
    m_title->setObjectName(QStringLiteral("title"));
    m_line1->setObjectName(QStringLiteral("rangeLine1"));
    m_line2->setObjectName(QStringLiteral("rangeLine2"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setSpacing(0);
    bandLayout->addWidget(m_title);
    bandLayout->addWidget(m_line1);
    bandLayout->addWidget(m_line2);

    m_autoHeading->setObjectName(QStringLiteral("automaticHeading"));
    m_manualHeading->setObjectName(QStringLiteral("manualHeading"));
    m_autoButton->setObjectName(QStringLiteral("automaticUpdate"));
    m_manualButton->setObjectName(QStringLiteral("manualUpdate"));
    m_close->setObjectName(QStringLiteral("close"));
    m_help->setObjectName(QStringLiteral("help"));
    m_autoHeading->SetTextColor(ui::COXSeparator::ActiveCaptionColor());
    m_manualHeading->SetTextColor(ui::COXSeparator::ActiveCaptionColor());
    // Enter closes the dialog; the update and Help buttons never take the default role when they
    // have focus.
    m_close->setDefault(true);
    m_autoButton->setAutoDefault(false);
    m_manualButton->setAutoDefault(false);
    m_help->setAutoDefault(false);

    auto* body = new QGridLayout;
    // Column 0, the explanations, takes the spare width; the buttons in column 1 keep their own
    // size.
    body->setColumnStretch(0, 1);
    body->addWidget(m_autoHeading, 0, 0, 1, 2);
    body->addWidget(Explanation("If your PC is Internet-ready, you may be able to use our one-step automated update "
                                "process. For more details, click on the Help button. To start the update, click on "
                                "the Automatic Update button.",
                                this),
                    1, 0);
    body->addWidget(m_autoButton, 1, 1, Qt::AlignVCenter);
    auto* serverRow = new QHBoxLayout;
    auto* serverLabel = new QLabel(QStringLiteral("Update &server:"), this);
    serverLabel->setBuddy(m_server);
    serverRow->addWidget(serverLabel);
    serverRow->addWidget(m_server, 1);
    body->addLayout(serverRow, 2, 0, 1, 2);
    body->addWidget(m_manualHeading, 3, 0, 1, 2);
    body->addWidget(Explanation("If your PC isn't Internet-ready, or if the above process failed, you need the "
                                "redemption values on diskette or on your hard drive. For more details, click on the "
                                "Help button. Once you have the values file, click on the Manual Update button.",
                                this),
                    4, 0);
    body->addWidget(m_manualButton, 4, 1, Qt::AlignVCenter);
    body->addWidget(m_restore, 5, 1);
    auto* rule = new ui::COXSeparator(QString(), this);
    rule->setObjectName(QStringLiteral("rule"));
    body->addWidget(rule, 6, 0, 1, 2);
    // Close and Help stay in sight under the scrolled part.
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(margin, 0, margin, margin);
    buttons->addStretch();
    buttons->addWidget(m_close);
    buttons->addWidget(m_help);

    // No parent here: setWidget gives the content to the scroll area, which owns it from then on.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(band);
    auto* margins = new QVBoxLayout;
    margins->addWidget(m_source);
    margins->addWidget(m_sample);
    margins->setContentsMargins(margin, margin, margin, 0);
    margins->addLayout(body);
    contentLayout->addLayout(margins);
    auto* scroll = new CScrolledBody(this);
    scroll->setObjectName(QStringLiteral("DialogScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // The content follows the viewport's size, so it fills the width when there is room, and
    // scroll bars appear only when the viewport is smaller than the content's minimum.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    ui::KeepDialogOnScreen(*this);

    // Tab goes down the dialog as it reads: the server field after the button above it.
    QWidget* const order[] = {m_autoButton, m_server, m_manualButton, m_restore, m_close, m_help};
    // Each pair links one widget to the next, giving the chain automatic update, server, manual
    // update, restore, Close, Help.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    m_autoHeading->Heads({m_autoButton, m_server});
    m_manualHeading->Heads({m_manualButton, m_restore});

    connect(m_autoButton, &QPushButton::clicked, this, &CRedemptionValuesDialog::OnAutomaticUpdate);
    connect(m_manualButton, &QPushButton::clicked, this, &CRedemptionValuesDialog::OnManualUpdate);
    connect(m_restore, &QPushButton::clicked, this, &CRedemptionValuesDialog::OnRestorePrevious);
    // Runs once restore exists, so the button starts enabled or disabled to match the tables in
    // use.
    ShowSource();
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, &CRedemptionValuesDialog::OnHelp);
    // The platform's help key works anywhere in the dialog, like the Help button.
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, &CRedemptionValuesDialog::OnHelp);
}

bool CRedemptionValuesDialog::TakeServer()
{
    // Surrounding spaces are dropped; whether PackageUrl can build a valid URL from the text
    // decides whether it is accepted.
    const QString server = m_server->text().trimmed();
    if (!PackageUrl(server).isValid()) {
        Prompt().MessageBox("Invalid Server",
                            "Please enter the update server as a host name with an optional :port, or as "
                            "https:// and a host name.",
                            MsgStyle::Ok | MsgStyle::IconExclamation);
        // Focus goes back to the field so the user can correct it; the update does not start.
        m_server->setFocus();
        return false;
    }
    // Only a changed server is written to the settings and handed to the saver; an unchanged one
    // writes nothing.
    if (server != UpdateServer()) {
        SetUpdateServer(server);
        if (g_saveServer)
            g_saveServer(server);
    }
    return true;
}

void CRedemptionValuesDialog::OnAutomaticUpdate()
{
    if (!TakeServer())
        return;
    bool updated = false;
    {
        // Scoped so the update dialog is destroyed before AfterUpdate runs.
        CAutoUpdateDialog dialog(this);
        updated = dialog.exec() == QDialog::Accepted;
    }
    // Called even when the dialog was not accepted: the periods and the source line are refreshed
    // either way, and only the change notice depends on `updated`.
    AfterUpdate(updated);
}

void CRedemptionValuesDialog::OnManualUpdate()
{
    bool updated = false;
    {
        CManualUpdateDialog dialog(this);
        updated = dialog.exec() == QDialog::Accepted;
    }
    AfterUpdate(updated);
}

void CRedemptionValuesDialog::OnRestorePrevious()
{
    // The set in use goes back to the one before it: in the folder updates install into, or in
    // the installed folder in use.
    std::filesystem::path folder = tables::ManagedFolderOf(CCRVManager::Directory());
    if (folder.empty())
        folder = tables::InstallFolder();
    const tables::InstallResult result = tables::RestorePrevious(folder);
    // On failure the message is shown and nothing is reloaded; the band and source line keep their
    // text.
    if (!result.Succeeded()) {
        Prompt().MessageBox("Restore Failed", result.message, MsgStyle::Ok | MsgStyle::IconStop);
        return;
    }
    // Switches to the restored set, then counts it as an update so the band turns red and the
    // change handler is told.
    tables::UseChosenTablesFolder();
    AfterUpdate(true);
}

void CRedemptionValuesDialog::ShowSource()
{
    m_source->setText(SourceText());
    m_sample->setVisible(SampleTablesInUse());
    // Restoring works on an installed set in use (with no previous set it is put aside), or on the
    // previous or put-aside set of the folder updates install into.
    const bool installedInUse = !tables::ManagedFolderOf(CCRVManager::Directory()).empty();
    // Example: tables in use from a plain folder and no previous set in the install folder leave
    // the button disabled.
    m_restore->setEnabled(installedInUse || !tables::PreviousSet(tables::InstallFolder()).empty());
}

void CRedemptionValuesDialog::AfterUpdate(bool updated)
{
    try {
        // A load failure is shown but not passed on; the source line is still refreshed and, when
        // updated, the band still announces the change.
        CCRVManager::Instance().LoadPeriods();
    } catch (const CTallyvestException& error) {
        Prompt().ErrorBox(error.kind, error.message);
    }
    ShowSource();
    if (!updated)
        return;
    if (g_tablesChanged)
        g_tablesChanged();
    // Both range lines turn red so the new range stands out from the black title.
    for (QLabel* line : {m_line1, m_line2}) {
        QPalette palette = line->palette();
        // Red, as deep as it must be to read on the white band.
        palette.setColor(QPalette::WindowText, ui::ReadableShade(QColor(255, 0, 0), {Qt::white}));
        line->setPalette(palette);
    }
    // The new range is read after LoadPeriods above, so it describes the tables now loaded.
    m_line1->setText(QStringLiteral("The Tallyvest can now price bonds with redemption"));
    m_line2->setText(RangeText());
}

void CRedemptionValuesDialog::OnHelp()
{
    // Without a registered handler, both the Help button and the help key do nothing.
    if (g_help)
        g_help(this, QString::fromLatin1(HelpTopic));
}

} // namespace tv::update
