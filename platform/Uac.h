#pragma once

namespace tv {

// The two User Account Control questions. The default answers are the system's (SystemUac):
// on Windows its registry values, elsewhere false to both; tests install their own answers.
class IUacQueries {
public:
    virtual ~IUacQueries() = default;
    virtual bool IsUacEnabled() const = 0;
    virtual bool IsRunAsAdmin() const = 0;
};

class CNoUac final : public IUacQueries {
public:
    bool IsUacEnabled() const override { return false; }
    bool IsRunAsAdmin() const override { return false; }
};

class CScriptedUac final : public IUacQueries {
public:
    CScriptedUac(bool uacEnabled, bool runAsAdmin) : m_uacEnabled(uacEnabled), m_runAsAdmin(runAsAdmin) {}
    bool IsUacEnabled() const override { return m_uacEnabled; }
    bool IsRunAsAdmin() const override { return m_runAsAdmin; }

private:
    bool m_uacEnabled;
    bool m_runAsAdmin;
};

// Windows: "EnableLUA" under HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System
// is a non-zero number; the program's own path under HKEY_CURRENT_USER's AppCompatFlags\Layers holds
// "RUNASADMIN". Other systems have no UAC (CNoUac).
const IUacQueries& SystemUac();

const IUacQueries& Uac();
void SetUac(const IUacQueries* uac); // nullptr restores the default

} // namespace tv
