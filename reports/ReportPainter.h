#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tv {

// Device coordinates of a page: origin at the top left of the printable area, y downwards.
struct ReportPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ReportPoint&) const = default;
};

struct ReportRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const ReportRect&) const = default;
};

// How a text sits in its rectangle.
enum class TextLayout {
    CentredSingleLine,      // centred both ways, one line
    RightSingleLine,        // right-aligned, vertically centred, one line
    LeftSingleLine,         // left-aligned, vertically centred, one line
    LeftSingleLineEllipsis, // as LeftSingleLine, cut with a trailing "..." when too long
    CentredTop,             // centred horizontally from the top; "\n" starts a new line
    LeftTop,                // left from the top
    RightTop,               // right-aligned from the top
};

// A font as the report asks for it: a face name ("Arial", "Arial Bold") and a size in tenths of a
// point. The painter maps the face to what the device has.
struct ReportFont {
    std::string face;
    int tenthsOfPoint = 100;
    bool operator==(const ReportFont&) const = default;
};

// What the page printer needs of a device: its resolution, a current font and pen, and a black
// brush. The desktop program implements it on its printer and preview, the command-line tool on
// a PDF file, the tests by recording.
class IReportPainter {
public:
    virtual ~IReportPainter() = default;
    // Device pixels per inch.
    virtual int DotsPerInchX() const = 0;
    virtual int DotsPerInchY() const = 0;

    virtual void SetFont(const ReportFont& font) = 0;
    // A solid black pen of this width in device units, used by every later line.
    virtual void SetPen(int width) = 0;
    // Joined straight lines through the points with the current pen.
    virtual void DrawPolyline(std::span<const ReportPoint> points) = 0;
    // A filled black ellipse inside the rectangle, without outline.
    virtual void FillEllipse(const ReportRect& rect) = 0;
    virtual void DrawText(std::string_view text, const ReportRect& rect, TextLayout layout) = 0;
    // The width of one line of text in the current font, in device units, trailing blanks
    // included; 0 where the device cannot measure (then the layout's own widths stand).
    virtual int TextWidth(std::string_view text) const
    {
        (void)text;
        return 0;
    }
};

} // namespace tv
