#include "platform/CurrentDateNotice.h"

#include "platform/Settings.h"

namespace tv {

namespace {

class CUnattendedNotice final : public ICurrentDateNotice {
public:
    Answer Show() override { return Answer::No; }
};

CUnattendedNotice unattendedNotice;
ICurrentDateNotice* installedNotice = nullptr;

} // namespace

ICurrentDateNotice& CurrentDateNotice()
{
    return installedNotice ? *installedNotice : unattendedNotice;
}

void SetCurrentDateNotice(ICurrentDateNotice* notice)
{
    installedNotice = notice;
}

} // namespace tv
