/*
 * Serves the UAC answers through a hook made on its first use, so SystemUac is first asked for
 * then.
 */
#include "platform/Uac.h"

#include "platform/Hook.h"

namespace tv {

namespace {
CHook<const IUacQueries>& UacHook()
{
    static CHook<const IUacQueries> hook(SystemUac());
    return hook;
}
} // namespace

const IUacQueries& Uac()
{
    return UacHook().Get();
}

void SetUac(const IUacQueries* uac)
{
    UacHook().Set(uac);
}

} // namespace tv
