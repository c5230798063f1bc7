/*
 * Reads the primary screen's size, DPI and available area, unless SetScreenOverride has put a
 * fixed ScreenInfo in its place for every later CurrentScreen call. Also clamps rectangles into an
 * area, stores a WindowPlacement as a fixed-size little-endian byte block and reads it back, and
 * picks default frame and child window sizes from the screen's size band.
 */
#include "controls/Placement.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QIODevice>
#include <QScreen>

#include <algorithm>

namespace tv::ui {

namespace {

std::optional<ScreenInfo>& ScreenOverride()
{
    // A function-local static, so the override is shared by every caller and lasts until it is
    // reset.
    static std::optional<ScreenInfo> screen;
    return screen;
}

} // namespace

ScreenInfo CurrentScreen()
{
    if (ScreenOverride())
        return *ScreenOverride();
    // Without a primary screen, the default ScreenInfo is returned.
    ScreenInfo info;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        info.width = screen->geometry().width();
        info.height = screen->geometry().height();
        info.dpiY = qRound(screen->logicalDotsPerInchY());
        info.available = screen->availableGeometry();
    }
    return info;
}

QRect ClampToArea(const QRect& wanted, const QRect& area)
{
    if (area.isEmpty())
        return wanted;
    // The size is shrunk to the area first, then the corner is clamped; right() and bottom() are
    // inclusive, hence the +1. A 300 by 200 rectangle at x 900 in a 1000-wide area moves to x 700.
    QRect rect(wanted.topLeft(), wanted.size().boundedTo(area.size()));
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() + 1 - rect.width()));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() + 1 - rect.height()));
    return rect;
}

void SetScreenOverride(std::optional<ScreenInfo> screen)
{
    ScreenOverride() = screen;
}

QByteArray WindowPlacement::ToBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The block starts with ByteSize as its length field, followed by the fields in a fixed order
    // that FromBytes reads back.
    out << quint32(ByteSize) << flags << showCmd << qint32(minPosition.x()) << qint32(minPosition.y())
        << qint32(maxPosition.x()) << qint32(maxPosition.y()) << qint32(left) << qint32(top) << qint32(right)
        << qint32(bottom);
    return bytes;
}

std::optional<WindowPlacement> WindowPlacement::FromBytes(const QByteArray& bytes)
{
    // Only a block of exactly ByteSize bytes is accepted; the length field read from it is not
    // checked.
    if (bytes.size() != ByteSize)
        return std::nullopt;
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    quint32 length = 0;
    qint32 values[8] = {};
    WindowPlacement placement;
    in >> length >> placement.flags >> placement.showCmd;
    for (qint32& value : values)
        in >> value;
    placement.minPosition = QPoint(values[0], values[1]);
    placement.maxPosition = QPoint(values[2], values[3]);
    placement.left = values[4];
    placement.top = values[5];
    placement.right = values[6];
    placement.bottom = values[7];
    return placement;
}

FramePlacement DefaultFramePlacement(const ScreenInfo& screen, int readWidth, int readHeight)
{
    FramePlacement placement;
    const int w = screen.width;
    const int h = screen.height;
    // Both dimensions must be below a band's limits, so 800 by 500 falls into the middle band.
    if (w < 800 && h < 600) {
        placement.showCmd = ShowCmd::Maximized;
        // The smallest screens open maximized, with the given sizes kept for the restored window.
        placement.width = readWidth;
        placement.height = readHeight;
    } else if (w < 1024 && h < 768) {
        placement.width = static_cast<int>(w * 0.99);
        placement.height = static_cast<int>(h * 0.9);
        placement.showCmd = screen.LargeFonts() ? ShowCmd::Maximized : ShowCmd::Normal;
    } else {
        // 1280 by 1024 gives 1088 by 768, centred at 96, 128.
        placement.width = static_cast<int>(w * 0.85);
        placement.height = static_cast<int>(h * 0.75);
        placement.showCmd = ShowCmd::Normal;
    }
    placement.left = (w - placement.width) / 2;
    placement.top = (h - placement.height) / 2;
    return placement;
}

ChildPlacement DefaultChildPlacement(const ScreenInfo& screen)
{
    // Child sizes are fixed per band; only the two smaller bands maximize, and only with large
    // fonts.
    const int maximizedIfLarge = screen.LargeFonts() ? ShowCmd::Maximized : ShowCmd::Normal;
    if (screen.width < 800 && screen.height < 600)
        return {630, 335, maximizedIfLarge};
    if (screen.width < 1024 && screen.height < 768)
        return {780, 400, maximizedIfLarge};
    return {850, 420, ShowCmd::Normal};
}

} // namespace tv::ui
