/*
 * Builds the texts shown for file failures: the notice about saving under Program Files, a
 * save-failure text reworded from the open-failure text, and an out-of-memory text.
 */
#include "document/DocumentMessages.h"

#include <string_view>

namespace tv {

const char* const ProgramFilesMessage =
    "Tallyvest has detected that the User Account Control (UAC) feature in Windows is enabled and limits the "
    "ability to save an inventory in the \"Program Files\" directory.  We suggest either saving the Tallyvest files "
    "to a different location, or follow the steps below to run the Tallyvest as an administrator.  \n"
    "\n"
    "1.  Right-click on the Tallyvest icon.\n"
    "2.  Go to Properties.\n"
    "3.  Locate the Compatibility tab.\n"
    "4.  Check the \"Run as administrator\" option at the bottom of the Window.\n"
    "5.  Select OK.";

std::string SaveFailureMessage(FileCause cause, const std::string& path)
{
    constexpr std::string_view opening = "Unable to open";
    std::string text = OpenFailureMessage(cause, path);
    // Only a leading "Unable to open" is reworded to "Unable to save"; a cause message that begins
    // any other way is returned unchanged.
    if (text.starts_with(opening))
        text.replace(0, opening.size(), "Unable to save");
    return text;
}

std::string OutOfMemoryMessage(const std::string& path, bool saving)
{
    // For example, with saving true and path x the result is "Unable to save 'x'.  There is not
    // enough memory."
    return std::string(saving ? "Unable to save '" : "Unable to open '") + path + "'.  There is not enough memory.";
}

} // namespace tv
