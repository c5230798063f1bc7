#pragma once

#include "reports/ReportPainter.h"

#include <string>
#include <vector>

namespace tv {

// A painter that draws nothing and remembers every call, so tests can check what a page holds and
// where.
class CRecordingPainter final : public IReportPainter {
public:
    struct Text {
        std::string text;
        ReportRect rect;
        TextLayout layout;
        ReportFont font;
    };

    explicit CRecordingPainter(int dotsPerInchX = 600, int dotsPerInchY = 600)
        : m_dpiX(dotsPerInchX), m_dpiY(dotsPerInchY)
    {
    }

    int DotsPerInchX() const override { return m_dpiX; }
    int DotsPerInchY() const override { return m_dpiY; }
    void SetFont(const ReportFont& font) override { m_font = font; }
    void SetPen(int width) override { penWidths.push_back(width); }
    void DrawPolyline(std::span<const ReportPoint> points) override;
    void FillEllipse(const ReportRect& rect) override { ellipses.push_back(rect); }
    void DrawText(std::string_view text, const ReportRect& rect, TextLayout layout) override;
    // Every character `charWidth` device units wide (0: the painter does not measure).
    int TextWidth(std::string_view text) const override { return static_cast<int>(text.size()) * charWidth; }

    // The first text drawn equal to `text`, or null.
    const Text* Find(std::string_view text) const;
    int Count(std::string_view text) const;
    // Whether a polyline outlines exactly this rectangle.
    bool HasBox(const ReportRect& rect) const;
    void Clear();

    std::vector<Text> texts;
    std::vector<std::vector<ReportPoint>> polylines;
    std::vector<ReportRect> ellipses;
    std::vector<int> penWidths;
    int charWidth = 0;

private:
    int m_dpiX;
    int m_dpiY;
    ReportFont m_font;
};

} // namespace tv
