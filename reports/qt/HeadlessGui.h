#pragma once

#include <QtGlobal>

#include <memory>

class QGuiApplication;

namespace tv {

// Fonts and PDF output need a GUI application object. A command-line program holds one of these
// while it draws reports: it creates an application on the "offscreen" platform (unless one
// exists already or QT_QPA_PLATFORM names another) and destroys it again. While it lives, Qt's own
// debug output and harmless warnings stay off stderr.
class CHeadlessGui {
public:
    CHeadlessGui();
    ~CHeadlessGui();
    CHeadlessGui(const CHeadlessGui&) = delete;
    CHeadlessGui& operator=(const CHeadlessGui&) = delete;

private:
    std::unique_ptr<QGuiApplication> m_application;
    QtMessageHandler m_previousHandler = nullptr;
};

} // namespace tv
