/*
 * Draws the program's pictures in code: the start-up and About pictures, the 16x15 toolbar images
 * and the program icon. DrawCertificate is the shared motif. StartupPicture fans out three
 * certificates and writes the lines of PictureText over them. ToolBarImage draws one image by
 * index through DrawImage at the screen's scale and adds a pale rim. PictureText also returns
 * those lines as text for the two picture ids, and an empty list for any other id.
 */
#include "ui/shell/Pictures.h"

#include "platform/Version.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tv::ui {

namespace {

// The green, paper and ink colours shared by the certificates, the toolbar's stack of bonds and
// the dollar badge.
const QColor kGreen(0x1f, 0x5c, 0x3a);
const QColor kPaper(0xf3, 0xee, 0xd8);
const QColor kInk(0x2b, 0x2b, 0x2b);

// A bond certificate with a guilloche border: the motif of both pictures.
void DrawCertificate(QPainter& p, const QRect& r)
{
    // Paper first, then a green border 5 px inside it, then 24 small ellipses along the top and
    // bottom edges.
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGreen, 2));
    p.drawRect(r.adjusted(5, 5, -5, -5));
    p.setPen(QPen(kGreen.lighter(150), 1));
    for (int i = 0; i < 24; ++i) {
        // t runs from 0 to 23/24, so the ellipses spread from left+10 across width-20, the last
        // one short of the right end.
        const double t = i / 24.0;
        p.drawEllipse(QPointF(r.left() + 10 + t * (r.width() - 20), r.top() + 9), 5, 3);
        p.drawEllipse(QPointF(r.left() + 10 + t * (r.width() - 20), r.bottom() - 9), 5, 3);
    }
    // The seal.
    const QPointF seal(r.right() - 34, r.center().y() + 6);
    // Two rings of radius 20 and 14 form the seal, 34 px in from the right edge and 6 below
    // centre, with a dollar sign centred in the inner ring.
    p.setPen(QPen(kGreen, 1.5));
    p.setBrush(kGreen.lighter(170));
    p.drawEllipse(seal, 20, 20);
    p.drawEllipse(seal, 14, 14);
    p.setFont(QFont("Liberation Serif", 12, QFont::Bold));
    p.drawText(QRectF(seal.x() - 14, seal.y() - 14, 28, 28), Qt::AlignCenter, "$");
}

QPixmap StartupPicture(int height, bool about)
{
    // 350 wide; the height comes from LoadPicture: 274 for the start-up picture, 400 for About.
    QPixmap pixmap(350, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(0x0d, 0x3b, 0x26));
    // Deep enough at the foot that the white lines there read at 4.5:1.
    sky.setColorAt(1, QColor(0x35, 0x7a, 0x50));
    p.fillRect(pixmap.rect(), sky);
    // Three certificates fanned out.
    for (int i = 2; i >= 0; --i) {
        p.save();
        p.translate(175, 150);
        p.rotate(-8 + i * 8);
        DrawCertificate(p, QRect(-120, -60, 240, 120));
        p.restore();
    }
    p.setPen(kInk);
    p.setFont(QFont("Liberation Serif", 11, QFont::Bold));
    // The label falls across the middle of the top certificate, in ink.
    p.drawText(QRect(55, 108, 240, 20), Qt::AlignCenter, "SAVINGS BOND");
    // The texts: the name, the motto, the version, then the About picture's lines.
    const QStringList text = PictureText(about ? AboutPictureId : StartupPictureId);
    p.setFont(QFont("Liberation Sans", 26, QFont::Bold));
    p.setPen(Qt::white);
    p.drawText(QRect(0, 14, 350, 44), Qt::AlignCenter, text[0]);
    p.setFont(QFont("Liberation Sans", 9));
    p.drawText(QRect(0, 52, 350, 20), Qt::AlignCenter, text[1]);
    p.setFont(QFont("Liberation Sans", 8));
    // The version sits at y 234 and later lines start at 262, 16 px apart, so the fifth extra line
    // starts at 262 + 4 x 16 = 326.
    const int base = 234;
    p.drawText(QRect(0, base, 350, 16), Qt::AlignCenter, text[2]);
    int y = base + 28;
    for (qsizetype i = 3; i < text.size(); ++i) {
        p.drawText(QRect(0, y, 350, 16), Qt::AlignCenter, text[i]);
        y += 16;
    }
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    // The -1 adjustment keeps the right and bottom edges of the white frame inside the pixmap.
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

// A box outlined in `pen` and filled with `fill`: a white page outlined in black by default.
void DrawBox(QPainter& p, const QRect& r, const QColor& fill = Qt::white, const QColor& pen = Qt::black)
{
    p.setPen(pen);
    p.setBrush(fill);
    p.drawRect(r);
}

// A round badge outlined in `pen`, filled with `fill`, with one bold sign in the middle.
void DrawBadge(QPainter& p, const QColor& pen, const QColor& fill, const char* family, const char* sign)
{
    p.setPen(pen);
    p.setBrush(fill);
    // A 13 px circle at (1, 1) fits within the 16x15 image.
    p.drawEllipse(1, 1, 13, 13);
    p.setFont(QFont(family, 8, QFont::Bold));
    p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, sign);
}

// Indexes 0 to 14 match toolbar commands; any other index draws nothing, leaving the image
// transparent.
void DrawImage(QPainter& p, int index)
{
    const QColor blue(0, 0, 160);
    const QColor yellow(230, 200, 40);
    switch (index) {
    case 0: // New
        DrawBox(p, QRect(3, 1, 9, 12));
        p.drawLine(9, 1, 12, 4);
        break;
    case 1: // Open
        DrawBox(p, QRect(1, 4, 11, 8), yellow);
        p.drawLine(1, 12, 4, 7);
        p.drawLine(4, 7, 14, 7);
        p.drawLine(14, 7, 12, 12);
        break;
    case 2: // Save
        DrawBox(p, QRect(1, 1, 12, 12), blue);
        DrawBox(p, QRect(3, 1, 8, 5));
        DrawBox(p, QRect(4, 9, 6, 4), Qt::gray);
        break;
    case 3: // Print
        DrawBox(p, QRect(4, 1, 7, 5));
        DrawBox(p, QRect(1, 6, 13, 5), Qt::lightGray);
        DrawBox(p, QRect(4, 10, 7, 3));
        break;
    case 4: // Print Preview
        DrawBox(p, QRect(1, 1, 9, 12));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(6, 5, 6, 6);
        p.drawLine(11, 10, 14, 13);
        break;
    case 5: { // Undo
        p.setPen(QPen(blue, 2));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: the arc starts at the top (90 degrees) and sweeps
        // 200 degrees clockwise.
        p.drawArc(3, 3, 10, 9, 90 * 16, -200 * 16);
        p.setPen(blue);
        p.setBrush(blue);
        const QPoint head[3] = {{1, 4}, {6, 1}, {6, 7}};
        p.drawPolygon(head, 3);
        break;
    }
    case 6: // Cut
        p.setPen(Qt::black);
        p.drawLine(4, 1, 9, 9);
        p.drawLine(11, 1, 6, 9);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(2, 9, 4, 4);
        p.drawEllipse(9, 9, 4, 4);
        break;
    case 7: // Copy
        DrawBox(p, QRect(1, 1, 8, 9));
        DrawBox(p, QRect(6, 4, 8, 9));
        break;
    case 8: // Paste
        DrawBox(p, QRect(1, 2, 10, 11), QColor(170, 120, 60));
        DrawBox(p, QRect(4, 1, 4, 3), Qt::gray);
        DrawBox(p, QRect(7, 6, 7, 8));
        break;
    case 9: // Delete
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(3, 3, 12, 12);
        p.drawLine(12, 3, 3, 12);
        break;
    case 10: // Sort
        p.setPen(Qt::black);
        p.setFont(QFont("Liberation Sans", 5, QFont::Bold));
        p.drawText(QRect(0, 0, 9, 7), Qt::AlignCenter, "A");
        p.drawText(QRect(0, 7, 9, 8), Qt::AlignCenter, "Z");
        p.setPen(blue);
        p.drawLine(12, 1, 12, 13);
        p.drawLine(12, 13, 10, 10);
        p.drawLine(12, 13, 14, 10);
        break;
    case 11: // Easy Inventory Builder: a stack of bonds
        // Each box sits 2 px right of and 3 px above the last: at (1,7), (3,4) and (5,1).
        for (int i = 0; i < 3; ++i)
            DrawBox(p, QRect(1 + i * 2, 7 - i * 3, 10, 6), kPaper, kGreen);
        break;
    case 12: // Redemption Values
        DrawBadge(p, kGreen, kGreen.lighter(170), "Liberation Sans", "$");
        break;
    case 13: // Help Topics
        DrawBadge(p, blue, QColor(220, 230, 255), "Liberation Sans", "?");
        break;
    case 14: // About
        DrawBadge(p, blue, QColor(220, 230, 255), "Liberation Serif", "i");
        break;
    default:
        break;
    }
}

} // namespace

QStringList PictureText(int pictureId, bool withCloseHint)
{
    // The three lines common to both pictures; the version comes from ProgramVersion.
    QStringList text{"Tallyvest", "Keep count of your paper savings bonds",
                     QStringLiteral("Version %1").arg(QLatin1String(ProgramVersion))};
    if (pictureId == AboutPictureId) {
        text << "Prices every bond of an inventory for one month"
             << "from the redemption-value tables in its folder."
             << ""
             << "The sample tables that come with this build hold"
             << "illustrative figures, not official redemption values.";
        if (withCloseHint)
            text << ""
                 << "Click anywhere or press a key to close.";
    } else if (pictureId != StartupPictureId) {
        // Any id other than the two picture ids gives an empty list.
        return {};
    }
    return text;
}

QPixmap LoadPicture(int pictureId)
{
    // Any other id gives a null pixmap.
    switch (pictureId) {
    case StartupPictureId:
        return StartupPicture(274, false);
    case AboutPictureId:
        return StartupPicture(400, true);
    default:
        return {};
    }
}

QPixmap ToolBarImage(int index)
{
    // Drawn at the screen's scale, so the picture stays sharp at 1.5x and 2x.
    const qreal ratio = std::max<qreal>(1.0, std::ceil(qApp ? qApp->devicePixelRatio() : 1.0));
    const QSize size(16, 15);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The painter is scoped so it finishes before the image is copied.
        QPainter painter(&image);
        DrawImage(painter, index);
    }
    // A pale rim around every stroke keeps the dark lines (the scissors of Cut, the arrows) in
    // sight on a dark toolbar; on a light one it cannot be seen.
    QImage rim = image;
    {
        QPainter painter(&rim);
        // SourceIn keeps each pixel's alpha but swaps its colour for translucent white, giving a
        // white silhouette of the strokes.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRect(QPoint(), size), QColor(255, 255, 255, 190));
    }
    QImage result(size * ratio, QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(ratio);
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        // The silhouette is drawn at the eight one-pixel offsets and the image on top, leaving a
        // rim one logical pixel wide.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    painter.drawImage(QPointF(dx, dy), rim);
        painter.drawImage(QPointF(0, 0), image);
    }
    return QPixmap::fromImage(result);
}

QIcon ProgramIcon()
{
    // A transparent 32x32 square with one certificate 20 high across its middle.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawCertificate(p, QRect(0, 6, 32, 20));
    return QIcon(pixmap);
}

} // namespace tv::ui
