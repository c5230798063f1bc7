#pragma once

#include "document/TallyvestDoc.h"
#include "platform/CurrentDateNotice.h"
#include "platform/ProgressWindow.h"
#include "platform/Settings.h"
#include "platform/Uac.h"
#include "tests/support/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tv::test {

// Records the hints a document sends.
class CHintRecorder final : public IDocumentObserver {
public:
    void OnUpdate(UpdateHint hint, const CBond* bond) override { hints.emplace_back(hint, bond); }
    std::vector<std::pair<UpdateHint, const CBond*>> hints;
};

// Tables covering 05/1941 .. 12/2026 (rows empty, so bonds validate and stay unpriced), today
// 06/2020, a scripted prompt and notice, a settings store of its own and recording progress
// windows; everything is restored afterwards.
class DocumentTest : public ::testing::Test {
protected:
    DocumentTest()
    {
        tables.WriteRange(1, 1028);
        tables.WriteEmptySeries();
        SetSettings(&settings);
        SetCurrentDateNotice(&notice);
        SetProgressWindowMaker([] { return std::make_unique<CRecordingProgressWindow>(); });
    }
    ~DocumentTest() override
    {
        SetProgressWindowMaker({});
        SetCurrentDateNotice(nullptr);
        SetSettings(nullptr);
        SetUac(nullptr);
    }

    static CRecordingProgressWindow& Progress(CTallyvestDoc& document)
    {
        return static_cast<CRecordingProgressWindow&>(*document.progressWindow);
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
    ProgramSettings settings;
    CScriptedCurrentDateNotice notice;
};

} // namespace tv::test
