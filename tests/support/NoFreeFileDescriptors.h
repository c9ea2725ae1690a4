#pragma once

// While alive, the process cannot open one more file: the soft limit on descriptors is lowered
// to the lowest free descriptor number, so every open, mkstemp or socket call fails with EMFILE.
// Unlike a read-only directory this stops root too, so a test of a write that cannot even create
// its file runs under any user.

#include <sys/resource.h>
#include <unistd.h>

namespace lbtest {

class NoFreeFileDescriptors {
public:
    NoFreeFileDescriptors() {
        m_active = ::getrlimit(RLIMIT_NOFILE, &m_saved) == 0;
        const int lowestFree = ::dup(0);
        if (lowestFree < 0) {
            m_active = false;
            return;
        }
        ::close(lowestFree);
        struct rlimit tight = m_saved;
        tight.rlim_cur = static_cast<rlim_t>(lowestFree);
        m_active = m_active && ::setrlimit(RLIMIT_NOFILE, &tight) == 0;
    }
    ~NoFreeFileDescriptors() {
        if (m_active) ::setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    NoFreeFileDescriptors(const NoFreeFileDescriptors&) = delete;
    NoFreeFileDescriptors& operator=(const NoFreeFileDescriptors&) = delete;

    // False when the limit could not be lowered (the test then cannot trust its failure).
    bool active() const { return m_active; }

private:
    struct rlimit m_saved {};
    bool m_active = false;
};

} // namespace lbtest
