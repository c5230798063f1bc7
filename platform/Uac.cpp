#include "platform/Uac.h"

namespace tv {

namespace {
const IUacQueries* installedUac = nullptr;
} // namespace

const IUacQueries& Uac()
{
    return installedUac ? *installedUac : SystemUac();
}

void SetUac(const IUacQueries* uac)
{
    installedUac = uac;
}

} // namespace tv
