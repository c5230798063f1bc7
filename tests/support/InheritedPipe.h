#pragma once

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tv::test {

// A pipe whose writing end every process started from here inherits: once the test has closed its
// own end, reading sees the end of the data only when no process holds the other end any more.
class CInheritedPipe {
public:
    CInheritedPipe()
    {
        if (::pipe2(m_ends, O_CLOEXEC) == 0)
            ::fcntl(m_ends[1], F_SETFD, 0);
    }
    CInheritedPipe(const CInheritedPipe&) = delete;
    CInheritedPipe& operator=(const CInheritedPipe&) = delete;
    ~CInheritedPipe()
    {
        ::close(m_ends[0]);
        if (m_ends[1] >= 0)
            ::close(m_ends[1]);
    }
    // Whether some process still holds the writing end; asks without waiting.
    bool HeldElsewhere()
    {
        ::close(m_ends[1]);
        m_ends[1] = -1;
        ::fcntl(m_ends[0], F_SETFL, O_NONBLOCK);
        char byte;
        return ::read(m_ends[0], &byte, 1) < 0 && errno == EAGAIN;
    }

private:
    int m_ends[2] = {-1, -1};
};

} // namespace tv::test
