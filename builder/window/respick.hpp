// The resource pickers: the property objects the property sheet opens for
// a property whose value is a project resource. The bitmap, icon and cursor
// pickers are small dialogs that list the project's resources of their kind
// by name, "(None)" first, preview the one selected through their manager's
// current element, and add new ones from chosen files. The font picker
// turns the font chosen in the sheet into a project font resource; the
// resource-sequence picker keeps its value as a plain property object does.
#pragma once

#include "glue/builderglue.hpp"
#include "resources/resrces.hpp"

#include <atomstring.hpp>
#include <filepath.hpp>
#include <propobj.hpp>
#include <typedarray.hpp>

class KelPicker : public KelPropertyObject {
public:
    // Probes the list's selection: every change runs resourceSelected.
    KelPicker();
    // The property object's part and the list; a probe of its own.
    KelPicker(const KelPicker& other);
    ~KelPicker() override;
    KelPicker& operator=(const KelPicker& other);

    KEL_GET_SDO(KelPicker)
    KEL_SET_EQUALTO(KelPicker)

    // --- the picker's operations, in this order
    // Adds the resources of files chosen in the Open dialog to the
    // project, then lists again.
    virtual void add();
    virtual void resourceSelected(KelNum<long>& index);
    // The resource elements to list; null lists none.
    virtual KelBaseArray* getList();
    // The name to select; the nil atom selects "(None)".
    virtual KelAtom getResourceName();

    // "(None)", then the list's names in order, the current one selected.
    void init();

    // The folder the next "Add..." starts in, the same for every picker
    // and for the whole run: the launch folder until files were chosen.
    static KelFilePath& startFolder();

    KelPrimitiveArray<KelAtomString> fResourceList;
    long fResourceType { 0 };

protected:
    // The managers are members of the project's resources root, so the
    // picker keeps the root that was open when it was made: its manager
    // handles never outlive what they point into.
    KelRef<KelResources> fRoot;

private:
    void selectionProbe(KelProbeObject*);
    void watchSelection();
};

class KelBitmapPicker : public KelPicker {
public:
    // Bound to the project's bitmaps, whose preview starts empty.
    KelBitmapPicker();
    KelBitmapPicker(const KelBitmapPicker& other);
    ~KelBitmapPicker() override;
    KelBitmapPicker& operator=(const KelBitmapPicker& other);

    KEL_GET_SDO(KelBitmapPicker)
    KEL_SET_EQUALTO(KelBitmapPicker)

    // The bitmap of the manager's current element; a bitmap value of no
    // name when there is none.
    KelData getData() override;
    // A value without a bitmap selects "(None)".
    void setData(KelData& value) override;
    void resourceSelected(KelNum<long>& index) override;
    KelBaseArray* getList() override;
    KelAtom getResourceName() override;

    KelRef<KelBitmaps> fBitmaps;

private:
    // The manager while it is still the open project's.
    KelBitmaps* manager() const;
};

class KelIconPicker : public KelPicker {
public:
    KelIconPicker();
    KelIconPicker(const KelIconPicker& other);
    ~KelIconPicker() override;
    KelIconPicker& operator=(const KelIconPicker& other);

    KEL_GET_SDO(KelIconPicker)
    KEL_SET_EQUALTO(KelIconPicker)

    KelData getData() override;
    void setData(KelData& value) override;
    void resourceSelected(KelNum<long>& index) override;
    KelBaseArray* getList() override;
    KelAtom getResourceName() override;

    KelRef<KelIcons> fIcons;

private:
    KelIcons* manager() const;
};

class KelCursorPicker : public KelPicker {
public:
    KelCursorPicker();
    KelCursorPicker(const KelCursorPicker& other);
    ~KelCursorPicker() override;
    KelCursorPicker& operator=(const KelCursorPicker& other);

    KEL_GET_SDO(KelCursorPicker)
    KEL_SET_EQUALTO(KelCursorPicker)

    KelData getData() override;
    void setData(KelData& value) override;
    void resourceSelected(KelNum<long>& index) override;
    KelBaseArray* getList() override;
    KelAtom getResourceName() override;

    KelRef<KelCursors> fCursors;

private:
    KelCursors* manager() const;
};

class KelFontPicker : public KelPicker {
public:
    KelFontPicker() = default;
    KelFontPicker(const KelFontPicker& other) : KelPicker(other) { }
    ~KelFontPicker() override;
    KelFontPicker& operator=(const KelFontPicker& other);

    KEL_GET_SDO(KelFontPicker)
    KEL_SET_EQUALTO(KelFontPicker)

    // The value holds the chosen font's description: the project's font
    // resource of that description (made once, then reused) becomes the
    // value, as a font of its name.
    void setData(KelData& value) override;

    KelRef<KelFonts> fFonts;
};

class KelResSeqPicker : public KelPicker {
public:
    KelResSeqPicker() = default;
    KelResSeqPicker(const KelResSeqPicker& other) : KelPicker(other) { }
    ~KelResSeqPicker() override;
    KelResSeqPicker& operator=(const KelResSeqPicker& other);

    KEL_GET_SDO(KelResSeqPicker)
    KEL_SET_EQUALTO(KelResSeqPicker)

    KelRef<KelResSeqs> fResSeqs;
};
