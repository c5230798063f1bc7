/*
 * Defers SIGTERM, SIGHUP and SIGINT while any CDeferredTermination lives: the first of nested
 * instances installs a handler that only records the first signal, and the last to end restores
 * the earlier actions and re-sends that signal.
 */
#include "platform/Termination.h"

#include <array>
#include <atomic>
#include <csignal>
#include <mutex>
#include <unistd.h>

namespace tv {

namespace {

constexpr std::array<int, 3> Held{SIGTERM, SIGHUP, SIGINT};

std::mutex g_mutex;
int g_depth = 0;
std::array<struct sigaction, Held.size()> g_previous{};
std::array<bool, Held.size()> g_replaced{};
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch a lock-free value");

void Record(int signal)
{
    int none = 0;
    // Only the first signal is kept; later ones leave it unchanged.
    g_signal.compare_exchange_strong(none, signal);
}

} // namespace

CDeferredTermination::CDeferredTermination()
{
    std::lock_guard lock(g_mutex);
    if (g_depth++ > 0)
        return;
    g_signal = 0;
    struct sigaction record {};
    record.sa_handler = Record;
    record.sa_flags = SA_RESTART;
    sigemptyset(&record.sa_mask);
    for (size_t i = 0; i < Held.size(); ++i) {
        g_replaced[i] = false;
        if (::sigaction(Held[i], nullptr, &g_previous[i]) != 0)
            continue;
        // nohup and a shell's background jobs ask for these to be ignored; that holds.
        if (!(g_previous[i].sa_flags & SA_SIGINFO) && g_previous[i].sa_handler == SIG_IGN)
            continue;
        g_replaced[i] = ::sigaction(Held[i], &record, nullptr) == 0;
    }
}

CDeferredTermination::~CDeferredTermination()
{
    std::lock_guard lock(g_mutex);
    if (--g_depth > 0)
        return;
    // The earlier actions are restored before the kill below, so the re-sent signal meets them
    // rather than Record.
    for (size_t i = 0; i < Held.size(); ++i)
        if (g_replaced[i])
            ::sigaction(Held[i], &g_previous[i], nullptr);
    // To the process, so a thread that blocks it does not hold it back.
    if (const int signal = g_signal.exchange(0))
        ::kill(::getpid(), signal);
}

bool CDeferredTermination::Requested()
{
    // Long work can poll this to stop early while termination is deferred.
    return g_signal.load() != 0;
}

} // namespace tv
