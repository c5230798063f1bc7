/*
 * Turns the report's drawing calls into QPainter calls: face names become QFonts, report
 * rectangles become QRect boxes, and text layouts become Qt alignment flags. The painter keeps the
 * last font asked for, so repeated SetFont calls with an equal font skip building a new QFont.
 * Pens are set on each SetPen call, and FillEllipse saves and restores the painter state so that
 * its brush and empty pen do not carry over into later drawing.
 */
#include "reports/qt/QtReportPainter.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <vector>

namespace tv {

namespace {

constexpr std::string_view BoldSuffix = " Bold";

// Families that stand in for a face missing on this system, metric-compatible first.
QStringList FamiliesFor(const QString& family)
{
    // The family asked for comes first, so it wins wherever it is installed, and the others are
    // tried in list order; the comparison ignores case, so "arial" gets the same fallbacks.
    QStringList families{family};
    if (family.compare("Arial", Qt::CaseInsensitive) == 0)
        families << "Liberation Sans"
                 << "Arimo";
    return families;
}

// Both left single-line layouts share their flags, and the ellipsis variant differs only in
// DrawText, which shortens the text first. The top-aligned layouts leave out TextSingleLine, so
// line breaks in the text start new lines.
int Flags(TextLayout layout)
{
    switch (layout) {
    case TextLayout::CentredSingleLine:
        return Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
    case TextLayout::RightSingleLine:
        return Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
    case TextLayout::LeftSingleLine:
    case TextLayout::LeftSingleLineEllipsis:
        return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    case TextLayout::CentredTop:
        return Qt::AlignHCenter | Qt::AlignTop;
    case TextLayout::LeftTop:
        return Qt::AlignLeft | Qt::AlignTop;
    case TextLayout::RightTop:
        return Qt::AlignRight | Qt::AlignTop;
    }
    // Reached only for a value outside the enumerators, which falls back to left and top
    // alignment.
    return Qt::AlignLeft | Qt::AlignTop;
}

} // namespace

QFont ReportQFont(const ReportFont& font)
{
    std::string_view face = font.face;
    bool bold = false;
    // A face counts as bold only when something comes before the suffix: "Arial Bold" gives Arial
    // in bold, while " Bold" on its own stays the face name as written.
    if (face.size() > BoldSuffix.size() && face.ends_with(BoldSuffix)) {
        face.remove_suffix(BoldSuffix.size());
        bold = true;
    }
    QFont qfont;
    qfont.setFamilies(FamiliesFor(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()))));
    // Sizes are held in tenths of a point, so 95 gives 9.5 points.
    qfont.setPointSizeF(font.tenthsOfPoint / 10.0);
    qfont.setWeight(bold ? QFont::Bold : QFont::Normal);
    qfont.setStyleHint(QFont::SansSerif);
    return qfont;
}

CQtReportPainter::CQtReportPainter(QPainter& painter) : m_painter(painter) {}

int CQtReportPainter::DotsPerInchX() const
{
    return m_painter.device()->logicalDpiX();
}

int CQtReportPainter::DotsPerInchY() const
{
    return m_painter.device()->logicalDpiY();
}

void CQtReportPainter::SetFont(const ReportFont& font)
{
    // An equal request is skipped, so many cells drawn in one font build the QFont only once; the
    // cache is right only while nothing else sets the QPainter's font in between.
    if (font == m_requested)
        return;
    m_requested = font;
    m_painter.setFont(ReportQFont(font));
}

void CQtReportPainter::SetPen(int width)
{
    // Round caps and joins let the corners of box edges meet without notches; the width is in
    // device units.
    m_painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void CQtReportPainter::DrawPolyline(std::span<const ReportPoint> points)
{
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const ReportPoint& point : points)
        polygon << QPoint(point.x, point.y);
    m_painter.drawPolyline(polygon);
}

void CQtReportPainter::FillEllipse(const ReportRect& rect)
{
    // The restore undoes the pen and brush change, so later lines and text still use the pen last
    // set by SetPen.
    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(Qt::black);
    m_painter.drawEllipse(QRectF(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    m_painter.restore();
}

void CQtReportPainter::DrawText(std::string_view text, const ReportRect& rect, TextLayout layout)
{
    if (text.empty())
        return;
    // Report rectangles hold edges while QRect takes a width and height: left 100 and right 350
    // give a width of 250.
    const QRect box(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The text is elided against the whole box width with the current font, so text too long for
    // its cell ends in an ellipsis instead of running into the next cell.
    if (layout == TextLayout::LeftSingleLineEllipsis)
        qtext = m_painter.fontMetrics().elidedText(qtext, Qt::ElideRight, box.width());
    m_painter.drawText(box, Flags(layout), qtext);
}

int CQtReportPainter::TextWidth(std::string_view text) const
{
    return m_painter.fontMetrics().horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace tv
