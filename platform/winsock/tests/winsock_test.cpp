// Sockets start-up: version negotiation and the balance of starts and
// clean-ups.
#include <platform/winsock.hpp>

#include <gtest/gtest.h>

namespace {

TEST(Winsock, StartNegotiatesTheVersion)
{
    struct Case {
        WORD requested;
        int answer;
        WORD used;
    };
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
        if (c.answer == 0) {
            EXPECT_EQ(WSACleanup(), 0);
        }
    }
    EXPECT_EQ(WSAStartup(MAKEWORD(1, 1), nullptr), WSAEFAULT);
    EXPECT_EQ(twWinsockStartCount(), before);
}

TEST(Winsock, EachStartNeedsItsCleanUpAndNoMore)
{
    ASSERT_EQ(twWinsockStartCount(), 0);
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    EXPECT_EQ(twWinsockStartCount(), 2);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(twWinsockStartCount(), 1) << "one clean-up ended both starts";
    EXPECT_EQ(WSACleanup(), 0);
    WSASetLastError(0);
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR) << "a clean-up without a start";
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    EXPECT_EQ(twWinsockStartCount(), 0) << "the count went below zero";
}

} // namespace
