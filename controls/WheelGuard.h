#pragma once

class QWidget;

namespace tv::ui {

// The mouse wheel changes a selection box only while the box has the keyboard focus; rolling the
// wheel over it while another field is being typed in changes nothing.
void IgnoreWheelWithoutFocus(QWidget* widget);

} // namespace tv::ui
