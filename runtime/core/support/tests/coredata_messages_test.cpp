// The framework's registered messages: every process of the user gets the
// same numbers, also one that registers a name itself instead of linking the
// core (the application server).
#include "kelmessages.hpp"

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <vector>

namespace {

const std::vector<unsigned int>& ourNumbers()
{
    static const std::vector<unsigned int> numbers = {
        KEL_EDIT_DONE,           KEL_SHELL_OK,           KEL_SHELL_CANCEL,
        KEL_REBOUND_NOTIFY,      KEL_REMOTE_CLIENT_FINISHED, KEL_GET_VIEW,
        KEL_CALL_FUNCTION,       KEL_DELETE_THIS,        KEL_DELETE_THIS_POBJ,
        KEL_SYNC_PROBE_DATA,     KEL_CT_DRAWHANDLES,     KEL_CT_DRAWWIRES,
        KEL_CT_CLEAREDWIRES,     KEL_PROPERTYSHEET_INVALIDATE, KEL_REMOTE_NEW_CONNECTION,
        KEL_PROPERTYSHEET_DELETE, KEL_EVENT_MESSAGE,     KEL_GET_REMOTE_THREAD,
        KEL_POST_REMOTE_THREAD,  KEL_EDIT_ITEM,
    };
    return numbers;
}

} // namespace

TEST(RegisteredMessages, AnotherProcessGetsTheSameNumbers)
{
    std::unique_ptr<FILE, int (*)(FILE*)> probe(popen(CORE_MESSAGE_PROBE_PATH, "r"), pclose);
    ASSERT_NE(probe, nullptr);
    std::vector<unsigned int> theirs;
    unsigned int number = 0;
    while (std::fscanf(probe.get(), "%u", &number) == 1)
        theirs.push_back(number);
    EXPECT_EQ(pclose(probe.release()), 0);

    EXPECT_EQ(theirs, ourNumbers());
    EXPECT_EQ(std::set<unsigned int>(theirs.begin(), theirs.end()).size(), 20u);
    for (unsigned int n : ourNumbers())
        EXPECT_GE(n, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("KEL_GET_REMOTE_THREAD"), KEL_GET_REMOTE_THREAD);
    EXPECT_EQ(RegisterWindowMessage("kel_post_remote_thread"), KEL_POST_REMOTE_THREAD);
}
