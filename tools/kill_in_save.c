// Loaded with LD_PRELOAD by tools/kill_test.sh: stops the process with SIGKILL in the middle of its
// Nth write to a store's write-ahead log (KILL_AT_WAL_WRITE=N), after half of that write is done, so
// a save is cut short at an exact place instead of at a lucky moment.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static long g_Writes;

static int IsWalFile(int fd)
{
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length < 4)
    {
        return 0;
    }
    path[length] = '\0';
    return strcmp(path + length - 4, "-wal") == 0;
}

// True when this write is the one to cut; the caller writes half of it and the process dies.
static int CutHere(int fd)
{
    const char* at = getenv("KILL_AT_WAL_WRITE");
    if (at == NULL || !IsWalFile(fd))
    {
        return 0;
    }
    return ++g_Writes == atol(at);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset)
{
    static ssize_t (*real)(int, const void*, size_t, off_t);
    if (real == NULL)
    {
        real = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite64");
    }
    if (CutHere(fd))
    {
        real(fd, buf, count / 2, offset);
        raise(SIGKILL);
    }
    return real(fd, buf, count, offset);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset)
{
    return pwrite64(fd, buf, count, offset);
}
