#pragma once

#include <QString>
#include <QStringList>

namespace tv::ui {

class CProfile;

// The recent-file list: six entries, most recent first, kept in the section "Recent File List"
// as "File1" .. "File6".
class CRecentFileList {
public:
    static constexpr int Size = 6;

    void Read(const CProfile& profile);
    void Write(CProfile& profile) const;

    void Add(const QString& path); // moves an existing entry to the top
    void Remove(int index);
    QStringList Entries() const { return m_entries; }
    QString First() const { return m_entries.isEmpty() ? QString() : m_entries.first(); }
    // The menu text of entry i: "&1 name", the path shortened to its file name when long.
    QString MenuText(int index) const;

private:
    QStringList m_entries;
};

} // namespace tv::ui
