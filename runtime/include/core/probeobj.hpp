// KelProbeObject, the root of every framework object in every library: a COM
// identity, a probe list in the process-wide probe table, change marks with
// compression, and the allocation operators through which framework objects
// are made and freed, so that any library may free what another one made.
// Beside it the small scope helpers that compress probes or raise a signal,
// and the table of probe lists for objects with one list per member.
#pragma once

#include "classglue.hpp"
#include "kelfwd.hpp"
#include "probelst.hpp"

#include <platform/unknown.hpp>

#include <cstddef>
#include <memory>

// How far a compression reaches. At the root, the scopes that name the
// object count on it; the object layer passes the others on to the object's
// probed members (the deep scopes with kelScopeDeep, the others with
// kelScopeObject).
// The platform's thread message (platform/user.hpp).
struct MSG;

enum KelProbeObjectScope : int {
    kelScopeObject = 0,
    kelScopeMembers = 1,
    kelScopeMembersDeep = 2,
    kelScopeObjectAndMembers = 3,
    kelScopeDeep = 4,
};

// The hooks' defaults, in place until the object library installs its own:
// there is no current client, and no per-client value to remove.
KelClient* kelDefaultGetCurrentClient();
void kelDefaultNSRemoveAll(KelNSListBase* list, void* key);

class KelProbeObject : public IUnknown {
public:
    explicit KelProbeObject(long probeID = -1);

    // Every framework class keeps the order of these operations and appends
    // its own after them.
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    virtual ~KelProbeObject();
    virtual KelMetaObject* kelGetMetaObject() const;
    virtual void setEqualTo(const KelProbeObject& other);
    // One shared answer for all objects: each call overwrites it.
    virtual const KelAtom& getClassName() const;
    virtual bool isA(const KelAtom& className);
    virtual bool inheritsFrom(const KelAtom& className);
    // Classes with several probe lists answer the list of member `index`.
    // Inline, so that the per-client classes reach it without a call.
    virtual long getProbeID(long) const { return fProbeID; }
    virtual void turnProbesOff(KelProbeObjectScope scope);
    virtual void turnProbesOn(bool fire, KelProbeObjectScope scope);
    // Most objects that fire have no listener (an array's append fires
    // five lists): without a head there is no slot to go stale, so that is
    // seen in line, without the lock or a call. A listener put meanwhile on
    // another thread is ordered after this firing.
    virtual void fireProbes()
    {
        if (getProbeID(0) != -1)
            fireListed(this);
    }
    virtual KelData& getKelData(KelData& value) const;
    virtual void setKelData(const KelData& value);
    // Null without a meta-object.
    virtual KelProbeObject* copy() const;
    virtual void markClean(KelProbeObjectScope scope);
    virtual bool objectHasChanged(KelProbeObjectScope scope);
    // Persistent classes load their data here; the root has nothing to load.
    virtual void refresh();
    virtual bool isIndirect() const;
    virtual bool isPrimitive() const;
    virtual bool isInline() const;
    // The count belongs to the subclasses; the root counts nothing.
    virtual unsigned long getRefCount() const;
    virtual unsigned long incrementRefCount();
    virtual unsigned long decrementRefCount();
    virtual void setRefCount(unsigned long count);
    // Hands the change to the application's thread, whose message filter
    // fires the probes there (dispatchSyncData). Without an application the
    // probes fire at once; when the post fails on the application's own thread
    // they fire at once too. Answers false, after a report, when the change
    // could not be handed on.
    virtual bool syncData();
    virtual void clearCompressChanged();
    // In line, so that a number's store marks its change without a call.
    virtual void markChange()
    {
        fChanged = 1;
        fCompressChanged = 1;
    }
    virtual bool controlsConcurrency() const;
    virtual bool resolveConcurrencyConflict(KelConcurrencyInfo& info) const;
    virtual void setProbeID(long id);
    virtual unsigned short compressCount() const;
    virtual void compressLock(bool on);
    virtual bool compressLock() const;

    // The new probe becomes the list's head; callers pass 1024 as value.
    long addProbe(KelProbeCallback callback, KelProbeObject* listener, unsigned short value);
    // False, changing nothing, when the pair is not registered.
    bool removeProbe(KelProbeCallback callback, KelProbeObject* listener);
    void removeProbe(long entry);
    bool hasProbes() const { return getProbeID(0) != -1; }
    bool probesAreOff() const { return compressCount() != 0; }

    bool isPersistent() const { return fPersistentInfo != 0; }
    unsigned short getPersistentInfo() const { return fPersistentInfo; }
    // Values above 15 are stored as 15, which names no data source.
    void setPersistentInfo(unsigned short info) { fPersistentInfo = info < 16 ? info : 15; }
    bool isLoaded() const { return fLoaded; }
    void setIsLoaded(bool loaded) { fLoaded = loaded; }
    bool isShared() const { return fShared; }
    void setIsShared(bool shared) { fShared = shared; }
    bool inCompress() const { return fInCompress; }
    void setInCompress(bool on) { fInCompress = on; }

    // Zero-filled blocks. An object whose construction begins at an address
    // that this thread's latest allocation answered is a heap object; any
    // other object is inline (a member, a local or a static).
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const char* file, int line);
    static void operator delete(void* block);
    static void operator delete(void* block, const char* file, int line);

    static KelProbeObject* _kelCreateObject(const KelProbeObject* source);
    // A new object of the registered class of that name, a copy of source
    // when given; null for a class that is not registered.
    static KelProbeObject* createFromName(const KelAtom& className, KelProbeObject* source);
    // Registered with the core's primitive classes, in their load order.
    KEL_DECLARE_CLASS_TABLES()

    // Deletes this heap object. While changes are posted to the
    // application's thread, its posts are withdrawn first and the deletion
    // runs under the probe table's lock, which a synchronised firing holds:
    // the firing ends before the destructors begin, or never begins. A dying
    // object withdraws its posts in the root's destructor too, but the
    // destructors of derived classes run before it; the counted classes
    // end their objects through this.
    void deleteSynchronised();

    // The application's message filter hands its thread messages here.
    // Answers true for a KEL_SYNC_PROBE_DATA message, which it consumes; the
    // object's probes fire only when this process posted it and the object
    // still lives, and `fire` is true (false while the application quits).
    static bool dispatchSyncData(const MSG& message, bool fire = true);

    // Installed by the object library at start-up; the defaults apply before.
    static KelClient* (*fGetCurrentClient)();
    static void (*fNSRemoveAll)(KelNSListBase* list, void* key);
    // While true, per-client values direct their probe operations to the
    // current client's value instead of to themselves. One flag per thread:
    // an editor's run on one thread must not steer the probes that another
    // thread puts on, or takes off, for its own client. Read on every
    // per-client step, so it is reached at a fixed offset from the thread
    // pointer (as the core's other per-thread words are) and known to need
    // no initialiser, without a call either way.
    [[gnu::tls_model("initial-exec")]] static constinit thread_local bool fProbeClientIsActive;
    // Removes the client's values from every per-client list, the list
    // registered last first; a client calls it as it ends.
    static void removeAllClientNSObj(KelClient* client);

protected:
    // Marks a change when the source is another object; copies nothing.
    KelProbeObject& operator=(const KelProbeObject& other);

private:
    // The firing of an object with a list (probelst.cpp), beside the
    // controller, whose lock it takes once.
    [[gnu::noinline]] static void fireListed(KelProbeObject* object);
    // A fresh object, as KelProbeObject(-1): probes are never copied.
    KelProbeObject(const KelProbeObject& other);

    long fProbeID;
    unsigned short fInline : 1 = 0;
    unsigned short fCompressLock : 1 = 0;
    unsigned short fCompressCount : 4 = 0;
    unsigned short fChanged : 1 = 0;
    unsigned short fCompressChanged : 1 = 0;
    // 0, or a data-source registry slot + 1: every one of the ten slots.
    unsigned short fPersistentInfo : 4 = 0;
    unsigned short fLoaded : 1 = 0;
    unsigned short fShared : 1 = 1;
    unsigned short fInCompress : 1 = 0;
    // Named so that a constructor writes the flags' whole word in one store.
    unsigned short fUnused : 1 = 0;
};
static_assert(sizeof(KelProbeObject) == 12, "the root object is its table pointer, probe ID and flags");

// Holds an object's probes back for its lifetime, so that a run of changes
// fires once, at the end (when fire is true).
class KelProbeCompressor {
public:
    KelProbeCompressor(KelProbeObject& object, KelProbeObjectScope scope, bool fire);
    // A listener's exception goes to the caller, as from fireProbes; while
    // the scope is left by another exception it is dropped instead, so that
    // the program is not ended. Either way the probes are on again.
    ~KelProbeCompressor() noexcept(false);
    KelProbeCompressor(const KelProbeCompressor&) = delete;
    KelProbeCompressor& operator=(const KelProbeCompressor&) = delete;

private:
    KelProbeObject& fObject;
    KelProbeObjectScope fScope;
    bool fFire;
    int fExceptionsInFlight;
};

// Lets the property sheet hold back its updates for its lifetime, through the
// builder's hooks (which do nothing without the builder).
class KelPropertySheetCompressor {
public:
    KelPropertySheetCompressor();
    ~KelPropertySheetCompressor();
    KelPropertySheetCompressor(const KelPropertySheetCompressor&) = delete;
    KelPropertySheetCompressor& operator=(const KelPropertySheetCompressor&) = delete;
};

// Raises the signal as the scope ends. A listener's exception passes on,
// unless the scope is left by an exception already: that one goes on, since
// a second would end the program.
class KelProbe {
public:
    explicit KelProbe(KelSignal& signal);
    ~KelProbe() noexcept(false);
    KelProbe(const KelProbe&) = delete;
    KelProbe& operator=(const KelProbe&) = delete;

private:
    KelSignal& fSignal;
    int fExceptionsInFlight;
};

// One probe list per member, for objects whose members are observed one by
// one. Index is the member's index.
class KelProbeIDTable {
public:
    KelProbeIDTable() = default;
    KelProbeIDTable(const KelProbeIDTable&) = delete;
    KelProbeIDTable& operator=(const KelProbeIDTable&) = delete;

    // Makes count lists, all empty, unless they exist already.
    void initialize(int count);
    long getProbeID(long index) const { return fProbeIDs[index]; }
    void setProbeID(long index, long id) { fProbeIDs[index] = id; }
    long addProbe(long index, KelProbeCallback callback, KelProbeObject* listener,
                  unsigned short value);
    long removeProbe(long index, long entry);
    // False, changing nothing, when the pair is not registered.
    bool removeProbe(long index, KelProbeCallback callback, KelProbeObject* listener);
    void removeAllProbes(long index);
    void fireProbes(long index, KelProbeObject* changed);

private:
    std::unique_ptr<long[]> fProbeIDs;
};
