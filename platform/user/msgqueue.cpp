// Thread message queues. Each thread's queue lives in a process-wide table
// keyed by the kernel's thread id, so that a poster on any thread finds it;
// the table holds the queue jointly with its thread, which takes it out when
// it ends, so that a reused thread id never reaches a dead thread's messages.
#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

constexpr std::size_t kMaxPostedMessages = 10000;

struct Queue {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<MSG> messages;
    bool quitPending { false };
    int quitCode { 0 };
    // Arrivals so far, and how many of them the thread had looked at when it
    // last peeked or got a message (for WaitMessage).
    unsigned long long arrivals { 0 };
    unsigned long long seen { 0 };
};

struct QueueTable {
    std::mutex mutex;
    std::unordered_map<DWORD, std::shared_ptr<Queue>> queues;
};

// Never destroyed: threads may end, and post, while the process exits.
QueueTable& queueTable()
{
    static QueueTable* table = new QueueTable;
    return *table;
}

struct QueueOwner {
    DWORD threadId { GetCurrentThreadId() };
    std::shared_ptr<Queue> queue { std::make_shared<Queue>() };

    QueueOwner()
    {
        QueueTable& table = queueTable();
        std::lock_guard lock(table.mutex);
        table.queues[threadId] = queue;
    }
    ~QueueOwner()
    {
        QueueTable& table = queueTable();
        std::lock_guard lock(table.mutex);
        auto it = table.queues.find(threadId);
        if (it != table.queues.end() && it->second == queue)
            table.queues.erase(it);
    }
};

Queue& currentQueue()
{
    thread_local QueueOwner owner;
    return *owner.queue;
}

std::shared_ptr<Queue> queueOf(DWORD threadId)
{
    QueueTable& table = queueTable();
    std::lock_guard lock(table.mutex);
    auto it = table.queues.find(threadId);
    return it == table.queues.end() ? nullptr : it->second;
}

const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

struct Filter {
    HWND hwnd;
    UINT first;
    UINT last;

    bool admitsNumber(UINT message) const
    {
        if (first == 0 && last == 0)
            return true;
        if (first <= last)
            return message >= first && message <= last;
        return message >= first || message <= last;
    }
    bool admits(const MSG& msg) const
    {
        if (hwnd == kThreadMessagesOnly && msg.hwnd != nullptr)
            return false;
        return admitsNumber(msg.message);
    }
};

// No window exists yet, so only the two filters without a window are valid.
bool validWindowFilter(HWND hwnd)
{
    return hwnd == nullptr || hwnd == kThreadMessagesOnly;
}

// Finds the first message the filter admits, else the pending quit; the
// caller holds the queue's lock.
bool take(Queue& queue, const Filter& filter, bool remove, MSG& out)
{
    queue.seen = queue.arrivals;
    for (auto it = queue.messages.begin(); it != queue.messages.end(); ++it) {
        if (!filter.admits(*it))
            continue;
        out = *it;
        if (remove)
            queue.messages.erase(it);
        return true;
    }
    if (!queue.quitPending)
        return false;
    out = MSG { nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, GetTickCount(), { 0, 0 } };
    if (remove)
        queue.quitPending = false;
    return true;
}

bool checkArguments(LPMSG msg, HWND hwnd)
{
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (!validWindowFilter(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    return true;
}

} // namespace

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    currentQueue();
    std::shared_ptr<Queue> queue = queueOf(threadId);
    if (!queue) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    std::lock_guard lock(queue->mutex);
    if (queue->messages.size() >= kMaxPostedMessages) {
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return FALSE;
    }
    queue->messages.push_back(MSG { nullptr, message, wParam, lParam, GetTickCount(), { 0, 0 } });
    ++queue->arrivals;
    queue->arrived.notify_all();
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    Queue& queue = currentQueue();
    std::lock_guard lock(queue.mutex);
    queue.quitPending = true;
    queue.quitCode = exitCode;
    ++queue.arrivals;
    queue.arrived.notify_all();
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT removeFlags)
{
    if (!checkArguments(msg, hwnd))
        return FALSE;
    Queue& queue = currentQueue();
    std::lock_guard lock(queue.mutex);
    return take(queue, Filter { hwnd, first, last }, (removeFlags & PM_REMOVE) != 0, *msg) ? TRUE : FALSE;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last)
{
    if (!checkArguments(msg, hwnd))
        return -1;
    Queue& queue = currentQueue();
    std::unique_lock lock(queue.mutex);
    Filter filter { hwnd, first, last };
    while (!take(queue, filter, true, *msg))
        queue.arrived.wait(lock);
    return msg->message == WM_QUIT ? 0 : 1;
}

BOOL WaitMessage()
{
    Queue& queue = currentQueue();
    std::unique_lock lock(queue.mutex);
    queue.arrived.wait(lock, [&] { return queue.arrivals > queue.seen; });
    return TRUE;
}
