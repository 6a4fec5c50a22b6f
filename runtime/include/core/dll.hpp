// The register of framework libraries in the process and the wrapper of a
// library loaded by path. Each framework library records itself, with its
// module and its module name, when it loads; its base table, the
// "KEL_BASE_TABLE" of its resource fork, is read on first demand. The
// resource look-ups of the application ask the libraries in the order in
// which they registered.
#pragma once

#include "filepath.hpp"
#include "kelfwd.hpp"
#include "string.hpp"

#include <seq.hpp>

class KelDynLinkLibrary {
public:
    // Appends the entry to the process's list.
    KelDynLinkLibrary(void* module, const KelString& name);
    // Deletes the base table.
    ~KelDynLinkLibrary();
    KelDynLinkLibrary(const KelDynLinkLibrary&) = delete;
    KelDynLinkLibrary& operator=(const KelDynLinkLibrary&) = delete;

    KelString name() const { return fName; }
    void* instance() const { return fModule; }
    bool isInstance(void* module) const { return fModule == module; }

    // The base table, read on first use. A failed read passes its exception
    // on and leaves no table, so the next call tries again.
    KelTable* resourceTable();

    // Removes and deletes the newest entry of the module; the list goes with
    // its last entry. A module without an entry changes nothing.
    static void terminateModule(void* module);

protected:
    void loadResourceTable();

private:
    friend class KelDynLinkLibraryIterator;

    // The entries in registration order, 4-byte pointers; made on first use.
    static KelSeq& dllList();
    static void deleteDllList();

    void* fModule;
    KelString fName;
    KelTable* fBaseTable { nullptr };
};

// Walks the registered libraries in registration order.
class KelDynLinkLibraryIterator : public KelSeqIterator {
public:
    KelDynLinkLibraryIterator();

    // Null off the end.
    KelDynLinkLibrary* getCurrentDLL();
    // Not to be used: the entries are reached through getCurrentDLL. Null.
    void* getCurrent() override;
};

// A library loaded by its path. Only an absolute path is loaded: a bare or
// relative name could pick up another file of that name. One wrapper owns
// one load of the library: it is moved, never copied, so that the library is
// freed exactly once.
class KelDll {
public:
    // No path and no library.
    KelDll() = default;
    explicit KelDll(const KelFilePath& path);
    virtual ~KelDll();
    KelDll(const KelDll&) = delete;
    KelDll& operator=(const KelDll&) = delete;
    // The path and the library go over; the source is left without either,
    // and frees nothing.
    KelDll(KelDll&& other);
    // The target frees its own library first.
    KelDll& operator=(KelDll&& other);

    bool dllOpen() const { return fModule != nullptr; }
    const KelFilePath& path() const { return fPath; }

protected:
    // Loads the library when it is not loaded; answers dllOpen().
    bool open();
    void close();
    void* module() const { return fModule; }

private:
    KelFilePath fPath;
    void* fModule { nullptr };
};
