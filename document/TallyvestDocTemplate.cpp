/*
 * Reads parts of the newline-separated template string and numbers the titles of new inventories.
 */
#include "document/TallyvestDocTemplate.h"

#include <string_view>

namespace tv {

std::string CTallyvestDocTemplate::GetDocString(Part part)
{
    std::string_view rest = TemplateString;
    // Skips one newline for each part before the one asked for; a missing newline means that part
    // does not exist.
    for (int i = 0; i < part; ++i) {
        size_t end = rest.find('\n');
        if (end == std::string_view::npos)
            return {};
        rest.remove_prefix(end + 1);
    }
    return std::string(rest.substr(0, rest.find('\n')));
}

std::string CTallyvestDocTemplate::NextUntitledTitle()
{
    return GetDocString(DocName) + std::to_string(++m_untitledCount);
}

} // namespace tv
