// KelRemoteHandles: the numbers under which a thin client knows the objects
// and dialogs it is shown. No address goes on the wire: the client quotes a
// number back, and only a number this table gave names anything.
#pragma once

#include <mutex>
#include <unordered_map>

class KelProbeObject;

// The objects a client has been shown, by the numbers it was given. A
// number is never given twice; the table keeps what it names alive until
// the number is withdrawn or the client ends. Read by the dispatch thread
// (a dialog's number), changed on the main thread: it has its own lock.
class KelRemoteHandles {
public:
    KelRemoteHandles() = default;
    KelRemoteHandles(const KelRemoteHandles&) = delete;
    KelRemoteHandles& operator=(const KelRemoteHandles&) = delete;
    ~KelRemoteHandles();

    // The number of the object, given on first use; 0 for null.
    long handleFor(KelProbeObject* object);
    // The object the number names, or null for one never given or withdrawn.
    KelProbeObject* objectFor(long handle);
    void withdraw(long handle);

private:
    std::mutex fMutex;
    long fNext { 1 };
    std::unordered_map<long, KelProbeObject*> fObjects;
    std::unordered_map<KelProbeObject*, long> fHandles;
};

