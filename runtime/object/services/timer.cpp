// The application's timer: entries in a free-slot sequence, driven by one
// thread timer of the platform at 10 ms.
#include <timer.hpp>

#include <bitarray.hpp>
#include <kelapp.hpp>
#include <message.hpp>

#include <platform/kernel.hpp>
#include <platform/user.hpp>

namespace {

constexpr UINT kSystemPeriod = 10;

void CALLBACK onSystemTimer(HWND, UINT, UINT_PTR, DWORD time)
{
    if (KelTimer* timer = KEL::getTimer())
        timer->fireTimer(time);
}

} // namespace

KelTimer::KelTimer() : KelFreeSeq(sizeof(Entry), 8)
{
}

KelTimer::KelTimer(const KelTimer& other)
    : KelFreeSeq(other), fSystemTimer(other.fSystemTimer), fLastTick(other.fLastTick)
{
}

KelTimer& KelTimer::operator=(const KelTimer& other)
{
    KelFreeSeq::operator=(other);
    fSystemTimer = other.fSystemTimer;
    fLastTick = other.fLastTick;
    return *this;
}

KelTimer::~KelTimer()
{
    stopSystemTimer();
}

bool KelTimer::isLive(long identifier) const
{
    return identifier >= 0 && identifier < getLength() && !isFree(identifier);
}

// Counted on this timer's own slots: a count shared by every timer of the
// process would let one timer's entries keep another's system timer running.
bool KelTimer::hasLiveEntries() const
{
    long count = getLength();
    KelBitArray isFreeSlot(count);
    buildBitArray(&isFreeSlot);
    for (long i = 0; i < count; ++i) {
        if (!isFreeSlot.get(i))
            return true;
    }
    return false;
}

void KelTimer::stopSystemTimer()
{
    if (fSystemTimer == 0)
        return;
    KillTimer(nullptr, fSystemTimer);
    fSystemTimer = 0;
}

long KelTimer::get(bool (*callback)(void*), void* data, long interval)
{
    if (fSystemTimer == 0) {
        fSystemTimer = static_cast<unsigned int>(SetTimer(nullptr, 0, kSystemPeriod, &onSystemTimer));
        if (fSystemTimer == 0)
            return -1;
        fLastTick = GetTickCount();
    }
    Entry entry { callback, data, interval, interval };
    return alloc(&entry);
}

long KelTimer::getWithMessage(bool (*callback)(void*), void* data, long interval, char* title, char* text)
{
    KelString message;
    if (text)
        message = text;
    else
        message.loadKpjString(1058);
    KelString caption;
    if (title)
        caption = title;
    else
        caption.loadKpjString(1059);
    KelMessage box(message, caption, kelOkCancelButtons, 1);
    for (;;) {
        long identifier = get(callback, data, interval);
        if (identifier != -1)
            return identifier;
        if (box.display() == kelResponseCancel)
            return -1;
    }
}

void KelTimer::remove(long identifier)
{
    // Freeing a free slot again would put it twice on the free list, and two
    // later entries would share it.
    if (!isLive(identifier))
        return;
    free(identifier);
    if (!hasLiveEntries())
        stopSystemTimer();
}

void KelTimer::fireTimer(unsigned long now)
{
    long elapsed = static_cast<long>(twTicksSince(fLastTick, now));
    fLastTick = now;
    // Entries made by a callback start with the next firing; the slots are
    // looked up again after each call, since a callback may add or remove
    // entries and so move the storage.
    long count = getLength();
    KelBitArray wasFree(count);
    buildBitArray(&wasFree);
    for (long i = 0; i < count; ++i) {
        if (wasFree.get(i) || !isLive(i))
            continue;
        auto* entry = static_cast<Entry*>(KelFreeSeq::get(i));
        entry->remaining -= elapsed;
        if (entry->remaining >= 1)
            continue;
        entry->remaining += entry->interval;
        entry->callback(entry->data);
    }
}
