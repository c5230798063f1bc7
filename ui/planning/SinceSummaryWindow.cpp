/*
 * Keeps one non-modal summary window for the whole program and points it at whichever inventory
 * view last asked for it. Show creates the window on first use and rebinds it to the view,
 * listening for the view's Detaching signal so the window drops the view when its document goes.
 * It then fills the month field and forces a fresh Recompute. Recompute checks the typed month
 * against the document's pricing date and writes either the formatted summary or a prompt into the
 * read-only text. ShowIfDue opens the window quietly after a move; the registered menu command
 * opens it with the keyboard focus.
 */
#include "ui/planning/SinceSummaryWindow.h"

#include "ui/inventory/TallyvestView.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/CommandTable.h"
#include "ui/shell/DialogOwner.h"

#include "document/TallyvestDoc.h"
#include "engine/Month.h"
#include "engine/TallyvestException.h"
#include "planning/SinceSummary.h"
#include "platform/Settings.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tv::ui {

namespace {

// The single window shared by every view. The guarded pointer turns null by itself once the window
// is deleted on close, so the next Show builds a new one.
QPointer<CSinceSummaryWindow>& TheWindow()
{
    static QPointer<CSinceSummaryWindow> window;
    return window;
}

} // namespace

CSinceSummaryWindow::CSinceSummaryWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("SinceSummaryWindow");
    setWindowTitle(tr("Since You Last Looked"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* sinceLabel = new QLabel(tr("&Since:"), this);
    m_since = new QLineEdit(this);
    m_since->setObjectName("Since");
    m_since->setAccessibleName(tr("Since month"));
    m_since->setAccessibleDescription(tr("The earlier month, MM/YYYY"));
    // MM/YYYY is seven characters; the width is measured on a wider sample plus a margin.
    m_since->setMaxLength(7);
    m_since->setFixedWidth(m_since->fontMetrics().horizontalAdvance("00/00000") + 16);
    sinceLabel->setBuddy(m_since);
    m_to = new QLabel(this);
    m_to->setObjectName("To");
    m_to->setAccessibleName(tr("Pricing date"));
    row->addWidget(sinceLabel);
    row->addWidget(m_since);
    row->addWidget(m_to, 1);
    layout->addLayout(row);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName("Summary");
    m_text->setAccessibleName(tr("What changed"));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_text, 1);
    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName("Close");
    m_close->setAccessibleName(tr("Close"));
    m_close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    // Pressing Return or leaving the field runs Recompute.
    connect(m_since, &QLineEdit::editingFinished, this, &CSinceSummaryWindow::Recompute);
    // Small enough for a 1024 x 600 screen at one and a half times the usual size.
    resize(440, 300);
}

CSinceSummaryWindow::~CSinceSummaryWindow()
{
    // The month field loses the focus as the window goes; what it signals then must not reach
    // this window, which is no longer whole.
    if (m_since)
        disconnect(m_since, nullptr, this, nullptr);
}

void CSinceSummaryWindow::Recompute()
{
    // Editing ends again when the field loses the focus: only a new month is worked out again.
    if (m_since->text() == m_shown && !m_shown.isEmpty())
        return;
    // Remembered before the checks, so a month that is refused is not reported again until the
    // text changes. Show clears it to force a recompute.
    m_shown = m_since->text();
    // The view is dropped either by the Detaching handler installed in Show or by the guarded
    // pointer when the view is deleted.
    if (!m_view) {
        m_text->setPlainText(tr("The inventory has been closed."));
        return;
    }
    CTallyvestDoc& doc = m_view->GetDocument();
    m_to->setText(tr("to %1 (the pricing date)").arg(QString::fromStdString(MonthToText(doc.GetPricingDate()))));
    // TextToMonth gives a negative number for text it cannot read.
    const int from = TextToMonth(m_since->text().trimmed().toStdString());
    if (from < 0) {
        m_text->setPlainText(tr("Type the earlier month as MM/YYYY."));
        return;
    }
    // The since month has to be one IsLaterMonthMove accepts as moving on to the pricing date.
    if (!IsLaterMonthMove(from, doc.GetPricingDate())) {
        m_text->setPlainText(tr("Type a month before the pricing date."));
        return;
    }
    // Errors from computing or formatting are written into the summary area as caption and
    // message, and the window stays open.
    try {
        const CSinceSummary summary = ComputeSinceSummary(doc.GetBondList(), from, doc.GetPricingDate());
        m_text->setPlainText(QString::fromStdString(FormatSinceSummary(summary)));
    } catch (const CTallyvestException& error) {
        m_text->setPlainText(QString::fromStdString(error.caption + ": " + error.message));
    }
}

CSinceSummaryWindow* CSinceSummaryWindow::Show(CTallyvestView& view, int from, bool activate)
{
    QPointer<CSinceSummaryWindow>& window = TheWindow();
    // The window is parented to the view's top-level window.
    if (!window)
        window = new CSinceSummaryWindow(view.window());
    // Rebinding to another view first drops the old view's Detaching connection, so an old
    // document closing does not blank the new view's summary.
    if (window->m_view != &view) {
        if (window->m_view)
            disconnect(window->m_view, &CTallyvestView::Detaching, window, nullptr);
        window->m_view = &view;
        // The document may go before the view does: from then on there is nothing to summarise.
        connect(&view, &CTallyvestView::Detaching, window, [window = window.data()] {
            window->m_view = nullptr;
            window->m_shown.clear();
        });
    }
    // Cleared so Recompute works the summary out even when the month text matches the last one, as
    // for another view or a new pricing date.
    window->m_shown.clear();
    window->m_since->setText(QString::fromStdString(MonthToText(from)));
    window->Recompute();
    // Set on every call, since the same window may be shown quietly once and later from the menu.
    window->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    window->show();
    if (activate) {
        window->raise();
        window->activateWindow();
        window->m_text->setFocus();
    }
    return window;
}

void CSinceSummaryWindow::ShowIfDue(CTallyvestView& view)
{
    // Nothing shows when there is no later move or when the showSinceSummary setting is "NO"; any
    // other setting value lets it show.
    const std::optional<CTallyvestDoc::PricingMove> move = view.GetDocument().TakeLaterMove();
    if (!move || Settings().showSinceSummary == "NO")
        return;
    // Quietly, leaving the keyboard with the inventory.
    Show(view, move->from, false);
}

void RegisterSinceSummaryCommand(CCommandTable& table)
{
    table.Register(
        cmd::ViewSinceSummary,
        [](const CommandContext& c) {
            if (!c.view)
                return;
            const CTallyvestDoc& doc = c.view->GetDocument();
            const auto move = doc.LastLaterMove();
            // Without a move to a later month, the past year.
            const int from = move && move->to == doc.GetPricingDate() ? move->from : doc.GetPricingDate() - 12;
            CSinceSummaryWindow::Show(*c.view, from, true);
        },
        [](const CommandContext& c) { return Enabled(c.view != nullptr); });
}

} // namespace tv::ui
