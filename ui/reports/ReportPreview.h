#pragma once

#include <QDialog>
#include <QImage>

#include <functional>
#include <map>

class QLabel;
class QPushButton;
class QScrollArea;

namespace tv::ui {

class CPreviewPages;

// The print preview of a report: the pages one under the other, each drawn only when it comes
// into sight (a report of thousands of pages opens at once), with Print, "Save as PDF", the page
// buttons and Close in the tab order, Ctrl+P to print, and Home and End for the first and the
// last page. The pages are as wide as the window leaves room for.
class CReportPreview : public QDialog {
    Q_OBJECT
public:
    // Draws page `page` (from 1) on a painter whose device is one landscape page.
    using PagePainter = std::function<void(QPainter& painter, int page)>;

    CReportPreview(int pageCount, PagePainter paintPage, QWidget* parent = nullptr);

    int PageCount() const { return m_pageCount; }
    int CurrentPage() const; // the page at the top of the window
    void ShowPage(int page);
    int PagesDrawn() const; // how many page pictures were drawn so far

    QPushButton* PrintButton() const { return m_print; }
    QPushButton* SaveButton() const { return m_save; }

signals:
    void PrintRequested();
    void SaveAsPdfRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdatePageLabel();

    int m_pageCount;
    CPreviewPages* m_pages;
    QScrollArea* m_scroll;
    QPushButton* m_print;
    QPushButton* m_save;
    QPushButton* m_previous;
    QPushButton* m_next;
    QLabel* m_pageLabel;
};

// The pages of the preview, drawn as they are painted and kept for a few pages.
class CPreviewPages : public QWidget {
    Q_OBJECT
public:
    CPreviewPages(int pageCount, CReportPreview::PagePainter paintPage, QWidget* parent = nullptr);

    void SetPageWidth(int width);
    QSize PageSize() const;
    int PageTop(int page) const; // from 1
    int PageAt(int y) const;
    int drawn = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& Picture(int page);

    int m_pageCount;
    CReportPreview::PagePainter m_paintPage;
    int m_pageWidth = 600;
    std::map<int, QImage> m_pictures; // a handful around the pages in sight
};

} // namespace tv::ui
