#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tv {
class CBond;
class CBondList;
} // namespace tv

namespace tv::ui {

// Keeps a selection of list rows on the same bonds while the list is put in another order (a
// sort, or an undo that brings back the order before a sort). A bond is known by what the user
// entered for it and by how many entries just like it come before it; a stable sort keeps such
// twins in their order, so the count names the same bond after the sort as before.
class CBondSelection {
public:
    // Notes the bonds at `rows` and at `current` (-1: none).
    void Capture(const CBondList& list, const std::vector<int>& rows, int current);
    // The rows of the noted bonds in the list as it is now (ascending), and the current row (-1
    // when its bond is gone).
    void Restore(const CBondList& list, std::vector<int>& rows, int& current) const;
    bool IsEmpty() const { return m_selected.empty() && m_current.empty(); }
    void Clear();

    static std::string Identity(const CBond& bond);

private:
    std::unordered_set<std::string> m_selected;
    std::string m_current;
};

} // namespace tv::ui
