#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSettings;

namespace tv::ui {

// The application's settings store: sections and values as the program names them, under the
// company "Tallyvest" and the application "Tallyvest". Tests point it at a file of their own.
class CProfile {
public:
    CProfile(); // the user's store
    explicit CProfile(const QString& iniFile);
    ~CProfile();
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    QString GetString(const QString& section, const QString& name, const QString& defaultValue) const;
    int GetInt(const QString& section, const QString& name, int defaultValue) const;
    QByteArray GetBinary(const QString& section, const QString& name) const; // empty when absent
    bool Contains(const QString& section, const QString& name) const;

    // Each returns false when the store could not be written.
    bool WriteString(const QString& section, const QString& name, const QString& value);
    bool WriteInt(const QString& section, const QString& name, int value);
    bool WriteBinary(const QString& section, const QString& name, const QByteArray& value);
    bool Remove(const QString& section, const QString& name);

    // Where the store lives (a file path on this platform).
    QString Location() const;

private:
    bool Flush();
    std::unique_ptr<QSettings> m_settings;
};

} // namespace tv::ui
