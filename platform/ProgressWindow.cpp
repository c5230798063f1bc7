#include "platform/ProgressWindow.h"

namespace tv {

void CRecordingProgressWindow::Open(const std::string& caption, uint16_t range, ParentWindow parent)
{
    events.push_back("open " + caption + " " + std::to_string(range));
    lastParent = parent;
    steps = 0;
    m_open = true;
}

void CRecordingProgressWindow::Step()
{
    events.emplace_back("step");
    ++steps;
}

void CRecordingProgressWindow::Close()
{
    if (!m_open)
        return;
    events.emplace_back("close");
    m_open = false;
}

namespace {
ProgressWindowMaker& InstalledMaker()
{
    static ProgressWindowMaker maker;
    return maker;
}
} // namespace

std::unique_ptr<IProgressWindow> MakeProgressWindow()
{
    if (InstalledMaker())
        return InstalledMaker()();
    return std::make_unique<CSilentProgressWindow>();
}

void SetProgressWindowMaker(ProgressWindowMaker maker)
{
    InstalledMaker() = std::move(maker);
}

} // namespace tv
