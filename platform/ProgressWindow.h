#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tv {

// The desktop program's window type, which code below the user interface never sees.
struct WindowHandle;

// A window of the desktop program that a progress window is centred over. The empty one stands
// for the main window. Code below the user interface only passes it on; the user interface makes
// one from its window and reads its window back (ui/controls/ParentWindow.h).
class ParentWindow {
public:
    constexpr ParentWindow() = default;
    constexpr ParentWindow(std::nullptr_t) {}
    constexpr explicit ParentWindow(WindowHandle* window) : m_window(window) {}

    constexpr WindowHandle* Handle() const { return m_window; }
    constexpr explicit operator bool() const { return m_window != nullptr; }
    friend constexpr bool operator==(ParentWindow, ParentWindow) = default;

private:
    WindowHandle* m_window = nullptr;
};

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
