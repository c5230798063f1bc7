#pragma once

#include <string>

namespace tv {

// The texts of the inventory document template, read from its template string:
// "\nUntitled \nTallyv\nTallyvest Files (*.tvx)\n.tvx\nTallyvest.Document\nTallyvest Document".
// The template also numbers the new inventories: "Untitled 1", "Untitled 2", and so on.
class CTallyvestDocTemplate {
public:
    // The parts of the template string, in its order (the first, the window title, is empty).
    enum Part { WindowTitle = 0, DocName, FileNewName, FilterName, FilterExt, RegFileTypeId, RegFileTypeName };

    static constexpr const char* TemplateString =
        "\nUntitled \nTallyv\nTallyvest Files (*.tvx)\n.tvx\nTallyvest.Document\nTallyvest Document";
    static constexpr int ResourceId = 129; // the template's menu and strings

    // One part of the template string; empty past its last part.
    static std::string GetDocString(Part part);

    // The title of the next new inventory: the document name followed by 1, 2, ...
    std::string NextUntitledTitle();

private:
    int m_untitledCount = 0;
};

} // namespace tv
