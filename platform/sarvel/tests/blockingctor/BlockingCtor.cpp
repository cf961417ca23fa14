// A library whose constructor never returns: while a thread loads it, that
// thread holds the loader's lock, as a thread does in the middle of any load.
// The constructor says it has started through the pipe named in
// SARVEL_CTOR_FD, then waits for the process to end.
#include <cstdlib>
#include <unistd.h>

__attribute__((constructor)) static void blockInConstructor() {
    const char* fd = std::getenv("SARVEL_CTOR_FD");
    if (!fd) return;
    const char started = 1;
    ssize_t r = ::write(std::atoi(fd), &started, 1);
    (void)r;
    for (;;) ::pause();
}
