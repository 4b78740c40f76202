// Preloaded (LD_PRELOAD) into a Marelo under test: it is held between making its single-copy lock
// and locking it, as a loaded machine may hold it, until the test lets it go on.
//   MARELO_TEST_LOCK_GATE   a file: locking the lock waits until it is there
//   MARELO_TEST_LOCK_TRIED  a file: made when the program first tries to lock the lock
//   MARELO_TEST_LOCK_LOCKED a file: made once the program has tried to lock the lock, whatever came
//   MARELO_TEST_LOCK_HOLD   a file: the first time the program has locked the lock, it keeps it
//                           until the file is there (as a start looking at the lock holds it)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

bool IsTheLock(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = '\0';
    static const char suffix[] = ".open.lock";
    const size_t length = std::strlen(target), suffixLength = std::strlen(suffix);
    return length >= suffixLength && std::strcmp(target + length - suffixLength, suffix) == 0;
}

void Mark(const char *path)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

extern "C" int flock(int fd, int operation)
{
    using Flock = int (*)(int, int);
    static const Flock real = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    if ((operation & (LOCK_EX | LOCK_SH)) && IsTheLock(fd)) {
        if (const char *tried = std::getenv("MARELO_TEST_LOCK_TRIED"))
            Mark(tried);
        // Bounded: a test that never opens the gate leaves no program waiting for good.
        if (const char *gate = std::getenv("MARELO_TEST_LOCK_GATE"))
            for (int i = 0; i < 6000 && ::access(gate, F_OK) != 0; ++i)
                ::usleep(10 * 1000);
    }
    const int result = real(fd, operation);
    if ((operation & (LOCK_EX | LOCK_SH)) && IsTheLock(fd)) {
        if (const char *locked = std::getenv("MARELO_TEST_LOCK_LOCKED"))
            Mark(locked);
        static bool held = false;
        if (const char *hold = std::getenv("MARELO_TEST_LOCK_HOLD"); hold && result == 0 && !held) {
            held = true;
            for (int i = 0; i < 6000 && ::access(hold, F_OK) != 0; ++i)
                ::usleep(10 * 1000);
        }
    }
    return result;
}
