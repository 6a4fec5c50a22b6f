// KelFont: a named GDI font, made from a description in the "Font List" of
// the application's resource tables (or the builder's hook), or the default
// font. KelFontInfo is such a description as an object, which the builder
// edits and the font dialog shows.
#pragma once

#include <colorobj.hpp>
#include <kelnum.hpp>
#include <resource.hpp>
#include <string.hpp>

class KelFontInfo : public KelObject {
public:
    KelFontInfo();
    KelFontInfo(const KelFontInfo& other);
    ~KelFontInfo() override;
    // All nine fields; the probes fire once.
    KelFontInfo& operator=(const KelFontInfo& other);

    KEL_GET_SDO(KelFontInfo)
    KEL_SET_EQUALTO(KelFontInfo)

    using KelObject::createDialog;
    KelDialog* createDialog(KelDialogArg& arg) override;

    // Replaced by the views library; the default makes no dialog.
    static KelDialog* (*fNativeEditFunc)(KelObject*, KelDialogArg&);

    KelNum<bool> isTrueType;
    KelString name;
    KelNum<bool> strikeout;
    KelNum<bool> underline;
    KelColorObject color;
    // 0 regular, 1 italic, 2 bold, 3 bold italic.
    KelNum<int> style;
    // The height given to the system.
    KelNum<int> size;
    KelNum<int> charSet;
    // Carried for the builder; not used to make the font.
    KelNum<int> pointSize;
};

class KelFont : public KelResource {
public:
    KelFont();
    explicit KelFont(const KelAtom& name);
    explicit KelFont(const KelData& value);
    KelFont(const KelFont& other);
    ~KelFont() override;

    KelFont& operator=(void* handle);
    KelFont& operator=(const KelAtom& name);
    KelFont& operator=(const KelData& value);
    // As assignment from the value: the named resource is loaded.
    void setKelData(const KelData& value) override;
    KelFont& operator=(const KelFont& other);

    KEL_GET_SDO(KelFont)
    KEL_SET_EQUALTO(KelFont)

    // A value of this kind naming this object.
    KelData& getKelData(KelData& value) const override;
    // The hooks of this kind's values: loading caches the named resource,
    // conversion loads it (but not for a boolean).
    static void getFontResource(KelData& value);
    static void convertKelFont(const KelData& from, KelType to, KelData& into);

    void create() override;
    void create(const KelAtom& name) override;
    using KelResource::create;
    // Fonts are not read from files: says so and changes nothing.
    void create(KelFileInfo* info, const KelAtom& name);
    KelTypedSeq& getResourceList() override;
    void loadResource(const KelAtom& name) override;

    // A name that cannot be loaded is reported once: its entry stays in the
    // list under that name, holding the default font.
    static KelFont* getResource(const KelAtom& name);

    bool getFontInfo(KelFontInfo* info) const;
    void loadFromFontInfo(const KelFontInfo* info);
    void buildName(const KelFontInfo* info);

    // Set by the builder: the description of a font it knows.
    static KelFontInfo* (*getFontInfoFunc)(const KelAtom&);

protected:
    bool freesHandle() const override { return !fStock; }
    void loadAsSystem();
    bool loadFromTable();

private:
    bool fStock { false };
};
