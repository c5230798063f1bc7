#pragma once

#include "controls/WaitCursor.h"

#include "platform/ProgressWindow.h"

#include <QPointer>

#include <optional>

class QProgressBar;
class QWidget;

namespace tv::ui {

// The document's progress window on Qt: a small modeless window with one bar, centred over the
// parent (or the main window), with the operation's caption. A wait cursor is shown while it is open.
class CProgressDialog final : public IProgressWindow {
public:
    CProgressDialog() = default;
    ~CProgressDialog() override;

    void Open(const std::string& caption, uint16_t range, ParentWindow parent) override;
    void Step() override;
    void Close() override;
    bool IsOpen() const override { return !m_window.isNull(); }

    QWidget* Window() const { return m_window; }
    int Value() const;

private:
    QPointer<QWidget> m_window;
    QProgressBar* m_bar = nullptr;
    std::optional<CWaitCursor> m_cursor; // from Open to Close
};

} // namespace tv::ui
