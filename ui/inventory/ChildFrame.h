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
    // The rectangle the window had when last neither maximised nor minimised (an MDI child has no
    // normal geometry of its own to ask for); empty when it never was.
    QRect RestoredGeometry() const { return m_restored; }

    // Asked before the window closes; false keeps it open (the document's save question).
    std::function<bool()> canClose;

signals:
    void Closing(tv::ui::CChildFrame* frame);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void NoteRestoredGeometry();

    CTallyvestView* m_view = nullptr;
    QRect m_restored;
};

} // namespace tv::ui
