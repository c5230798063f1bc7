#pragma once

// What the benchmarks over large inventories share: their size, a prompt that answers every
// question with its default, and an inventory built once per program.

#include "document/TallyvestDoc.h"
#include "platform/Prompt.h"
#include "tests/support/TestEnvironment.h"

#include <functional>
#include <memory>
#include <string>

namespace tv::bench {

constexpr int BondCount = 100000;

class CSilentPrompt final : public IPrompt {
public:
    Answer MessageBox(const std::string&, const std::string&, unsigned style) override { return DefaultAnswer(style); }
};

// The inventory the benchmarks of a program measure: built by `build` the first time (with the
// silent prompt in place) and kept for the program's life.
inline CTallyvestDoc& KeptInventory(const std::function<std::unique_ptr<CTallyvestDoc>()>& build)
{
    static std::unique_ptr<CTallyvestDoc> document;
    if (!document) {
        CSilentPrompt prompt;
        const test::CScopedPrompt usePrompt(&prompt);
        document = build();
    }
    return *document;
}

} // namespace tv::bench
