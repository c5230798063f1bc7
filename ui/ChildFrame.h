#pragma once

#include <QMdiSubWindow>

#include <functional>

namespace tv::ui {

class CTallyvestView;

// An inventory window: one MDI child holding one view.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(QWidget* parent = nullptr);

    void SetView(CTallyvestView* view);
    CTallyvestView* View() const { return m_view; }

    // Asked before the window closes; false keeps it open (the document's save question).
    std::function<bool()> canClose;

signals:
    void Closing(tv::ui::CChildFrame* frame);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CTallyvestView* m_view = nullptr;
};

} // namespace tv::ui
