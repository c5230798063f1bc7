/*
 * Keeps up to Size paths in memory, most recent first, and mirrors them to the profile. Read skips
 * empty entries, so gaps close up. Write removes the entries past the list's end, so a shorter
 * list leaves no stale names behind.
 */
#include "ui/app/RecentFileList.h"

#include "ui/shell/Profile.h"

#include <QDir>
#include <QFileInfo>

namespace tv::ui {

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString EntryName(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

bool SamePath(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

void CRecentFileList::Read(const CProfile& profile)
{
    m_entries.clear();
    for (int i = 0; i < Size; ++i) {
        const QString path = profile.GetString(kSection, EntryName(i), QString());
        if (!path.isEmpty())
            m_entries.append(path);
    }
}

void CRecentFileList::Write(CProfile& profile) const
{
    for (int i = 0; i < Size; ++i) {
        if (i < m_entries.size())
            profile.WriteString(kSection, EntryName(i), m_entries.at(i));
        else
            profile.Remove(kSection, EntryName(i));
    }
}

void CRecentFileList::Add(const QString& path)
{
    // Paths are stored absolute, so two spellings of one file match. A path already present is
    // taken out before going to the front, so adding B to A,B,C gives B,A,C.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (int i = 0; i < m_entries.size(); ++i) {
        if (SamePath(m_entries.at(i), absolute)) {
            m_entries.removeAt(i);
            break;
        }
    }
    m_entries.prepend(absolute);
    // The oldest entries beyond Size drop off.
    while (m_entries.size() > Size)
        m_entries.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
}

QString CRecentFileList::MenuText(int index) const
{
    // value() yields an empty string for an index out of range.
    QString path = QDir::toNativeSeparators(m_entries.value(index));
    if (path.size() > 40)
        path = QFileInfo(path).fileName();
    // Ampersands are doubled to show as text, while the leading &N makes the digit the access key:
    // index 0 of "a&b.tv" gives "&1 a&&b.tv".
    path.replace("&", "&&");
    return QStringLiteral("&%1 %2").arg(index + 1).arg(path);
}

} // namespace tv::ui
