#pragma once

namespace tv {

// The two User Account Control questions. This platform has no UAC, so the default answers
// false to both; tests install their own answers.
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

const IUacQueries& Uac();
void SetUac(const IUacQueries* uac); // nullptr restores the default

} // namespace tv
