#include "tables/Signature.h"

// Both made by the build: the release keys it was configured with (TALLYVEST_RELEASE_KEYS) and,
// in a development build, the public half of the key made in its build tree.
#include "DevelopmentPublicKey.inc" // kDevelopmentKey, empty in a release build
#include "TrustedReleaseKeys.inc"   // kReleaseKeys, ending in nullptr

namespace tv::tables {

namespace {

std::vector<TrustedKey> BuildKeys()
{
    std::vector<TrustedKey> keys;
    for (const char* const* hex = kReleaseKeys; *hex; ++hex) {
        TrustedKey key{{}, "release"};
        if (FromHex(*hex, key.key.data(), key.key.size()))
            keys.push_back(key);
    }
    TrustedKey development{{}, "development"};
    if (FromHex(kDevelopmentKey, development.key.data(), development.key.size()))
        keys.push_back(development);
    return keys;
}

} // namespace

const std::vector<TrustedKey>& TrustedKeys()
{
    static const std::vector<TrustedKey> keys = BuildKeys();
    return keys;
}

} // namespace tv::tables
