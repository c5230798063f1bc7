#pragma once

class QButtonGroup;

namespace tv::ui {

// Makes a group of radio buttons one stop of the Tab key, on its checked button (on its first
// when none is checked), as a screen reader expects; the arrow keys still move the choice inside
// the group.
void OneTabStop(QButtonGroup& group);

} // namespace tv::ui
