/*
 * A painter that draws nothing and records each call, so tests can look up drawn texts and shapes
 * by exact value.
 */
#include "tests/support/RecordingPainter.h"

#include <algorithm>
#include <stdexcept>

namespace tv {

void CRecordingPainter::DrawPolyline(std::span<const ReportPoint> points)
{
    polylines.emplace_back(points.begin(), points.end());
}

void CRecordingPainter::DrawText(std::string_view text, const ReportRect& rect, TextLayout layout)
{
    texts.push_back({std::string(text), rect, layout, m_font});
}

// Returns the first exact match. The pointer refers into texts, so it becomes invalid when another
// text is recorded or Clear runs.
const CRecordingPainter::Text* CRecordingPainter::Find(std::string_view text) const
{
    auto found = std::find_if(texts.begin(), texts.end(), [&](const Text& t) { return t.text == text; });
    return found == texts.end() ? nullptr : &*found;
}

// Throws instead of returning null, so a test can use .rect or .font on the result directly.
const CRecordingPainter::Text& CRecordingPainter::Drawn(std::string_view text) const
{
    const Text* found = Find(text);
    if (!found)
        throw std::runtime_error("no text \"" + std::string(text) + "\" was drawn");
    return *found;
}

int CRecordingPainter::Count(std::string_view text) const
{
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const Text& t) { return t.text == text; }));
}

// Matches only a closed outline drawn as one five-point polyline, clockwise from the top-left
// corner. A box drawn in another order or as separate lines does not count.
bool CRecordingPainter::HasBox(const ReportRect& rect) const
{
    const std::vector<ReportPoint> outline{{rect.left, rect.top},
                                           {rect.right, rect.top},
                                           {rect.right, rect.bottom},
                                           {rect.left, rect.bottom},
                                           {rect.left, rect.top}};
    return std::find(polylines.begin(), polylines.end(), outline) != polylines.end();
}

// Empties the four recordings but keeps the current font.
void CRecordingPainter::Clear()
{
    texts.clear();
    polylines.clear();
    ellipses.clear();
    penWidths.clear();
}

} // namespace tv
