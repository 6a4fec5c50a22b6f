// KelIcon: a named icon resource, from the application's modules, the icon
// file named in its "Icon List" description, or the builder's hook. Icon
// handles are the system's to keep: an icon object never frees its handle.
#pragma once

#include <resource.hpp>

class KelIcon : public KelResource {
public:
    KelIcon();
    explicit KelIcon(const KelAtom& name);
    explicit KelIcon(const KelData& value);
    KelIcon(KelFileInfo* info, const KelAtom& name, long index);
    KelIcon(const KelIcon& other);
    ~KelIcon() override;

    KelIcon& operator=(void* handle);
    KelIcon& operator=(const KelAtom& name);
    KelIcon& operator=(const KelData& value);
    // As assignment from the value: the named resource is loaded.
    void setKelData(const KelData& value) override;
    KelIcon& operator=(const KelIcon& other);

    KEL_GET_SDO(KelIcon)
    KEL_SET_EQUALTO(KelIcon)

    // A value of this kind naming this object.
    KelData& getKelData(KelData& value) const override;
    // The hooks of this kind's values: loading caches the named resource,
    // conversion loads it (but not for a boolean).
    static void getIconResource(KelData& value);
    static void convertKelIcon(const KelData& from, KelType to, KelData& into);

    void deleteHandle(void* handle) override;
    void create() override;
    void create(const KelAtom& name) override;
    // The first icon of the file.
    void create(KelFileInfo* info, const KelAtom& name, long index) override;
    KelTypedSeq& getResourceList() override;
    void loadResource(const KelAtom& name) override;
    KelString getErrorTitle() override;
    KelString getErrorMessage() override;

    static KelIcon* getResource(const KelAtom& name);
    void lookUpCreate(KelFileInfo* info, const KelAtom& name);

    // Twice the hot spot; 0 for an icon without a name or a handle.
    long getWidth() const;
    long getHeight() const;

    // Set by the builder: the icon file of a name it knows.
    static KelString (*getIconFile)(KelAtom&);

protected:
    bool freesHandle() const override { return false; }
    void projectDataLoad();
};
