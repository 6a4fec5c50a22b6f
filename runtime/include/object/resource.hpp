// KelResource: a named system handle (a bitmap, a font, an icon or a
// cursor) as an object. Resources are shared: each class keeps one list of
// the resources it loaded, and several objects may hold one handle (copies,
// parts of a bitmap, assignment from another resource). Holders that free
// their handle are counted per handle, so that the last of them frees it
// and no handle is ever freed twice.
#pragma once

#include <atom.hpp>
#include <filepath.hpp>
#include <object.hpp>
#include <seq.hpp>
#include <string.hpp>

class KelFileInfo;
class KelTable;

class KelResource : public KelObject {
public:
    KelResource();
    explicit KelResource(const KelAtom& name);
    // The name and a share of the handle.
    KelResource(const KelResource& other);
    // A temporary name ("kelTmpRes0", "kelTmpRes1", ...) and the handle,
    // which this object now holds.
    explicit KelResource(void* handle);
    // The value's name; nothing is loaded.
    explicit KelResource(const KelData& value);
    ~KelResource() override;

    KelResource& operator=(void* handle);
    KelResource& operator=(const KelResource& other);
    KelResource& operator=(const KelAtom& name);
    KelResource& operator=(const KelData& value);

    KEL_GET_SDO(KelResource)
    KEL_SET_EQUALTO(KelResource)

    virtual void deleteHandle(void* handle);
    virtual void create();
    virtual void create(const KelAtom& name);
    virtual void create(KelFileInfo* info, const KelAtom& name, long index);
    // Nil name, no handle; this object's share of the handle goes.
    virtual void destroy();
    virtual KelAtom getName() const;
    virtual void changeName(const KelAtom& name);
    virtual KelTable* getDescription(const KelAtom& list, const KelAtom& name) const;
    virtual void loadFromFile(const KelString& fileName);
    virtual KelTypedSeq& getResourceList();
    virtual void loadResource(const KelAtom& name);
    virtual KelString getErrorTitle();
    virtual KelString getErrorMessage();

    void* getResourceHandle() const { return fHandle; }
    // The object takes a share of the handle (when its class frees handles).
    void setResourceHandle(void* handle);
    bool isEmpty() const { return fHandle == nullptr; }
    void setValues(const KelAtom& name);
    // A string value is made an atom; any other gives its name.
    void setValues(const KelData& value);
    // Sets the name only; it does not load.
    void setKelData(const KelData& value) override;
    void removeResource();
    void displayLoadError(KelString& text);

    static bool lookupResourceByName(const KelAtom& name, KelRef<KelResource>& out, KelTypedSeq& list);
    static bool lookupResource(void* handle, KelRef<KelResource>& out, KelTypedSeq& list);

    // Set by the builder: the full path of a resource file name.
    static KelFilePath (*getFullPathFunc)(KelFilePath&);

    // How many freeing holders a handle has (0 for one nobody frees).
    static long handleHolders(void* handle);

    // Makes the values of a resource kind (font, bitmap, icon, cursor) count
    // the object they cache, convert by loading it, and load through `load`,
    // which the core's slot for the kind then calls.
    static void installValueHooks(KelType type, KelData::ResourceHook& coreSlot, KelData::ResourceHook load,
                                  KelDataTypeInfo::ConvertHook convert);
    // The loading hook's work: caches the named resource in the value.
    static void loadValue(KelData& value, KelResource* (*find)(const KelAtom&));
    // The conversion hook's work: boolean says whether the value names
    // something (without loading it); anything else gets the object.
    static void convertValue(const KelData& from, KelType to, KelData& into);
    // A value of the kind naming this object, holding one count of it.
    KelData valueOf(KelType type);

protected:
    // A temporary name and the handle, counted only for a class that frees it.
    KelResource(void* handle, bool counted);
    // Whether this object frees the handle it holds; icons, cursors and parts
    // of bitmaps do not.
    virtual bool freesHandle() const { return true; }
    // Drops this object's share; the last freeing holder frees the handle.
    void releaseHandle();
    // Shares another object's handle, as a holder of this object's kind.
    void shareHandle(const KelResource& other);

    KelAtom fName;
    void* fHandle { nullptr };

private:
    bool fCounted { false };
};
