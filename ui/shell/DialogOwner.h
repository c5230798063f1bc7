#pragma once

class QWidget;

namespace tv::ui {

// The window that owns a message box or dialog opened without a caller's parent: the modal
// dialog in front when one runs, otherwise the main window. Never the start-up picture (the one
// splash-screen window), which is closed and deleted on its own timer and would take an owned box
// with it.
void SetDialogOwner(QWidget* mainWindow);
QWidget* DialogOwner();

} // namespace tv::ui
