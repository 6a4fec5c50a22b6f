// KelCursor: a named cursor resource: one of the system's stock cursors
// ("Arrow", "Wait", ...), or from the application's modules, the cursor file
// named in its "Cursor List" description, or the builder's hook. Cursor
// handles are the system's to keep: a cursor object never frees its handle.
#pragma once

#include <resource.hpp>

class KelCursor : public KelResource {
public:
    KelCursor();
    explicit KelCursor(const KelAtom& name);
    explicit KelCursor(const KelData& value);
    KelCursor(KelFileInfo* info, const KelAtom& name, long index);
    KelCursor(const KelCursor& other);
    explicit KelCursor(void* handle);
    ~KelCursor() override;

    KelCursor& operator=(void* handle);
    KelCursor& operator=(const KelAtom& name);
    KelCursor& operator=(const KelData& value);
    // As assignment from the value: the named resource is loaded.
    void setKelData(const KelData& value) override;
    KelCursor& operator=(const char* name);
    // A cursor without a name leaves the target empty.
    KelCursor& operator=(const KelCursor& other);

    KEL_GET_SDO(KelCursor)
    KEL_SET_EQUALTO(KelCursor)

    // A value of this kind naming this object.
    KelData& getKelData(KelData& value) const override;
    // The hooks of this kind's values: loading caches the named resource,
    // conversion loads it (but not for a boolean).
    static void getCursorResource(KelData& value);
    static void convertKelCursor(const KelData& from, KelType to, KelData& into);

    void deleteHandle(void* handle) override;
    void create() override;
    void create(const KelAtom& name) override;
    void create(KelFileInfo* info, const KelAtom& name, long index) override;
    KelTypedSeq& getResourceList() override;
    void loadResource(const KelAtom& name) override;
    KelString getErrorTitle() override;
    KelString getErrorMessage() override;

    static KelCursor* getResource(const KelAtom& name);
    void lookUpCreate(KelFileInfo* info, const KelAtom& name);
    // The stock cursor of a name; false for any other name.
    bool setSystemCursor(const KelAtom& name);

    long getWidth() const;
    long getHeight() const;

    // Set by the builder: the cursor file of a name it knows.
    static KelString (*getCursorFile)(KelAtom&);

protected:
    bool freesHandle() const override { return false; }
    void projectDataLoad();
};
