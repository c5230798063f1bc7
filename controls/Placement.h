#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>

#include <optional>

namespace tv::ui {

// Show states as the settings store them.
namespace ShowCmd {
constexpr int Normal = 1;
constexpr int Minimized = 2;
constexpr int Maximized = 3;
} // namespace ShowCmd

// The screen the default placements are computed for; tests inject their own.
struct ScreenInfo {
    int width = 0;
    int height = 0;
    int dpiY = 96;   // vertical pixels per inch; 120 means large fonts
    QRect available; // the area windows may use (without panels); empty: the whole screen
    bool LargeFonts() const { return dpiY == 120; }
    QRect AvailableArea() const { return available.isEmpty() ? QRect(0, 0, width, height) : available; }
};
ScreenInfo CurrentScreen();
void SetScreenOverride(std::optional<ScreenInfo> screen);

// `wanted` shrunk to fit `area` where it is larger, then moved inside it: every window opens
// where all of it can be seen and reached, whatever size it was saved or asked for.
QRect ClampToArea(const QRect& wanted, const QRect& area);

// A window placement record, kept in the settings as the 44 bytes of the classic layout:
// length, flags, show state, minimised and maximised positions, normal rectangle (left, top,
// right, bottom), little-endian 32-bit values.
struct WindowPlacement {
    static constexpr int ByteSize = 44;
    quint32 flags = 0;
    quint32 showCmd = ShowCmd::Normal;
    QPoint minPosition;
    QPoint maxPosition;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    QByteArray ToBytes() const;
    // Null unless `bytes` holds exactly one record.
    static std::optional<WindowPlacement> FromBytes(const QByteArray& bytes);
    QRect NormalRect() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
};

// The main window's first placement for a screen: `readWidth` and `readHeight` are the values
// found in the settings (kept for a small screen).
struct FramePlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int showCmd = ShowCmd::Normal;
};
FramePlacement DefaultFramePlacement(const ScreenInfo& screen, int readWidth, int readHeight);

// An inventory window's first size and show state for a screen.
struct ChildPlacement {
    int width = 0;
    int height = 0;
    int showCmd = ShowCmd::Normal;
};
ChildPlacement DefaultChildPlacement(const ScreenInfo& screen);

} // namespace tv::ui
