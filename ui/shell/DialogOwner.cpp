/*
 * Keeps the main window in a guarded pointer and picks the owner for dialogs opened without a
 * parent.
 */
#include "ui/shell/DialogOwner.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace tv::ui {

namespace {

// QPointer turns null when the window is destroyed.
QPointer<QWidget> g_mainWindow;

} // namespace

void SetMainWindow(QWidget* mainWindow)
{
    g_mainWindow = mainWindow;
}

QWidget* MainWindow()
{
    return g_mainWindow.data();
}

QWidget* DialogOwner()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->windowType() != Qt::SplashScreen)
        return modal;
    return g_mainWindow.data();
}

} // namespace tv::ui
