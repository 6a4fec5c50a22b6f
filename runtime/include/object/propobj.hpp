// Property objects: the values a property sheet shows for properties that
// are not a plain number or text. The sheet asks one for its display text,
// may let the user type a new text or open the object's dialog, and saves
// the value before the dialog so that a cancel puts it back. Beside the
// base: the accelerator (a modifier combination and a key), the
// editor-argument object (the popup dialog settings of a field), a
// read-only text, the kinds that only choose a sheet's editor by their
// class, and the lists of resource names a sheet offers.
#pragma once

#include <atom.hpp>
#include <atomstring.hpp>
#include <dialog.hpp>
#include <earginfo.hpp>
#include <keldata.hpp>
#include <kelnum.hpp>
#include <object.hpp>
#include <string.hpp>
#include <typedarray.hpp>

class KelTypedSeq;

class KelPropertyObject : public KelObject {
public:
    // Fills `out` for a value type and an element type, in place of the
    // application's resource lists; the builder installs one.
    using ResChoiceListFunction = void (*)(KelTypedSeq& out, KelType type, KelType elementType);

    KelPropertyObject() = default;
    // The object part and fTextRejected; the value and the saved value
    // start empty, the text valid.
    KelPropertyObject(const KelPropertyObject& other);
    // Closes its dialogs and drops its connections first.
    ~KelPropertyObject() override;
    KelPropertyObject& operator=(const KelPropertyObject& other);

    KEL_GET_SDO(KelPropertyObject)
    KEL_SET_EQUALTO(KelPropertyObject)

    // --- the property object's operations, in this order
    virtual KelData getData();
    virtual void setData(KelData& value);
    // The display text; the class name here.
    virtual KelString& getDataString();
    // The dialog view; the class's default view here.
    virtual KelAtom getViewName();
    // Accepts and ignores the text here.
    virtual bool setDataString(KelString& text);
    virtual bool canEditString();
    virtual bool canEditObject();
    // Opens the dialog of the edited object and waits; false when it was
    // cancelled (the saved value is back) or nothing could be edited.
    virtual bool activate();
    virtual void clearData();
    virtual void saveOldData();
    virtual void restoreOldData();
    // Nil here: the dialog keeps its own caption.
    virtual KelAtom getDialogTitle();
    virtual KelTable* getChildTable();
    virtual void childTableChanged(KelTypedSeq& path, KelTable* table);

    bool getTextIsValid() const { return fTextIsValid; }

    static ResChoiceListFunction kelGetResChoiceListFunc;

    bool fTextRejected { false };
    // The last dialog's reason; 2 is a cancel.
    long fDialogResult { kelNoDialogReason };
    KelData fData;
    KelData fOldData;
    bool fTextIsValid { true };
};

// An accelerator key in one 16-bit word: the key code in the low byte,
// bits 8 to 12 kept as they are, Alt, Ctrl and Shift in bits 13 to 15.
class KelAccSymbol {
public:
    static constexpr unsigned short kAlt = 0x2000;
    static constexpr unsigned short kCtrl = 0x4000;
    static constexpr unsigned short kShift = 0x8000;

    KelAccSymbol() = default;
    explicit KelAccSymbol(unsigned short value) : fValue(value) { }

    unsigned short getValue() const { return fValue; }
    int getKeyCode() const { return fValue & 0xFF; }
    // The upper byte stays.
    void setKeyCode(int code) { fValue = static_cast<unsigned short>((fValue & 0xFF00) | (code & 0xFF)); }
    bool getAlt() const { return (fValue & kAlt) != 0; }
    bool getCtrl() const { return (fValue & kCtrl) != 0; }
    bool getShift() const { return (fValue & kShift) != 0; }
    void setAlt(bool on) { setFlag(kAlt, on); }
    void setCtrl(bool on) { setFlag(kCtrl, on); }
    void setShift(bool on) { setFlag(kShift, on); }

private:
    void setFlag(unsigned short flag, bool on)
    {
        fValue = static_cast<unsigned short>(on ? (fValue | flag) : (fValue & ~flag));
    }

    unsigned short fValue { 0 };
};

// One row of the accelerator key table.
struct KelAccKey {
    const char* name;
    int keyCode;
};

class KelAccelPropertyObject : public KelPropertyObject {
public:
    // The 91 key names with their virtual-key codes, "(None)" first.
    static const KelAccKey kKeys[];
    static constexpr long kKeyCount = 91;
    // The modifier names that `preamble` indexes, "(None)" to
    // "Alt+Ctrl+Shift".
    static const char* const kModifierNames[8];

    // The key list with "(None)" selected, no modifier; probes the
    // selection and the modifier so that the text follows them.
    KelAccelPropertyObject();
    // Every member but the object part; no probes.
    KelAccelPropertyObject(const KelAccelPropertyObject& other);
    ~KelAccelPropertyObject() override;
    KelAccelPropertyObject& operator=(const KelAccelPropertyObject& other);

    KEL_GET_SDO(KelAccelPropertyObject)
    KEL_SET_EQUALTO(KelAccelPropertyObject)

    KelString& getDataString() override;
    void clearData() override;
    void saveOldData() override;
    void restoreOldData() override;

    void getSymbol(KelAccSymbol& symbol);
    void setSymbol(const KelAccSymbol& symbol);
    // Makes the display text from the modifier and the selected key.
    void elementsChanged();
    // The probe callback of the selection and the modifier.
    void elementsChangedCallback(KelProbeObject* changed);

    // The key names, filled once by the first accelerator object made.
    static KelPrimitiveArray<KelString>& accCharList();

    KelAtomString editorName { "KelAccelEntry Editor" };
    KelPrimitiveArray<KelString> charList;
    KelNum<int> preamble;
    KelString fAccelText;

private:
    long selectedKey();

    long fSavedSelection { 0 };
    KelNum<int> fSavedPreamble;
};

// Edits a field's popup-dialog argument through an embedded information
// object, which the dialog "InfoView" shows.
class KelEditArgPropertyObject : public KelPropertyObject {
public:
    KelEditArgPropertyObject();
    // The argument is edited in place and not owned.
    KelEditArgPropertyObject(KelDialogArg* argument, KelAtom& className, long extra, bool withMenuEditors);
    KelEditArgPropertyObject(const KelEditArgPropertyObject& other);
    ~KelEditArgPropertyObject() override;
    KelEditArgPropertyObject& operator=(const KelEditArgPropertyObject& other);

    KEL_GET_SDO(KelEditArgPropertyObject)
    KEL_SET_EQUALTO(KelEditArgPropertyObject)

    // The edited argument's dialog name.
    KelString& getDataString() override;
    KelAtom getViewName() override;
    // The value is ignored: the information object writes its settings
    // into the edited argument.
    void setData(KelData& value) override;
    void clearData() override;
    void saveOldData() override;
    void restoreOldData() override;

    KelDialogArg* getEditedArg() const { return fEditedArg; }
    KelEditArgInfo& getInfo() { return fInfo; }

private:
    void attachInfo();

    KelDialogArg fSavedArg;
    KelDialogArg* fEditedArg { nullptr };
    KelEditArgInfo fInfo;
    KelAtom fClassName;
    // Kept and copied; nothing here reads it.
    long fExtra { 0 };
    bool fWithMenuEditors { false };
    KelString fText;
};

// A text shown and never edited.
class KelReadOnlyPropertyText : public KelPropertyObject {
public:
    KelReadOnlyPropertyText() = default;
    explicit KelReadOnlyPropertyText(const KelString& text) : fText(text) { }
    KelReadOnlyPropertyText(const KelReadOnlyPropertyText& other);
    ~KelReadOnlyPropertyText() override;
    KelReadOnlyPropertyText& operator=(const KelReadOnlyPropertyText& other);

    KEL_GET_SDO(KelReadOnlyPropertyText)
    KEL_SET_EQUALTO(KelReadOnlyPropertyText)

    KelString& getDataString() override;
    bool setDataString(KelString& text) override;
    bool canEditString() override;
    bool canEditObject() override;

    KelString fText;
};

// The kinds that only choose a sheet's editor by their class.
class KelResourceSeqPropertyObject : public KelPropertyObject {
public:
    KelResourceSeqPropertyObject() = default;
    KelResourceSeqPropertyObject(const KelResourceSeqPropertyObject& other) = default;
    ~KelResourceSeqPropertyObject() override;
    KelResourceSeqPropertyObject& operator=(const KelResourceSeqPropertyObject& other);

    KEL_GET_SDO(KelResourceSeqPropertyObject)
    KEL_SET_EQUALTO(KelResourceSeqPropertyObject)
};

class KelCursorPropertyObject : public KelObject {
public:
    KelCursorPropertyObject() = default;
    KelCursorPropertyObject(const KelCursorPropertyObject& other) = default;
    ~KelCursorPropertyObject() override;
    KelCursorPropertyObject& operator=(const KelCursorPropertyObject& other);

    KEL_GET_SDO(KelCursorPropertyObject)
    KEL_SET_EQUALTO(KelCursorPropertyObject)
};

class KelIconPropertyObject : public KelObject {
public:
    KelIconPropertyObject() = default;
    KelIconPropertyObject(const KelIconPropertyObject& other) = default;
    ~KelIconPropertyObject() override;
    KelIconPropertyObject& operator=(const KelIconPropertyObject& other);

    KEL_GET_SDO(KelIconPropertyObject)
    KEL_SET_EQUALTO(KelIconPropertyObject)
};

class KelBitmapPropertyObject : public KelObject {
public:
    KelBitmapPropertyObject() = default;
    KelBitmapPropertyObject(const KelBitmapPropertyObject& other) = default;
    ~KelBitmapPropertyObject() override;
    KelBitmapPropertyObject& operator=(const KelBitmapPropertyObject& other);

    KEL_GET_SDO(KelBitmapPropertyObject)
    KEL_SET_EQUALTO(KelBitmapPropertyObject)
};

// Empties `out` and fills it with the names of the application's resources
// that a property of the value type can take (for a resource sequence, of
// the element type).
void kelGetResourceChoiceList(KelTypedSeq& out, KelType type, KelType elementType);
