#pragma once

#include <string>
#include <unordered_set>

namespace tv {

class CBondList;

// Paper bonds have unique serial numbers, so a series and serial number that an inventory
// already holds is almost always a typing slip. These helpers find such a repeat and ask whether
// to add the bond anyway. A bond without a serial number is never a repeat.

// The position of the first bond of `list` with this series and serial number, skipping the
// bond at `skipPosition` (the one being edited); -1 when there is none.
int FindSerial(const CBondList& list, const std::string& series, const std::string& serialNumber,
               int skipPosition = -1);

// The series and serial numbers of a list, for runs that add many bonds (paste, import).
class CSerialIndex {
public:
    void Build(const CBondList& list);
    bool Contains(const std::string& series, const std::string& serialNumber) const;
    void Add(const std::string& series, const std::string& serialNumber);

private:
    std::unordered_set<std::string> m_keys;
};

constexpr const char* DuplicateSerialCaption = "Duplicate Serial Number";

// Asks about one bond about to be added: Yes adds it. `series` is the series code ("MM").
// No is the default button of every question here.
bool AskAddDuplicate(const std::string& series, const std::string& serialNumber);
// Asks about an edit that gives a bond the series and serial number of another: Yes saves it.
bool AskChangeToDuplicate(const std::string& series, const std::string& serialNumber);

// Asks once for a run of bonds (paste, import), at its first repeat; the answer holds for every
// later repeat of the run.
class CDuplicateQuestion {
public:
    bool AddAnyway(const std::string& series, const std::string& serialNumber);
    int skipped = 0; // repeats left out after a No

private:
    int m_answer = 0; // 0 not asked, 1 Yes, -1 No
};

} // namespace tv
