// Registers the framework's window messages at load, all of them on the first
// use of any, in the order of the table.
#include "kelmessages.hpp"

#include <platform/user.hpp>

#include <array>
#include <iterator>

namespace {

constexpr const char* kMessageNames[] = {
    "KEL_EDIT_DONE",
    "KEL_SHELL_OK",
    "KEL_SHELL_CANCEL",
    "KEL_REBOUND_NOTIFY",
    "KEL_REMOTE_CLIENT_FINISHED",
    "KEL_GET_VIEW",
    "KEL_CALL_FUNCTION",
    "KEL_DELETE_THIS",
    "KEL_DELETE_THIS_POBJ",
    "KEL_SYNC_PROBE_DATA",
    "KEL_CT_DRAWHANDLES",
    "KEL_CT_DRAWWIRES",
    "KEL_CT_CLEAREDWIRES",
    "KEL_PROPERTYSHEET_INVALIDATE",
    "KEL_REMOTE_NEW_CONNECTION",
    "KEL_PROPERTYSHEET_DELETE",
    "KEL_EVENT_MESSAGE",
    "KEL_GET_REMOTE_THREAD",
    "KEL_POST_REMOTE_THREAD",
    "KEL_EDIT_ITEM",
};
constexpr std::size_t kMessageCount = std::size(kMessageNames);
static_assert(kMessageCount == 20);

unsigned int registeredMessage(std::size_t index)
{
    static const std::array<unsigned int, kMessageCount> numbers = [] {
        std::array<unsigned int, kMessageCount> registered {};
        for (std::size_t i = 0; i < kMessageCount; ++i)
            registered[i] = RegisterWindowMessage(kMessageNames[i]);
        return registered;
    }();
    return numbers[index];
}

} // namespace

const unsigned int KEL_EDIT_DONE = registeredMessage(0);
const unsigned int KEL_SHELL_OK = registeredMessage(1);
const unsigned int KEL_SHELL_CANCEL = registeredMessage(2);
const unsigned int KEL_REBOUND_NOTIFY = registeredMessage(3);
const unsigned int KEL_REMOTE_CLIENT_FINISHED = registeredMessage(4);
const unsigned int KEL_GET_VIEW = registeredMessage(5);
const unsigned int KEL_CALL_FUNCTION = registeredMessage(6);
const unsigned int KEL_DELETE_THIS = registeredMessage(7);
const unsigned int KEL_DELETE_THIS_POBJ = registeredMessage(8);
const unsigned int KEL_SYNC_PROBE_DATA = registeredMessage(9);
const unsigned int KEL_CT_DRAWHANDLES = registeredMessage(10);
const unsigned int KEL_CT_DRAWWIRES = registeredMessage(11);
const unsigned int KEL_CT_CLEAREDWIRES = registeredMessage(12);
const unsigned int KEL_PROPERTYSHEET_INVALIDATE = registeredMessage(13);
const unsigned int KEL_REMOTE_NEW_CONNECTION = registeredMessage(14);
const unsigned int KEL_PROPERTYSHEET_DELETE = registeredMessage(15);
const unsigned int KEL_EVENT_MESSAGE = registeredMessage(16);
const unsigned int KEL_GET_REMOTE_THREAD = registeredMessage(17);
const unsigned int KEL_POST_REMOTE_THREAD = registeredMessage(18);
const unsigned int KEL_EDIT_ITEM = registeredMessage(19);
