/*
 * Serves the current-date notice through a process-wide hook whose default answers No and changes
 * no setting, for runs where nobody can answer.
 */
#include "platform/CurrentDateNotice.h"

#include "platform/Hook.h"
#include "platform/Settings.h"

namespace tv {

namespace {

class CUnattendedNotice final : public ICurrentDateNotice {
public:
    Answer Show() override { return Answer::No; }
};

CUnattendedNotice unattendedNotice;
CHook<ICurrentDateNotice> noticeHook(unattendedNotice);

} // namespace

ICurrentDateNotice& CurrentDateNotice()
{
    return noticeHook.Get();
}

void SetCurrentDateNotice(ICurrentDateNotice* notice)
{
    noticeHook.Set(notice);
}

} // namespace tv
