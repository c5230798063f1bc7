/*
 * Shows a report as a tall column of landscape pages inside a scroll area, drawing each page into
 * an image only when a paint event reaches it. CPreviewPages owns the geometry (the page size from
 * the width, the page tops and the page under a y) and a small cache of drawn images.
 * CReportPreview owns the buttons, keys and page label, and keeps the page width matched to the
 * viewport. Scrolls, resizes and page jumps all run through UpdatePageLabel. It refits the pages
 * when the viewport width changes, scrolls back to the page that was in view, and refreshes the
 * label and the Previous and Next buttons.
 */
#include "ui/reports/ReportPreview.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tv::ui {

namespace {

constexpr double PageWidthInches = 11.0; // a landscape letter page
constexpr double PageHeightInches = 8.5;
constexpr int Gap = 12;         // between pages and round them
constexpr int KeptPictures = 8; // drawn pages kept for scrolling back and forth

} // namespace

// A negative count is treated as zero pages.
CPreviewPages::CPreviewPages(int pageCount, CReportPreview::PagePainter paintPage, QWidget* parent)
    : QWidget(parent), m_pageCount(std::max(pageCount, 0)), m_paintPage(std::move(paintPage))
{
    setObjectName("PreviewPages");
    // Called with the current width only to set the widget's fixed size from the page count.
    SetPageWidth(m_pageWidth);
}

QSize CPreviewPages::PageSize() const
{
    // The height keeps the 11 by 8.5 shape: width 600 gives round(600 * 8.5 / 11) = 464.
    return {m_pageWidth, static_cast<int>(std::lround(m_pageWidth * PageHeightInches / PageWidthInches))};
}

void CPreviewPages::SetPageWidth(int width)
{
    width = std::max(width, 200);
    // A new width leaves every kept picture the wrong size, so all of them are dropped.
    if (width != m_pageWidth)
        m_pictures.clear();
    m_pageWidth = width;
    const QSize page = PageSize();
    // There is a gap on each side of the page, one above each page and one below the last: 3 pages
    // of height 464 give 3 * 476 + 12 = 1440 pixels high and 624 wide.
    setFixedSize(page.width() + 2 * Gap, m_pageCount * (page.height() + Gap) + Gap);
    update();
}

int CPreviewPages::PageTop(int page) const
{
    // Page 1 starts at 12; with height 464, page 2 starts at 12 + 476 = 488.
    return Gap + (page - 1) * (PageSize().height() + Gap);
}

int CPreviewPages::PageAt(int y) const
{
    const int step = PageSize().height() + Gap;
    // There is half a gap of slack: with step 476, y = 481 gives (481 - 6) / 476 + 1 = 1 and y =
    // 482 gives 2. The result is clamped to the page range and is at least 1.
    return std::clamp((y - Gap / 2) / step + 1, 1, std::max(m_pageCount, 1));
}

const QImage& CPreviewPages::Picture(int page)
{
    auto found = m_pictures.find(page);
    if (found != m_pictures.end())
        return found->second;
    // Forget the picture farthest from this page.
    if (static_cast<int>(m_pictures.size()) >= KeptPictures) {
        // max_element with a less-than on distance finds the largest distance; on a tie the first
        // in key order, the lower page, is erased.
        auto farthest = std::max_element(m_pictures.begin(), m_pictures.end(), [page](const auto& a, const auto& b) {
            return std::abs(a.first - page) < std::abs(b.first - page);
        });
        m_pictures.erase(farthest);
    }
    const qreal ratio = devicePixelRatioF();
    // Drawn at the device pixel ratio so the page stays sharp on dense screens; the ratio is set
    // on the image afterwards so it paints at PageSize.
    QImage picture(PageSize() * ratio, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The page printer sizes everything from the device's resolution: one page, eleven inches.
    const int dotsPerMeter = static_cast<int>(std::lround(picture.width() / PageWidthInches / 0.0254));
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    {
        // The block ends the painter before the image is moved into the cache.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_paintPage(painter, page);
    }
    picture.setDevicePixelRatio(ratio);
    // Counts every drawing, including a redraw after a cached picture was dropped.
    ++drawn;
    // The returned reference lasts until the entry is erased, which only a later Picture or
    // SetPageWidth does here.
    return m_pictures.emplace(page, std::move(picture)).first->second;
}

void CPreviewPages::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    // With no pages, only the background is painted.
    if (m_pageCount == 0)
        return;
    const QSize page = PageSize();
    // Only pages that meet the repainted area are drawn, so pages far out of sight are never
    // rendered.
    const int first = PageAt(event->rect().top());
    const int last = PageAt(event->rect().bottom());
    for (int number = first; number <= last; ++number) {
        const QRect rect(Gap, PageTop(number), page.width(), page.height());
        // PageAt's half-gap slack can name a page just outside the area; such a page is skipped.
        if (!rect.intersects(event->rect()))
            continue;
        painter.drawImage(rect.topLeft(), Picture(number));
        painter.setPen(palette().color(QPalette::Shadow));
        // The frame lies on the page's outer pixels, one in from the rect's right and bottom
        // edges.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

CReportPreview::CReportPreview(int pageCount, PagePainter paintPage, QWidget* parent)
    : QDialog(parent, Qt::Window), m_pageCount(pageCount)
{
    setObjectName("PrintPreview");
    setWindowTitle("Print Preview");
    m_print = new QPushButton("&Print...", this);
    m_print->setObjectName("PreviewPrint");
    m_print->setToolTip("Print the report (Ctrl+P)");
    m_save = new QPushButton("Save as PD&F...", this);
    m_save->setObjectName("SaveAsPdf");
    m_save->setToolTip("Save the report as a PDF file");
    m_previous = new QPushButton("Pre&vious Page", this);
    m_next = new QPushButton("&Next Page", this);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName("PreviewPageNumber");
    auto* close = new QPushButton("&Close", this);
    for (QPushButton* button : {m_print, m_save, m_previous, m_next, close})
        button->setAutoDefault(false);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName("PreviewScroll");
    // The page view takes the focus for scrolling: it is named, and described by the page in view.
    m_scroll->setAccessibleName("Report pages");
    m_scroll->setFocusPolicy(Qt::StrongFocus);
    m_scroll->setAlignment(Qt::AlignHCenter);
    // setWidget takes ownership of the pages widget.
    m_pages = new CPreviewPages(pageCount, std::move(paintPage));
    m_scroll->setWidget(m_pages);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(m_save);
    buttons->addSpacing(12);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addWidget(m_pageLabel);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_scroll, 1);

    connect(m_print, &QPushButton::clicked, this, &CReportPreview::PrintRequested);
    connect(m_save, &QPushButton::clicked, this, &CReportPreview::SaveAsPdfRequested);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_previous, &QPushButton::clicked, this, [this] { ShowPage(CurrentPage() - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { ShowPage(CurrentPage() + 1); });
    auto* printKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    // Ctrl+P goes through the button's click, so it gives the same PrintRequested signal.
    connect(printKey, &QShortcut::activated, m_print, &QPushButton::click);
    // Scrolling updates the page label and, through it, the page buttons.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &CReportPreview::UpdatePageLabel);
    // The pages follow the width of the view, which is known only once it is laid out.
    m_scroll->viewport()->installEventFilter(this);
    // Home and End (with Ctrl or without) go to the first and the last page.
    const std::pair<QKeySequence, bool> ends[] = {{QKeySequence(Qt::Key_Home), false},
                                                  {QKeySequence(Qt::CTRL | Qt::Key_Home), false},
                                                  {QKeySequence(Qt::Key_End), true},
                                                  {QKeySequence(Qt::CTRL | Qt::Key_End), true}};
    for (const auto& [keys, last] : ends)
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                [this, last = last] { ShowPage(last ? m_pageCount : 1); });
    setTabOrder(m_print, m_save);
    setTabOrder(m_save, m_previous);
    setTabOrder(m_previous, m_next);
    setTabOrder(m_next, close);
    setTabOrder(close, m_scroll);
    m_print->setFocus();
    // Sets the first label; the real page width follows once the viewport reports its size.
    UpdatePageLabel();
}

int CReportPreview::CurrentPage() const
{
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    // Scrolled to the end, the last page is the one being read even when its top is not the
    // top of the view.
    if (bar->maximum() > 0 && bar->value() == bar->maximum() &&
        m_pages->PageTop(m_pageCount) < bar->value() + m_scroll->viewport()->height())
        return std::max(m_pageCount, 1);
    // ShowPage leaves the view 6 pixels above a page's top, inside PageAt's slack, so that page is
    // reported. For page 2 at 488 the value is 482, and y = 483 gives (483 - 6) / 476 + 1 = 2.
    return m_pages->PageAt(bar->value() + 1);
}

void CReportPreview::ShowPage(int page)
{
    // Out-of-range pages are clamped, so Previous on page 1 and Next on the last page stay where
    // they are.
    page = std::clamp(page, 1, std::max(m_pageCount, 1));
    // Six pixels of the gap above the page stay in sight; page 1 scrolls to 6.
    m_scroll->verticalScrollBar()->setValue(m_pages->PageTop(page) - 6);
    UpdatePageLabel();
}

void CReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    UpdatePageLabel();
}

bool CReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Both the dialog's resize and the viewport's own resize run UpdatePageLabel, which refits the
    // page width.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        UpdatePageLabel();
    return QDialog::eventFilter(watched, event);
}

int CReportPreview::PagesDrawn() const
{
    return m_pages->drawn;
}

void CReportPreview::UpdatePageLabel()
{
    // A page as wide as the window leaves room for.
    const int width = m_scroll->viewport()->width() - 2 * 12;
    // Never wider than that (a scroll bar across would follow), a little narrower is let be.
    const int pageWidth = m_pages->PageSize().width();
    // Refits when the pages are too wide or more than 2 pixels narrower than the room. A viewport
    // of 650 gives 626, so pages of 600 grow to 626, while pages of 625 stay as they are.
    if (width > 0 && (width < pageWidth || width - pageWidth > 2)) {
        // The page in view is read before the resize and scrolled back to afterwards, since every
        // page top moves with the new height.
        const int page = CurrentPage();
        m_pages->SetPageWidth(width);
        m_scroll->verticalScrollBar()->setValue(m_pages->PageTop(page) - 6);
    }
    const int page = CurrentPage();
    // The numbers are formatted by the locale, so large counts get its digit grouping.
    m_pageLabel->setText(
        QStringLiteral("Page %1 of %2").arg(QLocale().toString(page), QLocale().toString(m_pageCount)));
    m_scroll->setAccessibleDescription(m_pageLabel->text());
    m_pages->setAccessibleName(m_pageLabel->text());
    m_previous->setEnabled(page > 1);
    // With zero pages the label reads Page 1 of 0 and both buttons are disabled.
    m_next->setEnabled(page < m_pageCount);
}

} // namespace tv::ui
