#pragma once

#include <QIcon>
#include <QPixmap>

namespace tv::ui {

// The program's pictures, drawn by the program itself: the start-up picture (350 x 274) and the
// About picture (350 x 400). A null pixmap for an unknown id.
constexpr int StartupPictureId = 199;
constexpr int AboutPictureId = 105;
QPixmap LoadPicture(int pictureId);
// The toolbar strip: fifteen 16 x 15 images.
constexpr int ToolBarImageCount = 15;
QPixmap ToolBarImage(int index);
// The program's icon.
QIcon ProgramIcon();

} // namespace tv::ui
