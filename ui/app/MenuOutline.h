#pragma once

#include <QString>

class QMainWindow;

namespace tv::ui {

// The menus and the toolbar of a main window as text, one line per item, a submenu's items
// indented under it: "Edit", "  Undo\tCtrl+Z", "  -", "  Bond", "    Edit Detail...", then the
// toolbar's buttons under "(toolbar)". The entries a menu fills in as it opens (the recent files,
// the open windows) are left out, so the outline depends only on the program. The guide's pictures
// keep the outline of the window they show.
QString MenuOutline(QMainWindow& window);

} // namespace tv::ui
