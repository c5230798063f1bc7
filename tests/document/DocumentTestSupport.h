#pragma once

#include "document/TallyvestDoc.h"
#include "tests/support/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tv::test {

// Records the hints a document sends, and the positions each one says were removed.
class CHintRecorder final : public IDocumentObserver {
public:
    void OnUpdate(UpdateHint hint, const CBond* bond, std::span<const int32_t> positions) override
    {
        hints.emplace_back(hint, bond);
        removed.emplace_back(positions.begin(), positions.end());
    }
    std::vector<std::pair<UpdateHint, const CBond*>> hints;
    std::vector<std::vector<int32_t>> removed;
};

// Tables covering 05/1941 .. 12/2026 (rows only for MM bonds of 05/1997 priced for 06/2015, so
// other bonds validate and stay unpriced), today
// 06/2020, a scripted prompt, a notice that answers Yes, a settings store of its own and recording
// progress windows; the test environment restores everything afterwards.
class DocumentTest : public ::testing::Test {
protected:
    DocumentTest()
    {
        tables.WriteRange(1, 1028);
        tables.WriteEmptySeries();
        // An MM bond of 05/1997 priced for 06/2015: $40.00 per $25, $39.00 at the year's start.
        tables.WriteMMRows(673, 890, 40.00, 39.00);
        tables.RecordProgressWindows();
        notice = CScriptedCurrentDateNotice(Answer::Yes);
    }

    static CRecordingProgressWindow& Progress(CTallyvestDoc& document)
    {
        return static_cast<CRecordingProgressWindow&>(document.Progress());
    }

    // Adds an active MM bond of $50 issued 05/1997 with this serial number.
    static void AddMM(CTallyvestDoc& document, const std::string& serial, int32_t issueDate = 673)
    {
        std::string errorText;
        document.AddBond(serial, "MM", 50, issueDate, 0.0, BondStatus::Active, -1, errorText);
        ASSERT_EQ(errorText, "");
    }

    static std::string Serials(const CBondList& list)
    {
        std::string serials;
        for (const auto& bond : list)
            serials += (serials.empty() ? "" : " ") + bond->serialNumber;
        return serials;
    }

    CTableFixture tables{{2020, 6}};
    ProgramSettings& settings = tables.settings;
    CScriptedCurrentDateNotice& notice = tables.notice;
};

} // namespace tv::test
