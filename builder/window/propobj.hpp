// The builder's property objects for type names, files, sequences and long
// texts: the property sheet shows each as one row of text and opens its
// dialog. The type object re-parents or retypes its element and carries the
// checks that every name a developer types passes; a file object holds its
// file list itself; a sequence object edits the typed sequence its element
// owns; the memo editor holds its text.
#pragma once

#include "glue/builderglue.hpp"
#include "project/projel.hpp"

#include <array.hpp>
#include <colorobj.hpp>
#include <fileinfo.hpp>
#include <filepath.hpp>
#include <kelnum.hpp>
#include <propobj.hpp>
#include <string.hpp>
#include <typedarray.hpp>

class KelClassEl;
class KelMetaObject;
class KelTypedSeq;

class KelTypePropertyObject;

// One node of the type dialog's tree: a named list of types, or, at the
// root, the list of categories.
class KelTypePropertyView : public KelObject {
public:
    KelTypePropertyView();
    // Shares the source's list and takes its owner.
    KelTypePropertyView(const KelTypePropertyView& other);
    ~KelTypePropertyView() override;
    KelTypePropertyView& operator=(const KelTypePropertyView& other);

    KEL_GET_SDO(KelTypePropertyView)
    KEL_SET_EQUALTO(KelTypePropertyView)

    // --- the node's operations, in this order
    // The node's list; a node without one answers an empty list.
    virtual KelObjectDataArray& getListView();
    // The tree's selection, heard on the root only: a class element becomes
    // the owner's value; a category does not.
    void setCurrentSelect(KelObject* currentObject, KelProjectElement* parentObject, long arrayIndex);
    virtual KelObjectDataArray& getChildList();

    // --- published fields, in this order
    KelRef<KelObjectDataArray> fTypeList;
    KelString fName;
    KelNum<int> fType;
    // The object whose tree this is, on the root node only.
    KelTypePropertyObject* fOwner { nullptr };
};

// A property whose value is a type name: the superclass of a class, the
// type of a field or connection, or a type the caller only reads back.
// Typing a name or choosing one in the dialog re-parents or retypes the
// element; an unknown legal name can become a new project class at once.
class KelTypePropertyObject : public KelPropertyObject {
public:
    KelTypePropertyObject();
    // `element` is the class, field or connection whose type this is and
    // `owner` the element that applies the change (the project for a
    // class, the class for a field). With `applyChange` false only the
    // name is kept and both may be null.
    KelTypePropertyObject(const KelAtom& typeName, bool allowPrimitives, KelProjectElement* element,
                          KelProjectElement* owner, bool applyChange);
    // The extension node starts empty and neither flag is copied; the
    // copy's tree lists its own nodes and sets its own value.
    KelTypePropertyObject(const KelTypePropertyObject& other);
    ~KelTypePropertyObject() override;
    // Every node and both names under one compressor; fApplyChange stays.
    KelTypePropertyObject& operator=(const KelTypePropertyObject& other);

    KEL_GET_SDO(KelTypePropertyObject)
    KEL_SET_EQUALTO(KelTypePropertyObject)

    KelAtom getTypeName() const { return fTypeName; }

    // The name without the '#' of a template parameter. One text for the
    // class, overwritten by the next call.
    KelString& getDataString() override;
    bool setDataString(KelString& text) override;
    bool canEditString() override { return true; }
    bool activate() override;
    void clearData() override { }
    void saveOldData() override { fOldTypeName = fTypeName; }
    void restoreOldData() override { fTypeName = fOldTypeName; }

    // --- the type object's operation
    virtual void setCurrentElement(KelProjectElement* element);

    // --- the name checks
    // The C++, compiler, framework and Java words, in any case; with
    // `sqlFlag` true on entry the database words too. The flag comes back
    // true only when a database word matched, and is left alone when the
    // first list matched or it was false on entry.
    static bool isKeyword(const KelString& name, bool& sqlFlag);
    // A letter or '_' first, then letters, digits and '_'; the flag is not
    // read.
    static bool isLegalCppName(const KelString& name, bool unused);
    // No reserved word, a legal identifier and, for the class kinds 0, 6
    // and 9, not the project's name. `message` gets the refusal's text,
    // which is also shown when `showMessages`.
    static bool isGoodClassName(const KelString& name, KelProjectElement::ProjectKind kind, KelString& message,
                                bool showMessages, bool checkSql);

    // False while a type change runs, so that the elements it makes or
    // moves do not pull the project tree's selection.
    static bool fChangeProjEl;
    // Set by project-element code that shows a message during a change.
    static bool fTypeMessageDisplayed;

    // --- published fields, in this order
    KelTypePropertyView fTypes;
    KelRef<KelProjectElement> fCurrentElement;

protected:
    // A parameter name of the owning class template (or of the element)
    // takes its '#' in `name`.
    bool isTemplateParameter(KelString& name);
    bool changeToExistingType(KelMetaObject* meta, bool fromDialog);

    bool fApplyChange { false };
    bool fAllowPrimitives { false };
    KelTypePropertyView fRuntimeTypes;
    KelTypePropertyView fPrimitiveTypes;
    KelTypePropertyView fProjectTypes;
    KelTypePropertyView fExtensionTypes;
    KelAtom fTypeName;
    KelAtom fOldTypeName;
    KelProjectElement* fElement { nullptr };
    KelProjectElement* fOwner { nullptr };

private:
    // The root lists the categories in their order, the extension types
    // only when there are some.
    void linkRoot(bool withPrimitives);
    bool showsPrimitives() const;
    bool addUnknownClass(KelString& text);
    bool applyTo(KelClassEl* cls, const KelAtom& typeName, KelProjectElement* mover);
};

class KelFilePropertyObject : public KelPropertyObject {
public:
    KelFilePropertyObject();
    // The path, qualified, is file 0; no filters until the caller adds them.
    KelFilePropertyObject(KelFilePath& path, bool allowMultipleSelect);
    // The base part only: the copy has no files and no type.
    KelFilePropertyObject(const KelFilePropertyObject& other);
    ~KelFilePropertyObject() override;
    KelFilePropertyObject& operator=(const KelFilePropertyObject& other);

    KEL_GET_SDO(KelFilePropertyObject)
    KEL_SET_EQUALTO(KelFilePropertyObject)

    void addFilter(const KelString& name, const KelString& pattern);
    // Once the project has a file: the object's type, and absolute against
    // the project's folder. Before that the path stays as typed.
    void qualifyPath(KelFilePath& path);
    KelString getFileName();
    KelString getDrivePath();

    // File 0 relative to the project file, without its type; "(None)" when
    // empty. One text for the class, overwritten by the next call.
    KelString& getDataString() override;
    bool setDataString(KelString& text) override;
    bool canEditString() override;
    bool activate() override;
    void clearData() override;
    KelAtom getViewName() override;
    virtual bool validFile();

    KelFileInfo fFileInfo;
    KelString fFileType;

protected:
    KelFilePath firstFile();
};

class KelResourceFilePropertyObject : public KelFilePropertyObject {
public:
    KelResourceFilePropertyObject();
    // kind: 18 bitmap, 19 icon, 20 cursor.
    KelResourceFilePropertyObject(KelFilePath& path, int kind, bool allowMultipleSelect);
    KelResourceFilePropertyObject(const KelResourceFilePropertyObject& other);
    ~KelResourceFilePropertyObject() override;
    KelResourceFilePropertyObject& operator=(const KelResourceFilePropertyObject& other);

    KEL_GET_SDO(KelResourceFilePropertyObject)
    KEL_SET_EQUALTO(KelResourceFilePropertyObject)

    KelAtom getViewName() override;
    // A typed file is taken only when it loads as the object's kind.
    bool setDataString(KelString& text) override;
    // With several files one that loads is enough; the others lose their
    // folders. Each file that fails is told.
    bool validFile() override;

    int fResourceKind { 18 };

private:
    bool loads(long index);
};

class KelSeqPropertyObject : public KelPropertyObject {
public:
    KelSeqPropertyObject() = default;
    // The sequence stays the element's.
    explicit KelSeqPropertyObject(KelTypedSeq* seq) : fSeq(seq) { }
    KelSeqPropertyObject(const KelSeqPropertyObject& other);
    ~KelSeqPropertyObject() override;
    KelSeqPropertyObject& operator=(const KelSeqPropertyObject& other);

    KEL_GET_SDO(KelSeqPropertyObject)
    KEL_SET_EQUALTO(KelSeqPropertyObject)

    void clearData() override;
    void restoreOldData() override;

    KelTypedSeq* fSeq { nullptr };
};

// The elements are shown as one text joined by commas; a comma or a
// backslash inside an element has a backslash before it, so that every
// list comes back from its text unchanged.
class KelStringSeqPropertyObject : public KelSeqPropertyObject {
public:
    KelStringSeqPropertyObject() = default;
    explicit KelStringSeqPropertyObject(KelTypedSeq* seq);
    KelStringSeqPropertyObject(const KelStringSeqPropertyObject& other);
    ~KelStringSeqPropertyObject() override;
    KelStringSeqPropertyObject& operator=(const KelStringSeqPropertyObject& other);

    KEL_GET_SDO(KelStringSeqPropertyObject)
    KEL_SET_EQUALTO(KelStringSeqPropertyObject)

    void addString();
    // The entry after the removed one is selected, or the new last one.
    void delString();

    KelAtom getDialogTitle() override;
    KelString& getDataString() override;
    bool setDataString(KelString& text) override;
    bool canEditString() override;
    // Writes addList into the sequence; the value is not used.
    void setData(KelData& value) override;
    void saveOldData() override;
    // Reads the text shown when the dialog opened back into the sequence.
    void restoreOldData() override;

    KelPrimitiveArray<KelString> addList;
    KelString fString;
    KelNum<bool> fFocusString { false };
    KelString fDisplayText;
    KelString fOldDisplayText;
};

// One colour of a colour list, the row of the "Colors" dialog.
class KelColorElView : public KelObject {
public:
    KelColorElView() = default;
    explicit KelColorElView(const KelColor& color) : colorObj(color) { }
    KelColorElView(const KelColorElView& other);
    ~KelColorElView() override;
    KelColorElView& operator=(const KelColorElView& other);

    KEL_GET_SDO(KelColorElView)
    KEL_SET_EQUALTO(KelColorElView)

    KelColorObject colorObj;
};

extern template class KelArray<KelColorElView>;

class KelColorSeqPropertyObject : public KelSeqPropertyObject {
public:
    KelColorSeqPropertyObject() = default;
    explicit KelColorSeqPropertyObject(KelTypedSeq* seq);
    // The copy's list starts empty.
    KelColorSeqPropertyObject(const KelColorSeqPropertyObject& other);
    ~KelColorSeqPropertyObject() override;
    KelColorSeqPropertyObject& operator=(const KelColorSeqPropertyObject& other);

    KEL_GET_SDO(KelColorSeqPropertyObject)
    KEL_SET_EQUALTO(KelColorSeqPropertyObject)

    void addColor(KelColorObject* color);
    void deleteCol();
    // The standard colour dialog on the selected row's colour.
    void editColor();
    void getColorData();

    void setData(KelData& value) override;
    KelString& getDataString() override;
    bool canEditString() override;
    // The rows are made again from the sequence as the dialog opens.
    void saveOldData() override;

    KelColorObject color;
    KelArray<KelColorElView> colorList;

private:
    long selectedRow();
};

// A multi-line text; the row shows its beginning.
class KelMemoEditor : public KelPropertyObject {
public:
    KelMemoEditor() = default;
    KelMemoEditor(const KelMemoEditor& other);
    ~KelMemoEditor() override;
    KelMemoEditor& operator=(const KelMemoEditor& other);

    KEL_GET_SDO(KelMemoEditor)
    KEL_SET_EQUALTO(KelMemoEditor)

    // Up to the first blank at positions 16 to 25, or 27 characters, with
    // " ..." when something is left out.
    KelString& getDataString() override;
    void saveOldData() override;
    void restoreOldData() override;

    KelString fMemo;
    KelString fOldMemo;
};
