// KelTimer: any number of periodic callbacks on one 10 ms system timer. The
// application keeps one in KEL::timer(); its system timer belongs to the
// main thread, so callbacks run there between messages and nothing locks.
// An entry's identifier is its slot, reused after it is removed.
#pragma once

#include <freeseq.hpp>

class KelTimer : public KelFreeSeq {
public:
    KelTimer();
    KelTimer(const KelTimer& other);
    KelTimer& operator=(const KelTimer& other);
    ~KelTimer();

    // The new entry's identifier; -1 when no system timer could be started.
    long get(bool (*callback)(void*), void* data, long interval);
    // `get`, asking the user (OK tries again, Cancel gives up with -1)
    // while it fails; null texts take the library's own.
    long getWithMessage(bool (*callback)(void*), void* data, long interval, char* title, char* text);
    // An identifier that is not live changes nothing. The last entry stops
    // the system timer.
    void remove(long identifier);
    // Runs the callbacks that fell due by `now` (a tick count), in
    // identifier order; an entry late by several periods fires once.
    void fireTimer(unsigned long now);

private:
    struct Entry {
        bool (*callback)(void*);
        void* data;
        long interval;
        long remaining;
    };
    static_assert(sizeof(Entry) == 16, "a timer entry is four words");

    bool isLive(long identifier) const;
    bool hasLiveEntries() const;
    void stopSystemTimer();

    unsigned int fSystemTimer { 0 };
    unsigned long fLastTick { 0 };
};
