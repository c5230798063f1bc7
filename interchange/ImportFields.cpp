/*
 * Clamps the wide leading-integer result into 32 bits, so "99999999999" gives INT32_MAX.
 */
#include "interchange/ImportFields.h"

#include "engine/Month.h"

#include <algorithm>
#include <climits>

namespace tv {

int32_t ReadImportInteger(std::string_view text)
{
    return static_cast<int32_t>(std::clamp<long long>(ReadLeadingInteger(text), INT32_MIN, INT32_MAX));
}

} // namespace tv
