/*
 * Every call returns the same static CNoUac instance.
 */
#include "platform/Uac.h"

namespace tv {

const IUacQueries& SystemUac()
{
    static const CNoUac none;
    return none;
}

} // namespace tv
