/*
 * Shows the cash-in planner for one inventory. The user types an amount and a month, and the
 * window lists every bond that can be cashed that month, runs PlanCashIn to choose which of them
 * to cash, and shows the plan's figures beside the alternatives. Changes to the amount, the month
 * or a Keep box clear the last marking note and schedule a refresh, and document updates schedule
 * one too. Refresh rebuilds the candidate list only when m_documentChanged is set or the month has
 * changed. Kept bonds are remembered by BondKey rather than by row, and the chosen plan can be
 * marked as cashed, exported as CSV or printed.
 */
#include "ui/planning/CashInPlanWindow.h"

#include "controls/FileDialogs.h"
#include "controls/OXMaskedEdit.h"
#include "controls/OXNumericEdit.h"
#include "controls/ScreenFit.h"
#include "engine/Amount.h"
#include "engine/Month.h"
#include "engine/Series.h"
#include "engine/TallyvestException.h"
#include "planning/CashInPlanCsv.h"
#include "ui/dialogs/RetireBondDialog.h"
#include "ui/inventory/TallyvestListCtrl.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/planning/PlanTableModel.h"
#include "ui/reports/ReportPrintDialogs.h"
#include "ui/reports/ReportPrinting.h"
#include "ui/shell/HelpTopics.h"
#include "update/RedemptionValuesDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <sstream>

namespace tv::ui {

namespace {

// The guide page that both F1 and the Help button open.
constexpr const char* HelpPage = "::/deciding-what-to-cash.htm";

// Plan figures are held in cents; they are shown as $ followed by FormatAmount's text of the
// converted amount.
QString Dollars(int64_t cents)
{
    return QString::fromStdString("$" + FormatAmount(CentsToAmount(cents), true));
}

QString MonthText(int32_t month)
{
    return QString::fromStdString(MonthToText(month));
}

// Only exactly one takes the singular, so a count of 0 reads "0 bonds".
QString Bonds(size_t count)
{
    return count == 1 ? QObject::tr("1 bond") : QObject::tr("%1 bonds").arg(count);
}

// The table's Space toggles the Keep box of the row with the focus, whichever cell has it.
class CKeepKey : public QObject {
public:
    // The table is the parent, so the filter lives exactly as long as the table it watches.
    CKeepKey(QTableView* table, CPlanTableModel* model) : QObject(table), m_table(table), m_model(model) {}

protected:
    // Only an unmodified Space is taken, and it returns true to swallow the key. Other keys,
    // Shift+Space, or no current cell let the table handle the event as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space ||
            static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
            return false;
        const QModelIndex current = m_table->currentIndex();
        if (!current.isValid())
            return false;
        // The Keep cell of the focused row is read and flipped, whichever column holds the focus.
        const QModelIndex keep = m_model->index(current.row(), CPlanTableModel::ColKeep);
        const bool kept = m_model->data(keep, Qt::CheckStateRole).toInt() == Qt::Checked;
        m_model->setData(keep, kept ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }

private:
    QTableView* m_table;
    CPlanTableModel* m_model;
};

// The window is a window to a screen reader (a plain widget reads as a filler).
QAccessibleInterface* PlannerAccessible(const QString& className, QObject* object)
{
    // Answers only for widgets of exactly this class; returning nullptr leaves every other object
    // to the other accessibility factories.
    if (object && object->isWidgetType() && className == QLatin1String(CCashInPlanWindow::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

CCashInPlanWindow::CCashInPlanWindow(CTallyvestView& view) : CInventoryToolWindow(view)
{
    setObjectName("CashInPlanWindow");
    // The function-local static installs the factory once per process, however many planners are
    // opened.
    static const bool accessible = [] {
        QAccessible::installFactory(PlannerAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    // Remembered so OnUpdate can tell whether the pricing date moved and whether the month field
    // still shows the old one.
    m_pricingDate = m_doc.GetPricingDate();
    BuildControls();
    // On the screen whole, title bar and buttons included, whatever the scale; F1 opens its page of
    // the guide.
    PlaceOnScreen(*this, QSize(860, 560), &view);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [this] { OpenHelpTopic(this, HelpPage); });
    // Refresh runs directly, so the window opens already filled.
    Refresh();
}

void CCashInPlanWindow::BuildControls()
{
    // The request: the amount and the month.
    m_amount = new COXNumericEdit;
    m_amount->setObjectName("amount");
    // Ten integer digits, the same as the widest figure the fixed width below is measured on.
    m_amount->SetMaxIntegerDigits(10);
    m_amount->setFixedWidth(fontMetrics().horizontalAdvance("9,999,999,999.99") + 16);
    auto* amountLabel = new QLabel(tr("&Amount to raise:"));
    amountLabel->setBuddy(m_amount);
    m_month = new COXMaskedEdit;
    m_month->setObjectName("month");
    // MM/YYYY, the form Refresh reads with TextToMonth and asks for when the month is invalid.
    m_month->SetMask("##/####");
    m_month->SetText(MonthText(m_doc.GetPricingDate()));
    m_month->setFixedWidth(fontMetrics().horizontalAdvance("00/00000") + 12);
    auto* monthLabel = new QLabel(tr("&Month to cash:"));
    monthLabel->setBuddy(m_month);
    // A new amount or month makes a new plan, so the note about the last marking no longer
    // applies. The refresh is scheduled with false here, whereas document updates pass true.
    connect(m_amount, &QLineEdit::textChanged, this, [this] {
        m_marked.clear();
        ScheduleRefresh(false);
    });
    connect(m_month, &QLineEdit::textChanged, this, [this] {
        m_marked.clear();
        ScheduleRefresh(false);
    });
    auto* request = new QHBoxLayout;
    request->addWidget(amountLabel);
    request->addWidget(m_amount);
    request->addSpacing(12);
    request->addWidget(monthLabel);
    request->addWidget(m_month);
    request->addSpacing(12);
    auto* hint = new QLabel(tr("Tick Keep (or press Space) to leave a bond out of the plan."));
    hint->setObjectName("keepHint");
    hint->setWordWrap(true);
    request->addWidget(hint, 1);

    // Sample tables are never taken for official values: the window says so while they are in use.
    m_sampleNotice = new QLabel(QString::fromLatin1(update::SampleNotice));
    m_sampleNotice->setObjectName("sampleNotice");
    m_sampleNotice->setWordWrap(true);
    QFont strong = m_sampleNotice->font();
    strong.setBold(true);
    m_sampleNotice->setFont(strong);

    // The bonds.
    m_model = new CPlanTableModel(this);
    // Keep toggles from the model arrive as inventory rows, and SetKept records them by bond key.
    connect(m_model, &CPlanTableModel::KeepToggled, this, &CCashInPlanWindow::SetKept);
    m_table = new QTableView;
    m_table->setObjectName("planTable");
    m_table->setAccessibleName(tr("Bonds that can be cashed"));
    m_table->setAccessibleDescription(
        tr("The bonds the plan cashes come first, marked Cash; tick Keep to leave a bond out of the plan."));
    m_table->setModel(m_model);
    m_table->setSortingEnabled(true);
    // Sorted by the Plan column, descending, to begin with; this is the order the table's
    // accessible description announces.
    m_table->horizontalHeader()->setSortIndicator(CPlanTableModel::ColPlan, Qt::DescendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control instead of moving between cells, so the tab order
    // set below holds.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_table->setAlternatingRowColors(true);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->installEventFilter(new CKeepKey(m_table, m_model));

    // The plan's figures, and what the simple rules would give up instead.
    const auto figure = [](const char* name) {
        auto* label = new QLabel;
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    m_total = figure("total");
    m_surplus = figure("surplus");
    m_givenUp = figure("givenUp");
    m_taxable = figure("taxable");
    m_oldest = figure("oldestFirst");
    m_fewest = figure("fewestBonds");
    m_note = figure("note");
    auto* figures = new QGridLayout;
    figures->setVerticalSpacing(2);
    figures->addWidget(m_total, 0, 0, Qt::AlignTop);
    figures->addWidget(m_oldest, 0, 1, Qt::AlignTop);
    figures->addWidget(m_surplus, 1, 0, Qt::AlignTop);
    figures->addWidget(m_fewest, 1, 1, Qt::AlignTop);
    figures->addWidget(m_givenUp, 2, 0, Qt::AlignTop);
    figures->addWidget(m_taxable, 2, 1, Qt::AlignTop);
    figures->addWidget(m_note, 3, 0, 1, 2);
    figures->setColumnStretch(0, 1);
    figures->setColumnStretch(1, 1);

    // The commands.
    auto* buttons = new QHBoxLayout;
    // With autoDefault off, none of these buttons becomes the default button when it takes the
    // focus.
    const auto button = [this, buttons](const char* name, const QString& text, auto slot) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    m_mark = button("markCashed", tr("Mark these as &Cashed"), [this] { MarkPlanAsCashed(); });
    m_print = button("print", tr("&Print..."), [this] { PrintPlan(); });
    m_export = button("export", tr("E&xport CSV..."), [this] { OnExportCsv(); });
    buttons->addStretch();
    button("help", tr("&Help"), [this] { OpenHelpTopic(this, HelpPage); });
    button("close", tr("Close"), [this] { close(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(request);
    layout->addWidget(m_sampleNotice);
    layout->addWidget(m_table, 1);
    layout->addLayout(figures);
    layout->addLayout(buttons);
    // Tab runs from the request through the table to the three plan commands.
    QWidget* order[] = {m_amount, m_month, m_table, m_mark, m_print, m_export};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    m_amount->setFocus();
}

void CCashInPlanWindow::OnUpdate(UpdateHint, const CBond*, std::span<const int32_t>)
{
    // The month follows the pricing date until the user types another.
    if (m_doc.GetPricingDate() != m_pricingDate) {
        // The field moves with the pricing date only while it still shows the old pricing month.
        // For example, if pricing moves from month A to month B and the field shows A, it becomes
        // B; a month the user typed stays as it is.
        if (m_month->GetText() == MonthText(m_pricingDate))
            m_month->SetText(MonthText(m_doc.GetPricingDate()));
        m_pricingDate = m_doc.GetPricingDate();
    }
    // Any document update reschedules the plan, whether or not the pricing date changed.
    ScheduleRefresh(true);
}

// Gives one key per inventory row, in row order. Equal series, denomination, serial and issue
// month get occurrences 0, 1, 2 and so on in row order, so two identical entries keep distinct
// keys. For example, if rows 3 and 7 hold the same bond, row 3 gets occurrence 0 and row 7 gets
// occurrence 1.
std::vector<CCashInPlanWindow::BondKey> CCashInPlanWindow::KeysOfList() const
{
    std::vector<BondKey> keys;
    std::map<std::tuple<std::string, int32_t, std::string, int32_t>, int> seen;
    for (const auto& bond : m_doc.GetBondList()) {
        auto fields = std::make_tuple(bond->series, bond->denomination, bond->serialNumber, bond->issueDate);
        const int occurrence = seen[fields]++;
        keys.emplace_back(std::get<0>(fields), std::get<1>(fields), std::get<2>(fields), std::get<3>(fields),
                          occurrence);
    }
    return keys;
}

// Returns the inventory rows whose key is in m_kept, in ascending order, which Refresh's
// binary_search relies on. A kept key whose bond has left the list matches no row and is ignored.
std::vector<int32_t> CCashInPlanWindow::KeptRows() const
{
    std::vector<int32_t> rows;
    if (m_kept.empty())
        return rows;
    const std::vector<BondKey> keys = KeysOfList();
    for (size_t row = 0; row < keys.size(); ++row)
        if (std::find(m_kept.begin(), m_kept.end(), keys[row]) != m_kept.end())
            rows.push_back(static_cast<int32_t>(row));
    return rows;
}

// Rows outside the current list are ignored. Keeping a key that is already kept, or releasing one
// that is not kept, leaves m_kept as it is, but the marking note is still cleared and a refresh
// still scheduled.
void CCashInPlanWindow::SetKept(int inventoryRow, bool kept)
{
    const std::vector<BondKey> keys = KeysOfList();
    if (inventoryRow < 0 || static_cast<size_t>(inventoryRow) >= keys.size())
        return;
    const BondKey& key = keys[static_cast<size_t>(inventoryRow)];
    const auto found = std::find(m_kept.begin(), m_kept.end(), key);
    if (kept && found == m_kept.end())
        m_kept.push_back(key);
    else if (!kept && found != m_kept.end())
        m_kept.erase(found);
    m_marked.clear();
    ScheduleRefresh(false);
}

void CCashInPlanWindow::Refresh()
{
    setWindowTitle(tr("Plan a Cash-In - %1").arg(QString::fromStdString(m_doc.GetTitle())));
    m_sampleNotice->setVisible(update::SampleTablesInUse());
    // The old plan is dropped first, so that any failure below leaves no stale plan on show.
    m_plan = {};
    m_hasPlan = false;
    QString problem;
    // A negative month means the field does not hold a full, valid month; the candidates are
    // cleared in that case.
    const int32_t month = TextToMonth(m_month->GetText().toStdString());
    const int64_t raise = AmountToCents(m_amount->GetValue());
    const std::vector<int32_t> keptRows = KeptRows();
    if (month < 0) {
        problem = tr("Type the month to cash in, as MM/YYYY.");
        m_bonds.clear();
        m_bondsMonth = -1;
    } else {
        try {
            std::string errorText;
            // Every bond that can be cashed, the kept ones too, so their boxes can be cleared.
            if (m_documentChanged || month != m_bondsMonth) {
                CCashInPlan all;
                m_bonds.clear();
                m_bondsMonth = -1;
                if (PlanCashIn(m_doc.GetBondList(), {month, 0, {}}, all, errorText)) {
                    m_bonds = std::move(all.candidates);
                    m_bondsMonth = month;
                    m_documentChanged = false;
                }
            }
            // A mismatch here means this call's candidate run failed, so its error text becomes
            // the problem note. With no amount (raise of 0 or less), there are candidates but no
            // plan.
            if (m_bondsMonth != month)
                problem = QString::fromStdString(errorText);
            else if (raise > 0)
                m_hasPlan = PlanCashIn(m_doc.GetBondList(), {month, raise, keptRows}, m_plan, errorText);
        } catch (const CTallyvestException& e) {
            // The exception's caption and message become the note, and the candidates are dropped
            // so that the next refresh runs them again.
            problem = QString::fromStdString(e.caption + ": " + e.message);
            m_bonds.clear();
            m_bondsMonth = -1;
            m_hasPlan = false;
        }
    }

    std::vector<CPlanTableModel::Row> rows;
    rows.reserve(m_bonds.size());
    std::vector<int32_t> chosen;
    // The inventory rows the plan cashes; each candidate row is looked up in them below to set its
    // Cash mark.
    if (m_hasPlan && m_plan.reachable)
        for (size_t i : m_plan.chosen)
            chosen.push_back(m_plan.candidates[i].row);
    for (const CPlanBond& bond : m_bonds) {
        CPlanTableModel::Row row;
        row.bond = bond;
        // Kept and chosen are both matched by inventory row, the key the plan and the model share.
        row.kept = std::binary_search(keptRows.begin(), keptRows.end(), bond.row);
        row.chosen = std::binary_search(chosen.begin(), chosen.end(), bond.row);
        rows.push_back(std::move(row));
    }
    // Columns are fitted only when the table goes from empty to filled, so column widths the user
    // set survive later refreshes.
    const bool firstRows = m_model->rowCount() == 0;
    m_model->SetRows(std::move(rows));
    if (firstRows && m_model->rowCount() > 0)
        FitColumns();

    ShowFigures();
    // Shown after ShowFigures, so the problem replaces whatever note FillFigures put up.
    if (!problem.isEmpty())
        ShowNote(problem, true);
    emit Planned();
}

// Wide enough for each column's texts in bold, as the plan's rows show them, whichever rows the
// plan takes later; the first thousand rows stand for the rest.
void CCashInPlanWindow::FitColumns()
{
    QFont bold = m_table->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int rows = std::min(m_model->rowCount(), 1000);
    QHeaderView* header = m_table->horizontalHeader();
    // resizeColumnsToContents first gives each column its width in the regular font; the loop
    // below only widens from there.
    m_table->resizeColumnsToContents();
    const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    for (int column = CPlanTableModel::ColPlan; column < CPlanTableModel::ColumnCount; ++column) {
        // The Plan column is also measured on the word Cash, which its rows may show after a later
        // plan even if none shows it now.
        int width =
            metrics.horizontalAdvance(column == CPlanTableModel::ColPlan ? CPlanTableModel::tr("Cash") : QString());
        for (int row = 0; row < rows; ++row)
            width = std::max(width, metrics.horizontalAdvance(m_model->index(row, column).data().toString()));
        // A column is never made narrower than resizeColumnsToContents left it.
        header->resizeSection(column, std::max(header->sectionSize(column), width + padding));
    }
}

void CCashInPlanWindow::ShowNote(const QString& text, bool problem)
{
    // An empty text hides the note, and a problem note is drawn in red.
    m_note->setText(text);
    m_note->setStyleSheet(problem ? "color: #b00020" : QString());
    m_note->setVisible(!text.isEmpty());
}

void CCashInPlanWindow::ShowFigures()
{
    FillFigures();
    // An empty figure is hidden, so it is no silent stop for a screen reader.
    for (QLabel* label : {m_total, m_surplus, m_givenUp, m_taxable, m_oldest, m_fewest})
        label->setVisible(!label->text().isEmpty());
}

void CCashInPlanWindow::FillFigures()
{
    const bool shown = m_hasPlan && m_plan.reachable;
    for (QLabel* label : {m_total, m_surplus, m_givenUp, m_taxable, m_oldest, m_fewest})
        label->clear();
    // Mark needs a reachable plan that chooses at least one bond; Print and Export need only a
    // reachable plan.
    m_mark->setEnabled(shown && !m_plan.chosen.empty());
    m_print->setEnabled(shown);
    m_export->setEnabled(shown);
    QStringList notes;
    // The marking note leads the notes until the amount, the month or a Keep box changes.
    if (!m_marked.isEmpty())
        notes << m_marked;
    if (!m_hasPlan) {
        // Asks for the amount only when candidates exist. When there are none, Refresh's problem
        // note takes over after this.
        if (m_bondsMonth >= 0 && m_amount->GetValue() <= 0)
            notes << tr("Type the amount to raise.");
        ShowNote(notes.join("  "), false);
        return;
    }
    // Shows the most that the bonds not kept could raise that month, in red. The wording depends
    // on whether any bond is kept.
    if (!m_plan.reachable) {
        const QString who = KeptRows().empty() ? tr("The held bonds") : tr("The held bonds not kept");
        notes << tr("%1 can raise at most %2 in %3.").arg(who, Dollars(m_plan.most), MonthText(m_plan.month));
        ShowNote(notes.join("  "), true);
        return;
    }
    m_total->setText(tr("Total: %1 from %2").arg(Dollars(m_plan.total), Bonds(m_plan.chosen.size())));
    m_surplus->setText(tr("Surplus: %1 over %2").arg(Dollars(m_plan.surplus), Dollars(m_plan.raise)));
    // An exact plan claims the least interest given up; otherwise the plan's lower bound is shown
    // beside its figure.
    if (m_plan.exact)
        m_givenUp->setText(tr("Interest given up: %1, the least possible").arg(Dollars(m_plan.interestGivenUp)));
    else
        m_givenUp->setText(tr("Interest given up: %1; no plan gives up less than %2")
                               .arg(Dollars(m_plan.interestGivenUp), Dollars(m_plan.lowerBound)));
    m_taxable->setText(tr("Taxable interest: %1").arg(Dollars(m_plan.taxableInterest)));
    // An alternative named OldestFirstName fills the oldest-first label and any other fills the
    // fewest-bonds label; a later alternative overwrites an earlier one that lands on the same
    // label.
    for (const CPlanAlternative& alternative : m_plan.alternatives) {
        const bool oldest = alternative.name == OldestFirstName;
        const QString text = tr("Instead, %1: %2 given up (%3 from %4)")
                                 .arg(QString::fromStdString(alternative.name), Dollars(alternative.interestGivenUp),
                                      Dollars(alternative.total), Bonds(alternative.chosen.size()));
        (oldest ? m_oldest : m_fewest)->setText(text);
    }
    // When the tables end before the plan's horizon, the interest given up counts only the months
    // up to their end, and the note says so.
    if (m_plan.horizonShort)
        notes << tr("The tables end in %1: the interest given up counts the months up to then.")
                     .arg(MonthText(m_plan.horizonEnd));
    ShowNote(notes.join("  "), false);
}

void CCashInPlanWindow::MarkPlanAsCashed()
{
    RefreshIfPending(); // the plan of the inventory as it is now
    if (!m_hasPlan || !m_plan.reachable || m_plan.chosen.empty())
        return;
    std::vector<int> rows;
    // The plan's candidate indexes are turned into inventory rows.
    for (size_t i : m_plan.chosen)
        rows.push_back(m_plan.candidates[i].row);
    const int32_t month = m_plan.month;
    // The Mark path works on the list's selection: the plan's bonds are selected there, where the
    // user sees them marked.
    m_view.List()->SelectRows(rows, rows.front());
    // Any result other than Marked leaves the note and the plan as they were.
    if (MarkSelectedBonds(m_view, BondStatus::Cashed, month, this) != MarkResult::Marked)
        return;
    // Kept in m_marked, so FillFigures goes on showing it through later refreshes until the
    // amount, the month or a Keep box changes.
    m_marked = tr("%1 marked as cashed in %2; Edit, Undo in the inventory puts them back.")
                   .arg(Bonds(rows.size()), MonthText(month));
    ShowNote(m_marked, false);
}

bool CCashInPlanWindow::ExportCsv(const QString& path)
{
    // The CSV is built whole in memory and then written through QSaveFile, which replaces the file
    // only on commit. A failed open, write or commit returns false and leaves any existing file
    // untouched.
    std::ostringstream text;
    WriteCashInPlanCsv(text, m_plan);
    const std::string bytes = text.str();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return file.commit();
}

void CCashInPlanWindow::OnExportCsv()
{
    if (!m_hasPlan || !m_plan.reachable)
        return;
    const QString path =
        FileDialogs().GetSaveFileName(this, tr("Cash-In Plan.csv"), tr("Comma Separated Values (*.csv)"));
    // An empty path from a cancelled dialog does nothing; a failed write shows a red note naming
    // the path.
    if (!path.isEmpty() && !ExportCsv(path))
        ShowNote(tr("The plan could not be written to %1.").arg(path), true);
}

// The plan as the printed page shows it: the request, the bonds to cash, the figures.
QString CCashInPlanWindow::PlanHtml() const
{
    // Every text is HTML-escaped, so titles, series names and serials may hold < or & without
    // breaking the table.
    const auto cell = [](const QString& text, bool right = false) {
        return QStringLiteral("<td%1>%2</td>").arg(right ? " align=\"right\"" : "", text.toHtmlEscaped());
    };
    QString html = "<html><body>";
    html += "<h2>" + windowTitle().toHtmlEscaped() + "</h2>";
    html += "<p>" + tr("Cash in %1 to raise %2.").arg(MonthText(m_plan.month), Dollars(m_plan.raise)).toHtmlEscaped() +
            "</p>";
    // The sample-tables warning goes on the page only while the window shows it.
    if (m_sampleNotice->isVisible())
        html += "<p><b>" + m_sampleNotice->text().toHtmlEscaped() + "</b></p>";
    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>";
    // Column titles come from the model, starting at ColSeries.
    for (int column = CPlanTableModel::ColSeries; column < CPlanTableModel::ColumnCount; ++column)
        html += "<th>" + m_model->headerData(column, Qt::Horizontal).toString().toHtmlEscaped() + "</th>";
    html += "</tr>";
    for (size_t i : m_plan.chosen) {
        const CPlanBond& bond = m_plan.candidates[i];
        // Uses the series' display name when FindSeries knows the code, and the code itself
        // otherwise.
        const SeriesInfo* info = FindSeries(bond.series);
        html += "<tr>" + cell(QString::fromLatin1(info ? info->displayName : bond.series.c_str())) +
                cell(QString::fromStdString("$" + FormatWholeDollars(bond.denomination, true)), true) +
                cell(QString::fromStdString(bond.serialNumber)) + cell(MonthText(bond.issueDate)) +
                cell(Dollars(bond.value), true) + cell(Dollars(bond.interest), true) +
                cell(Dollars(bond.interestGivenUp), true) + "</tr>";
    }
    html += "</table><p>";
    // Uses the figure labels as shown; an empty label gives a bare line break.
    for (QLabel* label : {m_total, m_surplus, m_givenUp, m_taxable, m_oldest, m_fewest})
        html += label->text().toHtmlEscaped() + "<br>";
    html += "</p>";
    if (m_plan.horizonShort)
        html += "<p>" +
                tr("The tables end in %1: the interest given up counts the months up to then.")
                    .arg(MonthText(m_plan.horizonEnd))
                    .toHtmlEscaped() +
                "</p>";
    return html + "</body></html>";
}

// Through the reports' printer and print dialog.
void CCashInPlanWindow::PrintPlan()
{
    // There is nothing to print without a reachable plan, and the Print button is disabled then
    // too.
    if (!m_hasPlan || !m_plan.reachable)
        return;
    // The reports' printer is taken by reference, not copied.
    QPrinter& printer = ReportPrinter();
    printer.setDocName(windowTitle());
    printer.setPrintRange(QPrinter::AllPages);
    QTextDocument document;
    document.setHtml(PlanHtml());
    // Laid out on the printer's device and printable page, so pageCount gives the number of
    // printed pages the dialog offers.
    document.documentLayout()->setPaintDevice(&printer);
    document.setPageSize(printer.pageLayout().paintRectPixels(printer.resolution()).size());
    // A cancelled print dialog prints nothing.
    if (!ReportPrintDialogs().ChoosePrinter(printer, document.pageCount(), this))
        return;
    document.print(&printer);
}

} // namespace tv::ui
