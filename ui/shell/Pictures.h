#pragma once

#include <QIcon>
#include <QPixmap>
#include <QStringList>

namespace tv::ui {

// The program's pictures, drawn by the program itself: the start-up picture (350 x 274) and the
// About picture (350 x 400). A null pixmap for an unknown id.
constexpr int StartupPictureId = 199;
constexpr int AboutPictureId = 105;
QPixmap LoadPicture(int pictureId);
// The texts drawn on a picture, line by line as drawn (an empty string for a blank line): the
// program's name first. Without the hint, the About picture's last line ("Click anywhere...") is
// left out. Empty for an unknown id.
QStringList PictureText(int pictureId, bool withCloseHint = true);
// The toolbar strip: fifteen 16 x 15 images.
constexpr int ToolBarImageCount = 15;
QPixmap ToolBarImage(int index);
// The program's icon.
QIcon ProgramIcon();

} // namespace tv::ui
