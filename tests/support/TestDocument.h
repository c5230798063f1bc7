#pragma once

#include "document/TallyvestDoc.h"

namespace tv::test {

// A document whose test builds a state no operation makes: bonds put in the list as they are (one
// that breaks the rules, as a damaged file holds one, or figures made up for a report), or a month
// set without repricing. Everything else goes through the document's own operations.
class CTestDocument : public CTallyvestDoc {
public:
    using CTallyvestDoc::BondListForTest;
    using CTallyvestDoc::SetPricingDateForTest;
};

} // namespace tv::test
