#include "platform/Uac.h"

namespace tv {

namespace {
const CNoUac noUac;
const IUacQueries* installedUac = nullptr;
} // namespace

const IUacQueries& Uac()
{
    return installedUac ? *installedUac : noUac;
}

void SetUac(const IUacQueries* uac)
{
    installedUac = uac;
}

} // namespace tv
