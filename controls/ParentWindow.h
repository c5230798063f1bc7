#pragma once

#include "platform/ProgressWindow.h"

class QWidget;

namespace tv::ui {

// The parent window that the document's operations pass on to their progress window: made from
// a widget here, and read back as that widget by the progress window.
inline ParentWindow ParentOf(QWidget* widget)
{
    return ParentWindow(reinterpret_cast<WindowHandle*>(widget));
}

inline QWidget* WidgetOf(ParentWindow parent)
{
    return reinterpret_cast<QWidget*>(parent.Handle());
}

} // namespace tv::ui
