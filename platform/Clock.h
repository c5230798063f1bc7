#pragma once

namespace tv {

// A calendar month as the local clock reads it.
struct YearMonth {
    int year = 0;
    int month = 0; // 1..12
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual YearMonth Now() const = 0;
};

// The computer's local clock.
class CSystemClock final : public IClock {
public:
    YearMonth Now() const override;
};

// A clock stopped on one month: `tvx --today` runs on it, and so do the tests.
class CFixedClock final : public IClock {
public:
    explicit CFixedClock(YearMonth month) : m_month(month) {}
    YearMonth Now() const override { return m_month; }

private:
    YearMonth m_month;
};

// The clock the program reads "today" from. SetClock(nullptr) restores the system clock;
// the caller keeps ownership of the clock it installs.
const IClock& Clock();
void SetClock(const IClock* clock);

} // namespace tv
