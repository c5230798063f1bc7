/*
 * Wraps one QSettings store, either the user's native store or a given INI file, and reads and
 * writes values under keys made from a section and a name. Each write or removal is followed by a
 * sync, so every change reaches the store at once and the call's result tells whether the store
 * took it.
 */
#include "ui/shell/Profile.h"

#include <QSettings>

namespace tv::ui {

namespace {

// Joins section and name with a slash, which QSettings treats as a group separator: section "Main"
// and name "Width" become the key "Main/Width".
QString Key(const QString& section, const QString& name)
{
    return section + QLatin1Char('/') + name;
}

} // namespace

CProfile::CProfile()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Tallyvest", "Tallyvest"))
{
}

CProfile::CProfile(const QString& iniFile) : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

CProfile::~CProfile() = default;

QString CProfile::GetString(const QString& section, const QString& name, const QString& defaultValue) const
{
    return m_settings->value(Key(section, name), defaultValue).toString();
}

int CProfile::GetInt(const QString& section, const QString& name, int defaultValue) const
{
    bool ok = false;
    const int value = m_settings->value(Key(section, name), defaultValue).toInt(&ok);
    // A stored value that is not a number, such as "abc", fails the conversion and yields the
    // default instead of 0.
    return ok ? value : defaultValue;
}

QByteArray CProfile::GetBinary(const QString& section, const QString& name) const
{
    return m_settings->value(Key(section, name)).toByteArray();
}

bool CProfile::Contains(const QString& section, const QString& name) const
{
    return m_settings->contains(Key(section, name));
}

bool CProfile::Flush()
{
    m_settings->sync();
    // sync itself reports nothing, so the status and the writability check are what turn a
    // read-only or unwritable store into false.
    return m_settings->status() == QSettings::NoError && m_settings->isWritable();
}

bool CProfile::WriteString(const QString& section, const QString& name, const QString& value)
{
    m_settings->setValue(Key(section, name), value);
    return Flush();
}

bool CProfile::WriteInt(const QString& section, const QString& name, int value)
{
    m_settings->setValue(Key(section, name), value);
    return Flush();
}

bool CProfile::WriteBinary(const QString& section, const QString& name, const QByteArray& value)
{
    m_settings->setValue(Key(section, name), value);
    return Flush();
}

bool CProfile::Remove(const QString& section, const QString& name)
{
    m_settings->remove(Key(section, name));
    return Flush();
}

QString CProfile::Location() const
{
    return m_settings->fileName();
}

} // namespace tv::ui
