#pragma once

namespace tv {

// One process-wide seam: the object the program reaches something through (the clock, the
// prompt, the settings, a dialog). The program's own object serves until another is installed;
// installing nullptr brings the program's own back. The installer keeps ownership.
template <typename T> class CHook {
public:
    constexpr explicit CHook(T& programDefault) : m_default(&programDefault) {}
    CHook(const CHook&) = delete;
    CHook& operator=(const CHook&) = delete;

    T& Get() const { return m_installed ? *m_installed : *m_default; }
    void Set(T* installed) { m_installed = installed; }

private:
    T* m_default;
    T* m_installed = nullptr;
};

// Installs an object through a seam's get and set functions for the life of a scope and puts back
// whatever was installed before (the program's own included), however the scope ends.
template <typename T, T& (*Get)(), void (*Set)(T*)> class CScopedHook {
public:
    explicit CScopedHook(T* installed) : m_previous(&Get()) { Set(installed); }
    ~CScopedHook() { Set(m_previous); }
    CScopedHook(const CScopedHook&) = delete;
    CScopedHook& operator=(const CScopedHook&) = delete;

private:
    T* m_previous;
};

} // namespace tv
