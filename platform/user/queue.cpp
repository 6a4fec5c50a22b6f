// Thread message queues: posting, sending within the process, retrieval in
// its fixed order (sent, posted, quit, paint, timers), waiting, dispatch and
// timers. Each thread's queue lives in the process-wide table keyed by the
// kernel's thread id, so that a poster on any thread finds it; the table holds
// the queue jointly with its thread, which takes it out when it ends, so that
// a reused thread id never reaches a dead thread's messages.
#include "wm.hpp"

#include <platform/window.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <pthread.h>
#include <sys/eventfd.h>

namespace tw::user {

namespace {

constexpr std::size_t kMaxPostedMessages = 10000;
constexpr UINT kMinimumTimerPeriod = 10;
// The most timers one thread holds; tests lower it to see SetTimer fail.
constinit std::atomic<long> gTimerQuota { 10000 };
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

// Per thread: the nesting of deliveries (for the recorder) and the sender of
// the message retrieved last.
thread_local int tDeliveryDepth = 0;
thread_local DWORD tLastSender = 0;

std::atomic<unsigned> gForkGeneration { 0 };
Wm* gWm = nullptr;

void wakeAllQueues()
{
    Wm& state = wm();
    Lock lock(state.mutex);
    for (auto& [thread, queue] : state.queues) {
        ++queue->arrivals;
        queue->arrived.notify_all();
    }
}

// A child of fork has one thread and no window of its own: it starts with a
// fresh state (the old lock may be held by a thread that is not there).
// The parent's manager stays as it was (its locks may have been held by
// threads the child does not have) but reachable, so a leak check at the
// child's exit does not take it for lost.
void startFreshAfterFork()
{
    Wm* parents = gWm;
    gWm = new Wm;
    gWm->parentProcesses = parents;
    gForkGeneration.fetch_add(1);
}

struct QueueOwner {
    DWORD threadId { 0 };
    unsigned generation { 0 };
    std::shared_ptr<Queue> queue;

    QueueOwner() { join(); }
    ~QueueOwner() { leave(); }

    void join()
    {
        // A process with a queue can be posted to from others: it serves its
        // socket from now on.
        ensureBound();
        threadId = GetCurrentThreadId();
        generation = gForkGeneration.load();
        queue = std::make_shared<Queue>();
        queue->thread = threadId;
        queue->lastLook = GetTickCount();
        Wm& state = wm();
        Lock lock(state.mutex);
        state.queues[threadId] = queue;
    }
    void renewAfterFork()
    {
        // The old queue belongs to the parent's state; it is let go unfreed.
        new std::shared_ptr<Queue>(std::move(queue));
        join();
    }
    void leave()
    {
        if (generation != gForkGeneration.load())
            return;
        Wm& state = wm();
        Lock lock(state.mutex);
        freeThreadWindowsLocked(threadId);
        queue->ended = true;
        for (const std::shared_ptr<Sent>& sent : queue->sent) {
            sent->done = true;
            sent->sender->arrived.notify_all();
        }
        queue->sent.clear();
        queue->timers.clear();
        if (state.foregroundThread == threadId)
            state.foregroundThread = 0;
        auto it = state.queues.find(threadId);
        if (it != state.queues.end() && it->second == queue)
            state.queues.erase(it);
    }
};

QueueOwner& owner()
{
    thread_local QueueOwner theOwner;
    if (theOwner.generation != gForkGeneration.load())
        theOwner.renewAfterFork();
    return theOwner;
}

bool reached(DWORD due, DWORD now)
{
    return static_cast<std::int32_t>(now - due) >= 0;
}

// Handles what other threads sent to this one; the lock is let go around
// each delivery.
void handleSent(Lock& lock, Queue& queue)
{
    while (!queue.sent.empty()) {
        std::shared_ptr<Sent> sent = queue.sent.front();
        queue.sent.pop_front();
        lock.unlock();
        LRESULT result = sent->task ? sent->task() : deliver(sent->hwnd, sent->message, sent->wParam, sent->lParam);
        lock.lock();
        sent->result = result;
        sent->done = true;
        sent->sender->arrived.notify_all();
    }
}

// The first window of the thread, in z-order with parents before children,
// that is visible and waits for WM_PAINT.
Window* needingPaintLocked(Wm& state, const std::vector<Window*>& windows, DWORD thread,
                           const Filter& filter, bool ancestorsVisible)
{
    for (Window* window : windows) {
        bool visible = ancestorsVisible && (window->style & WS_VISIBLE) && !window->redrawOff;
        if (!visible)
            continue;
        if (window->thread == thread && window->needsPaint && window->life == Life::Alive
            && filter.admitsWindow(window->handle))
            return window;
        if (Window* child = needingPaintLocked(state, window->children, thread, filter, true))
            return child;
    }
    return nullptr;
}

Timer* dueTimerLocked(Queue& queue, const Filter& filter, DWORD now)
{
    Timer* best = nullptr;
    for (Timer& timer : queue.timers) {
        if (!reached(timer.due, now) || !filter.admitsWindow(timer.hwnd))
            continue;
        if (!best || static_cast<std::int32_t>(timer.due - best->due) < 0
            || (timer.due == best->due && timer.order < best->order))
            best = &timer;
    }
    return best;
}

// The next period's due time after `now`.
void rearm(Timer& timer, DWORD now)
{
    DWORD late = twTicksSince(timer.due, now);
    timer.due += (late / timer.elapse + 1) * timer.elapse;
}

// Finds the next message in the fixed order; the lock is held on entry and
// exit (and let go while sent messages are handled and input events become
// messages).
bool takeNext(Lock& lock, Queue& queue, const Filter& filter, bool remove, MSG& out)
{
    Wm& state = wm();
    handleSent(lock, queue);
    DWORD now = GetTickCount();
    queue.seen = queue.arrivals;
    queue.lastLook = now;
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
        if (!filter.admits(it->msg))
            continue;
        out = it->msg;
        tLastSender = it->sender;
        if (remove)
            queue.posted.erase(it);
        return true;
    }
    tLastSender = GetCurrentProcessId();
    if (takeInput(lock, queue, filter, remove, out))
        return true;
    now = GetTickCount();
    if (queue.quitPending && (filter.hwnd == nullptr || filter.hwnd == kThreadMessagesOnly)) {
        out = MSG { nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, now, { 0, 0 } };
        if (remove)
            queue.quitPending = false;
        return true;
    }
    if (filter.admitsNumber(WM_PAINT)) {
        if (Window* window = needingPaintLocked(state, state.topLevel, queue.thread, filter, true)) {
            out = MSG { window->handle, WM_PAINT, 0, 0, now, { 0, 0 } };
            return true;
        }
    }
    if (filter.admitsNumber(WM_TIMER)) {
        if (Timer* timer = dueTimerLocked(queue, filter, now)) {
            out = MSG { timer->hwnd, WM_TIMER, timer->id, reinterpret_cast<LPARAM>(timer->proc), now, { 0, 0 } };
            if (remove)
                rearm(*timer, now);
            return true;
        }
    }
    return false;
}

bool take(Lock& lock, Queue& queue, const Filter& filter, bool remove, MSG& out)
{
    if (!takeNext(lock, queue, filter, remove, out))
        return false;
    noteRetrieved(out);
    return true;
}

// How long a wait may last before a timer falls due: nothing when no timer
// runs or the test clock drives time (its moves wake every queue).
bool nextTimerWait(const Queue& queue, std::chrono::milliseconds& wait)
{
    if (queue.timers.empty() || twTestClockIsOn())
        return false;
    DWORD now = GetTickCount();
    std::int32_t soonest = INT32_MAX;
    for (const Timer& timer : queue.timers)
        soonest = std::min(soonest, static_cast<std::int32_t>(timer.due - now));
    wait = std::chrono::milliseconds(std::max(soonest, 0));
    return true;
}

void waitForArrival(Lock& lock, Queue& queue)
{
    std::chrono::milliseconds wait;
    if (nextTimerWait(queue, wait))
        queue.arrived.wait_for(lock, wait);
    else
        queue.arrived.wait(lock);
}

bool checkFilter(LPMSG msg, HWND hwnd)
{
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (!hwnd || hwnd == kThreadMessagesOnly)
        return true;
    Wm& state = wm();
    Lock lock(state.mutex);
    Window* window = findOrFailLocked(hwnd);
    if (!window)
        return false;
    if (window->thread != GetCurrentThreadId()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    return true;
}

// Whether a timer fell due after the thread last looked.
bool timerFellDueSinceLook(const Queue& queue)
{
    DWORD now = GetTickCount();
    for (const Timer& timer : queue.timers) {
        if (reached(timer.due, now) && !reached(timer.due, queue.lastLook))
            return true;
    }
    return false;
}

Timer* findTimerLocked(Queue& queue, HWND window, UINT_PTR id)
{
    for (Timer& timer : queue.timers) {
        if (timer.hwnd == window && timer.id == id)
            return &timer;
    }
    return nullptr;
}

} // namespace

bool Filter::admitsNumber(UINT message) const
{
    if (first == 0 && last == 0)
        return true;
    if (first <= last)
        return message >= first && message <= last;
    return message >= first || message <= last;
}

bool Filter::admitsWindow(HWND window) const
{
    if (!hwnd)
        return true;
    if (hwnd == kThreadMessagesOnly)
        return window == nullptr;
    if (window == hwnd)
        return true;
    Window* filter = findLocked(hwnd);
    Window* target = window ? findLocked(window) : nullptr;
    return filter && target && isDescendantLocked(*filter, *target);
}

Wm& wm()
{
    static Wm* first = [] {
        gWm = new Wm;  // never destroyed: threads may end, and post, while the process exits
        pthread_atfork(nullptr, nullptr, startFreshAfterFork);
        twSetTestClockListener(wakeAllQueues);
        return gWm;
    }();
    (void)first;
    return *gWm;
}

Queue& currentQueue()
{
    return *owner().queue;
}

std::shared_ptr<Queue> currentQueueShared()
{
    return owner().queue;
}

std::shared_ptr<Queue> queueOfLocked(DWORD thread)
{
    Wm& state = wm();
    auto it = state.queues.find(thread);
    return it == state.queues.end() ? nullptr : it->second;
}

bool postLocked(Queue& queue, const MSG& msg, DWORD sender)
{
    if (queue.posted.size() >= kMaxPostedMessages) {
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return false;
    }
    queue.posted.push_back(Posted { msg, sender });
    queue.posted.back().msg.pt = wm().cursor;
    ++queue.arrivals;
    queue.arrived.notify_all();
    return true;
}

void forgetWindowMessagesLocked(const Window& window)
{
    forgetWindowInputLocked(window);
    std::shared_ptr<Queue> queue = queueOfLocked(window.thread);
    if (!queue)
        return;
    auto& posted = queue->posted;
    posted.erase(std::remove_if(posted.begin(), posted.end(),
                                [&](const Posted& p) { return p.msg.hwnd == window.handle; }),
                 posted.end());
    auto& timers = queue->timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& t) { return t.hwnd == window.handle; }),
                 timers.end());
}

void wakeOwnerLocked(const Window& window)
{
    if (std::shared_ptr<Queue> queue = queueOfLocked(window.thread)) {
        ++queue->arrivals;
        queue->arrived.notify_all();
    }
}

void markIdleLocked()
{
    Wm& state = wm();
    if (!state.idle) {
        state.idle = true;
        if (state.idleSignal >= 0)
            (void)eventfd_write(state.idleSignal, 1);
    }
}

LRESULT deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC proc = nullptr;
    bool recordDrawing = false;
    {
        Wm& state = wm();
        Lock lock(state.mutex);
        Window* target = findLocked(window);
        if (!target || !target->proc)
            return 0;
        proc = target->proc;
        if (state.recording) {
            recordDrawing = drawsOnContext(message, wParam);
            if (!recordDrawing)
                recordLocked(window, message, wParam, lParam, tDeliveryDepth, nullptr);
        }
    }
    if (recordDrawing) {
        // What the context or region shows is the GDI's, read without the lock.
        RECT box {};
        bool known = drawingBox(message, wParam, box);
        Lock lock(wm().mutex);
        recordLocked(window, message, wParam, lParam, tDeliveryDepth, known ? &box : nullptr);
    }
    ++tDeliveryDepth;
    LRESULT result = proc(window, message, wParam, lParam);
    --tDeliveryDepth;
    return result;
}

namespace {

// Hands the message or task to the thread and waits for its answer, handling
// meanwhile what is sent to this thread (so that two threads sending to each
// other both go on).
LRESULT sendAndWait(DWORD thread, std::shared_ptr<Sent> sent)
{
    std::shared_ptr<Queue> me = currentQueueShared();
    sent->sender = me;
    Wm& state = wm();
    Lock lock(state.mutex);
    std::shared_ptr<Queue> target = queueOfLocked(thread);
    if (!target)
        return 0;
    target->sent.push_back(sent);
    ++target->arrivals;
    target->arrived.notify_all();
    while (!sent->done) {
        handleSent(lock, *me);
        if (!sent->done)
            me->arrived.wait(lock);
    }
    return sent->result;
}

} // namespace

LRESULT runOnThread(DWORD thread, std::function<LRESULT()> task)
{
    if (thread == GetCurrentThreadId())
        return task();
    auto sent = std::make_shared<Sent>();
    sent->task = std::move(task);
    return sendAndWait(thread, std::move(sent));
}

LRESULT sendLocal(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD thread = 0;
    {
        Wm& state = wm();
        Lock lock(state.mutex);
        Window* target = findOrFailLocked(window);
        if (!target)
            return 0;
        thread = target->thread;
    }
    if (thread == GetCurrentThreadId())
        return deliver(window, message, wParam, lParam);
    auto sent = std::make_shared<Sent>();
    sent->hwnd = window;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    return sendAndWait(thread, std::move(sent));
}

} // namespace tw::user

using namespace tw::user;

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    {
        Wm& state = wm();
        Lock lock(state.mutex);
        if (isForeignLocked(window))
            return 0;  // no process waits for another: see user.hpp
    }
    return sendLocal(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!window)
        return PostThreadMessage(GetCurrentThreadId(), message, wParam, lParam);
    currentQueue();
    {
        Wm& state = wm();
        Lock lock(state.mutex);
        if (!isForeignLocked(window)) {
            Window* target = findLocked(window);
            if (!target) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return FALSE;
            }
            std::shared_ptr<Queue> queue = queueOfLocked(target->thread);
            if (!queue) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return FALSE;
            }
            MSG msg { window, message, wParam, lParam, GetTickCount(), { 0, 0 } };
            return postLocked(*queue, msg, GetCurrentProcessId()) ? TRUE : FALSE;
        }
    }
    return postToProcessWindow(window, message, wParam, lParam);
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    currentQueue();
    {
        Wm& state = wm();
        Lock lock(state.mutex);
        if (std::shared_ptr<Queue> queue = queueOfLocked(threadId)) {
            MSG msg { nullptr, message, wParam, lParam, GetTickCount(), { 0, 0 } };
            return postLocked(*queue, msg, GetCurrentProcessId()) ? TRUE : FALSE;
        }
    }
    return postToProcessThread(threadId, message, wParam, lParam);
}

void PostQuitMessage(int exitCode)
{
    Queue& queue = currentQueue();
    Wm& state = wm();
    Lock lock(state.mutex);
    queue.quitPending = true;
    queue.quitCode = exitCode;
    ++queue.arrivals;
    queue.arrived.notify_all();
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT removeFlags)
{
    Queue& queue = currentQueue();
    if (!checkFilter(msg, hwnd))
        return FALSE;
    Wm& state = wm();
    Lock lock(state.mutex);
    if (take(lock, queue, Filter { hwnd, first, last }, (removeFlags & PM_REMOVE) != 0, *msg))
        return TRUE;
    markIdleLocked();
    return FALSE;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last)
{
    Queue& queue = currentQueue();
    if (!checkFilter(msg, hwnd))
        return -1;
    Wm& state = wm();
    Lock lock(state.mutex);
    Filter filter { hwnd, first, last };
    while (!take(lock, queue, filter, true, *msg)) {
        markIdleLocked();
        waitForArrival(lock, queue);
    }
    return msg->message == WM_QUIT ? 0 : 1;
}

BOOL WaitMessage()
{
    Queue& queue = currentQueue();
    Wm& state = wm();
    Lock lock(state.mutex);
    for (;;) {
        handleSent(lock, queue);
        if (queue.arrivals > queue.seen || timerFellDueSinceLook(queue))
            break;
        markIdleLocked();
        waitForArrival(lock, queue);
    }
    queue.seen = queue.arrivals;
    return TRUE;
}

BOOL twWaitMessageFor(DWORD milliseconds)
{
    Queue& queue = currentQueue();
    Wm& state = wm();
    Lock lock(state.mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        handleSent(lock, queue);
        if (queue.arrivals > queue.seen || timerFellDueSinceLook(queue))
            break;
        markIdleLocked();
        std::chrono::milliseconds wait;
        auto until = deadline;
        if (nextTimerWait(queue, wait))
            until = std::min(until, std::chrono::steady_clock::now() + wait);
        if (queue.arrived.wait_until(lock, until) == std::cv_status::timeout
            && std::chrono::steady_clock::now() >= deadline)
            return FALSE;
    }
    queue.seen = queue.arrivals;
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Queue& queue = currentQueue();
    TIMERPROC timerProc = nullptr;
    {
        Wm& state = wm();
        Lock lock(state.mutex);
        if (msg->message == WM_TIMER && msg->lParam) {
            // Only the procedure of a live timer is called: a posted WM_TIMER
            // cannot make the thread jump to an address it names.
            Timer* timer = findTimerLocked(queue, msg->hwnd, msg->wParam);
            if (timer && reinterpret_cast<LPARAM>(timer->proc) == msg->lParam)
                timerProc = timer->proc;
        }
        if (msg->hwnd) {
            Window* target = findOrFailLocked(msg->hwnd);
            if (!target)
                return 0;
            if (target->thread != GetCurrentThreadId()) {
                SetLastError(ERROR_ACCESS_DENIED);
                return 0;
            }
        }
    }
    if (timerProc) {
        timerProc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    return deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD twMessageSenderProcess()
{
    return tLastSender ? tLastSender : GetCurrentProcessId();
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    Queue& queue = currentQueue();
    Wm& state = wm();
    Lock lock(state.mutex);
    if (window) {
        Window* target = findOrFailLocked(window);
        if (!target)
            return 0;
        if (target->thread != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return 0;
        }
    }
    elapse = std::max(elapse, kMinimumTimerPeriod);
    elapse = std::min(elapse, UINT(0x7FFFFFFF));
    DWORD due = GetTickCount() + elapse;
    Timer* existing = findTimerLocked(queue, window, id);
    if (!existing && static_cast<long>(queue.timers.size()) >= gTimerQuota.load()) {
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return 0;
    }
    if (!window && !existing)
        id = state.nextTimerId++;
    if (existing) {
        existing->elapse = elapse;
        existing->proc = proc;
        existing->due = due;
    } else {
        queue.timers.push_back(Timer { window, id, elapse, proc, due, state.timerOrder++ });
    }
    ++queue.arrivals;
    queue.arrived.notify_all();
    return window && id == 0 ? 1 : id;
}

long twSetTimerQuota(long count)
{
    return gTimerQuota.exchange(count);
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    Queue& queue = currentQueue();
    Wm& state = wm();
    Lock lock(state.mutex);
    auto it = std::find_if(queue.timers.begin(), queue.timers.end(),
                           [&](const Timer& t) { return t.hwnd == window && t.id == id; });
    if (it == queue.timers.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    queue.timers.erase(it);
    return TRUE;
}
