#pragma once

class QWidget;

namespace tv::ui {

// The main window, kept here once for everything that needs it without a caller's parent (the
// dialog owner below, the progress windows). Null before it exists and after it goes.
void SetMainWindow(QWidget* mainWindow);
QWidget* MainWindow();

// The window that owns a message box or dialog opened without a caller's parent: the modal
// dialog in front when one runs, otherwise the main window. Never the start-up picture (the one
// splash-screen window), which is closed and deleted on its own timer and would take an owned box
// with it.
QWidget* DialogOwner();

} // namespace tv::ui
