#include "interchange/ImportFields.h"

#include "engine/Month.h"

#include <algorithm>
#include <climits>

namespace tv {

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

int32_t ReadImportInteger(std::string_view text)
{
    return static_cast<int32_t>(std::clamp<long long>(ReadLeadingInteger(text), INT32_MIN, INT32_MAX));
}

} // namespace tv
