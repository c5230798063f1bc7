#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tv {

// A window of the desktop program that a progress window is centred over. Null stands for the
// main window. Code below the user interface only passes it on.
using ParentWindow = void*;

// The small modeless progress window that long operations show: a caption naming the operation
// and one bar counting from 0 to a range in steps of 1.
class IProgressWindow {
public:
    virtual ~IProgressWindow() = default;
    // Creates and shows the window centred over `parent`, with this caption and the bar's range
    // 0 .. range (a 16-bit value) and step 1.
    virtual void Open(const std::string& caption, uint16_t range, ParentWindow parent) = 0;
    virtual void Step() = 0;
    virtual void Close() = 0; // destroys the window; nothing happens when it is not open
    virtual bool IsOpen() const = 0;
};

// Shows nothing; keeps the state so that callers may ask whether it is open.
class CSilentProgressWindow final : public IProgressWindow {
public:
    void Open(const std::string&, uint16_t, ParentWindow) override { m_open = true; }
    void Step() override {}
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }

private:
    bool m_open = false;
};

// Makes the progress window of each new document. The desktop program installs its own maker;
// the default makes silent windows. An empty function restores the default.
using ProgressWindowMaker = std::function<std::unique_ptr<IProgressWindow>()>;
std::unique_ptr<IProgressWindow> MakeProgressWindow();
void SetProgressWindowMaker(ProgressWindowMaker maker);

} // namespace tv
