#pragma once

#include <QDialog>

#include <optional>

namespace tv::ui {

// Whether an assistive technology (a screen reader, a magnifier) is listening to the program:
// QAccessible::isActive(), unless a test has said otherwise.
bool AssistiveTechnologyActive();
// For the tests: the answer AssistiveTechnologyActive gives; nullopt asks Qt again.
void SetAssistiveTechnologyActive(std::optional<bool> active);

// Help > About: the About picture, which goes at the first key or click; while an assistive
// technology is listening, the same texts in a dialog that stays until it is closed and whose
// text can be selected and read line by line.
void ShowAbout(QWidget* owner);

// The About texts as a dialog.
class CAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget* owner);
};

} // namespace tv::ui
