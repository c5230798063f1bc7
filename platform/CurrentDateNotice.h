#pragma once

#include "platform/Prompt.h"

namespace tv {

// The notice shown while an inventory is opened whose pricing date is not the current month:
// "Would you like to update this inventory with the current date?" with a check box "Show this
// notice next time." that sets Settings().showCurrentDateNotice at once to "YES" or "NO".
// Returns Answer::Yes to reprice for the current month, Answer::No (also for Escape) to keep it.
class ICurrentDateNotice {
public:
    virtual ~ICurrentDateNotice() = default;
    virtual Answer Show() = 0;
};

// The notice the open operation shows. SetCurrentDateNotice(nullptr) restores the default, which
// answers No and leaves the setting alone (nobody is there to tick anything). The caller keeps
// ownership.
ICurrentDateNotice& CurrentDateNotice();
void SetCurrentDateNotice(ICurrentDateNotice* notice);

} // namespace tv
