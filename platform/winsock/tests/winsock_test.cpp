// Sockets start-up: version negotiation and the balance of starts and
// clean-ups.
#include <platform/winsock.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>

namespace {

// The count is shared by the whole process, so every expectation is relative to the value read
// before the loop.
TEST(Winsock, StartNegotiatesTheVersion)
{
    struct Case {
        WORD requested;
        int answer;
        WORD used;
    };
    // MAKEWORD puts the major number in the low byte, and versions are ranked as major * 256 +
    // minor. So 3.0 ranks 768, above 514 for 2.2, and is brought down to 2.2, while 1.0 ranks 256,
    // just below 257 for 1.1, and is refused with 2.2 still filled in.
    const Case cases[] = {
        { MAKEWORD(1, 1), 0, MAKEWORD(1, 1) },
        { MAKEWORD(2, 0), 0, MAKEWORD(2, 0) },
        { MAKEWORD(2, 2), 0, MAKEWORD(2, 2) },
        { MAKEWORD(3, 0), 0, MAKEWORD(2, 2) },
        { MAKEWORD(1, 0), WSAVERNOTSUPPORTED, MAKEWORD(2, 2) },
        { MAKEWORD(0, 9), WSAVERNOTSUPPORTED, MAKEWORD(2, 2) },
    };
    const int before = twWinsockStartCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        WSADATA data;
        ASSERT_EQ(WSAStartup(c.requested, &data), c.answer);
        EXPECT_EQ(data.wVersion, c.used);
        EXPECT_EQ(data.wHighVersion, MAKEWORD(2, 2));
        EXPECT_EQ(twWinsockStartCount(), before + (c.answer == 0 ? 1 : 0)) << "a refused start counts";
        // Only a start that succeeded is given back, which returns the count to its first value
        // for the next row.
        if (c.answer == 0) {
            EXPECT_EQ(WSACleanup(), 0);
        }
    }
    EXPECT_EQ(WSAStartup(MAKEWORD(1, 1), nullptr), WSAEFAULT);
    EXPECT_EQ(twWinsockStartCount(), before);
}

TEST(Winsock, EachStartNeedsItsCleanUpAndNoMore)
{
    // The count must be exactly zero here: a start left over from an earlier test would let the
    // third clean-up below succeed.
    ASSERT_EQ(twWinsockStartCount(), 0);
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    EXPECT_EQ(twWinsockStartCount(), 2);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(twWinsockStartCount(), 1) << "one clean-up ended both starts";
    EXPECT_EQ(WSACleanup(), 0);
    // Clears the last error, so the code read below can only come from the failing clean-up.
    WSASetLastError(0);
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR) << "a clean-up without a start";
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    EXPECT_EQ(twWinsockStartCount(), 0) << "the count went below zero";
}

// A socket's name follows the socket, not its descriptor number: a copy has
// the same, and the number taken again by another socket names another.
TEST(Winsock, SocketNameFollowsTheSocketNotTheNumber)
{
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const DWORD name = twSocketName(pair[0]);
    EXPECT_NE(name, 0u);
    EXPECT_NE(name, twSocketName(pair[1]));
    // The name is the inode number from fstat, which a duplicated descriptor shares.
    const int copy = dup(pair[0]);
    EXPECT_EQ(twSocketName(copy), name);
    close(copy);
    const int number = pair[0];
    close(pair[0]);
    int again[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, again), 0);
    ASSERT_EQ(again[0], number) << "the lowest free number is taken again";
    EXPECT_NE(twSocketName(again[0]), name);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    EXPECT_EQ(twSocketName(pipeEnds[0]), 0u) << "a pipe is no socket";
    for (int fd : { pair[1], again[0], again[1], pipeEnds[0], pipeEnds[1] })
        close(fd);
}

// The hand-over: a child takes its parent's socket and talks through it;
// what is no socket, or a process that is gone, gives nothing.
TEST(Winsock, DuplicatedSocketOfAnotherProcessReachesTheSamePeer)
{
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // Taken before the fork, as getpid in the child would give the child's own number.
    const DWORD parent = static_cast<DWORD>(getpid());
    const pid_t child = fork();
    // Each failed check sets its own bit, so an exit code of 5 means the first and third failed.
    // _exit keeps the child from running on into the parent's remaining tests.
    if (child == 0) {
        SOCKET copy = twDuplicateSocket(parent, pair[0]);
        int code = 0;
        if (copy == INVALID_SOCKET || send(copy, "hand", 4, 0) != 4)
            code |= 1;
        if (twDuplicateSocket(parent, pipeEnds[0]) != INVALID_SOCKET || WSAGetLastError() != WSAENOTSOCK)
            code |= 2;
        if (twDuplicateSocket(parent, 999) != INVALID_SOCKET)
            code |= 4;
        _exit(code);
    }
    int status = 0;
    // Reaping the child also frees its process number, which the lookup of a gone process below
    // relies on.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    char got[5] = {};
    EXPECT_EQ(recv(pair[1], got, 4, 0), 4);
    EXPECT_STREQ(got, "hand");
    EXPECT_EQ(twDuplicateSocket(static_cast<DWORD>(child), 0), INVALID_SOCKET) << "the process is gone";
    EXPECT_EQ(closesocket(pair[0]), 0);
    EXPECT_EQ(closesocket(pair[1]), 0);
    EXPECT_EQ(closesocket(pipeEnds[0]), SOCKET_ERROR) << "a pipe is no socket";
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    // The number is no longer open, so fcntl fails too and the answer is WSAEBADF, not WSAENOTSOCK
    // as for the pipe.
    EXPECT_EQ(closesocket(pair[0]), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEBADF);
}

TEST(Winsock, SystemErrorsShowThroughAsTheirNumbers)
{
    // Setting an error also clears errno, which otherwise takes precedence; the failing recv then
    // sets errno again and hides this value.
    WSASetLastError(WSANOTINITIALISED);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    char byte = 0;
    EXPECT_EQ(recv(-1, &byte, 1, 0), -1);
    EXPECT_EQ(WSAGetLastError(), WSAEBADF) << "the later failure shows";
    unsigned long on = 1;
    // The command is checked before the descriptor is used, so descriptor 0 keeps its flags.
    EXPECT_EQ(ioctlsocket(0, 42, &on), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
}

} // namespace
