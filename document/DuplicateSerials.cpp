/*
 * Finds bonds that repeat a series and serial number, and asks the user whether to keep them.
 * FindSerial scans the list for a single add or edit. CSerialIndex keeps a set of joined keys for
 * runs that add many bonds: it is built once, then extended with Add as each bond goes in.
 * CDuplicateQuestion keeps one answer for a whole run. A bond with an empty serial number is never
 * looked up and never stored.
 */
#include "document/DuplicateSerials.h"

#include "engine/BondList.h"
#include "platform/Prompt.h"

namespace tv {

namespace {

std::string Key(const std::string& series, const std::string& serialNumber)
{
    // The newline keeps the two parts apart: without it, series "M" with serial "M1" and series
    // "MM" with serial "1" would both become "MM1".
    return series + '\n' + serialNumber;
}

// "an MM bond", "a V bond".
std::string BondWords(const std::string& series)
{
    // Only a series starting with 'M' or 'R' takes "an"; an empty series produces "a  bond".
    const bool vowelSound = !series.empty() && (series[0] == 'M' || series[0] == 'R');
    return std::string(vowelSound ? "an " : "a ") + series + " bond";
}

} // namespace

int FindSerial(const CBondList& list, const std::string& series, const std::string& serialNumber, int skipPosition)
{
    if (serialNumber.empty())
        return -1;
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i) {
        const CBond* bond = list.GetAt(i);
        // skipPosition stops the bond being edited from matching itself; the default of -1 matches
        // no position.
        if (i != skipPosition && bond->GetSerialNumber() == serialNumber && bond->GetSeries() == series)
            return i;
    }
    return -1;
}

void CSerialIndex::Build(const CBondList& list)
{
    // The set is cleared first, so a rebuild keeps no keys of bonds that have since left the list.
    m_keys.clear();
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i) {
        const CBond* bond = list.GetAt(i);
        Add(bond->GetSeries(), bond->GetSerialNumber());
    }
}

bool CSerialIndex::Contains(const std::string& series, const std::string& serialNumber) const
{
    return !serialNumber.empty() && m_keys.count(Key(series, serialNumber)) > 0;
}

void CSerialIndex::Add(const std::string& series, const std::string& serialNumber)
{
    if (!serialNumber.empty())
        m_keys.insert(Key(series, serialNumber));
}

// The question's buttons: No is the default, so Enter never adds a repeat.
constexpr unsigned QuestionStyle = MsgStyle::YesNo | MsgStyle::IconQuestion | MsgStyle::DefaultSecond;

bool AskAddDuplicate(const std::string& series, const std::string& serialNumber)
{
    return Prompt().MessageBox(DuplicateSerialCaption,
                               "This inventory already has " + BondWords(series) + " with serial number " +
                                   serialNumber + ".  Do you want to add it anyway?",
                               QuestionStyle) == Answer::Yes;
}

bool AskChangeToDuplicate(const std::string& series, const std::string& serialNumber)
{
    return Prompt().MessageBox(DuplicateSerialCaption,
                               "This inventory already has another " + series + " bond with serial number " +
                                   serialNumber + ".  Do you want to save your change anyway?",
                               QuestionStyle) == Answer::Yes;
}

bool CDuplicateQuestion::AddAnyway(const std::string& series, const std::string& serialNumber)
{
    // The question appears only at the first repeat of a run; the stored 1 or -1 then answers
    // every later call without asking again.
    if (m_answer == 0) {
        const Answer answer = Prompt().MessageBox(
            DuplicateSerialCaption,
            "This inventory already has " + BondWords(series) + " with serial number " + serialNumber +
                ".  Do you want to add this bond and every other bond whose series and serial number the "
                "inventory already has?",
            QuestionStyle);
        m_answer = answer == Answer::Yes ? 1 : -1;
    }
    // Only repeats that are turned down are counted; after a Yes, skipped stays at zero.
    if (m_answer < 0)
        ++skipped;
    return m_answer > 0;
}

} // namespace tv
