#pragma once

#include "platform/Prompt.h"

class QWidget;

namespace tv::ui {

// Message boxes on Qt: the caption, text, buttons and icon of the style, owned by the modal
// dialog in front or the main window. A wait cursor is lifted while the box is up and comes back after it.
class CQtPrompt final : public IPrompt {
public:
    Answer MessageBox(const std::string& caption, const std::string& text, unsigned style) override;
};

} // namespace tv::ui
