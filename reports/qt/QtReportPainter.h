#pragma once

#include "reports/ReportPainter.h"

#include <QFont>

class QPainter;

namespace tv {

// Draws report pages on a QPainter: a printer, a print preview or a PDF file. Lengths are device
// pixels of the painter's device.
class CQtReportPainter final : public IReportPainter {
public:
    explicit CQtReportPainter(QPainter& painter);

    int DotsPerInchX() const override;
    int DotsPerInchY() const override;
    void SetFont(const ReportFont& font) override;
    void SetPen(int width) override;
    void DrawPolyline(std::span<const ReportPoint> points) override;
    void FillEllipse(const ReportRect& rect) override;
    void DrawText(std::string_view text, const ReportRect& rect, TextLayout layout) override;
    int TextWidth(std::string_view text) const override;

private:
    QPainter& m_painter;
    ReportFont m_requested;
};

// The font for a face name: "Arial Bold" means the Arial family in bold, and Arial falls back to
// the metric-compatible Liberation Sans where it is not installed.
QFont ReportQFont(const ReportFont& font);

} // namespace tv
