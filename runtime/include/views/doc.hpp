// Documents and document types. KelDoc is one open file of a
// document-based application: its title, its file, whether it has unsaved
// changes, the view that shows it and the dialogs that show it now, which
// it numbers in their titles. KelDocCreate makes documents of one class;
// KelDocCreateList holds an application's types, finds the type of a file,
// fills the file dialogs' filters and lets the user choose a type when
// several apply.
#pragma once

#include <atomstring.hpp>
#include <dialog.hpp>
#include <fileinfo.hpp>
#include <filepath.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <string.hpp>
#include <typedarray.hpp>
#include <viewsglue.hpp>

#include <vector>

class KelDoc : public KelObject {
public:
    KelDoc() = default;
    // The view, the flag and the title; no file and no dialogs.
    KelDoc(const KelDoc& other);
    // The object part and the same three fields, the probes firing once.
    KelDoc& operator=(const KelDoc& other);
    ~KelDoc() override;

    KEL_GET_SDO(KelDoc)
    KEL_SET_EQUALTO(KelDoc)

    // --- the operations after the object's, in this order
    virtual bool isModified();
    // Hooks for a document class, which writes or reads the file its file
    // information names; nothing here.
    virtual void saveDocument();
    virtual void openDocument();
    virtual KelAtom getDefaultView();
    virtual void setDefaultView(const KelAtom& view);
    // The first entry that is the dialog goes; the titles are renumbered.
    virtual void dialogClosed(KelDialog* dialog);
    // Forgets the dialogs without touching them.
    virtual void allDialogsClosed();
    // The title a further window would get.
    virtual KelString getNextTitle();
    // The title, " :n" when several windows show it or n is past 1, and
    // " *" while modified; answers `title`.
    virtual KelString& getTitleN(long n, KelString& title);
    virtual void setDialogTitles();

    void setTitle(const KelString& title) { fTitle = title; }
    KelString getTitle() { return fTitle; }
    void setFileInfo(const KelFileInfo& file) { fFileInfo = file; }
    KelFileInfo& getFileInfo() { return fFileInfo; }
    // Marking it modified also marks the application's file as needing a
    // save; either way the framework's file tools are brought up to date.
    void setModified(bool modified);
    void addDialog(KelDialog* dialog);

    // The path of its file; empty when it has none.
    KelFilePath getFilePath();
    long numDialogs() const { return static_cast<long>(fDialogs.size()); }
    KelDialog* dialogAt(long index) const;

    // --- published fields, in this order
    KelAtomString fDefaultView;
    KelNum<bool> fModified { false };
    KelString fTitle;
    KelFileInfo fFileInfo;

private:
    // Not owned: the windows that show the document, in opening order.
    std::vector<KelDialog*> fDialogs;
};

class KelDocCreate : public KelObject {
public:
    KelDocCreate() = default;
    KelDocCreate(const KelDocCreate& other);
    KelDocCreate(const KelString& name, const KelAtom& docTypeName, const KelAtom& docViewName,
                 const KelString& defaultTitle, const KelString& fileTypes);
    KelDocCreate& operator=(const KelDocCreate& other);
    ~KelDocCreate() override;

    KEL_GET_SDO(KelDocCreate)
    KEL_SET_EQUALTO(KelDocCreate)

    // A new document of the type's class with its title and view; the
    // caller takes the first handle. Null when the class cannot be made or
    // is no document class.
    virtual KelDoc* createDocument();

    // Whether the type claims files of the extension (with its "."): one
    // pattern of its list equals "*" and the extension, ignoring case.
    bool claimsExtension(const KelString& extension) const;

    // --- published fields, in this order
    KelAtomString fDocTypeName;
    KelAtomString fDocViewName;
    KelString fName;
    KelString fDefaultTitle;
    KelString fFileTypes;
};

class KelDocCreateList : public KelObject {
public:
    KelDocCreateList() = default;
    // The types; the choice list starts empty.
    KelDocCreateList(const KelDocCreateList& other);
    KelDocCreateList& operator=(const KelDocCreateList& other);
    ~KelDocCreateList() override;

    KEL_GET_SDO(KelDocCreateList)
    KEL_SET_EQUALTO(KelDocCreateList)

    // --- the operations after the object's, in this order
    // Appends a type; names may repeat.
    virtual void addDoc(const KelString& name, const KelAtom& docTypeName, const KelAtom& docViewName,
                        const KelString& defaultTitle, const KelString& fileTypes);
    // The first type of the name (exactly) goes; nothing when none has it.
    virtual void removeDoc(const KelString& name);
    // A new document of the first type of the name; null, with the reason
    // kept in creationFailure(), when no type has it or its class cannot be
    // made.
    virtual KelDoc* getDoc(const KelString& name);
    // The same document, its default view the chosen type's; null when no
    // type of its class was chosen.
    virtual KelDoc* getDuplicateDoc(const KelRef<KelDoc>& doc);
    virtual void resetDoc();

    // A new document of the type the user chooses ("New Doc" when several
    // are registered); null when none was chosen.
    KelDoc* getNewDoc();
    KelDocCreate* getDocCreate(const KelString& name);
    // The choice list becomes the names of the types of the class (of all
    // types for the nil atom), the first selected.
    void getDocCreateList(const KelAtom& docTypeName);
    // The type of a file by its extension; null when none claims it.
    KelDocCreate* getDocumentType(const KelFilePath& path);
    // The file dialog's filters: one per type with a pattern, and "All
    // Files" unless a type's pattern does not begin with "*.*". The files
    // go, and the path unless `keepPath`.
    bool initializeFileInfo(KelFileInfo& file, bool keepPath);

    // Why the last getDoc gave no document ("" when it gave one): the
    // class or name that failed.
    const KelString& creationFailure() const { return fCreationFailure; }

    // --- published fields, in this order
    KelRef<KelDocCreate> fCurrentDoc;
    KelArray<KelDocCreate> fDocCreateList;
    KelPrimitiveArray<KelString> fChoiceList;

protected:
    // The chosen name after the choice dialog (when several types are
    // offered); false when nothing was chosen.
    bool chooseFrom(const char* dialogName, KelString& choice);

private:
    KelString fCreationFailure;
};

// The documents of a framework's document list.
class KelDocIterator : public KelObjectDataArrayIterator {
public:
    explicit KelDocIterator(KelArray<KelDoc>& list) : KelObjectDataArrayIterator(list) { }
    KelDoc* getCurrentDoc() { return dynamic_cast<KelDoc*>(static_cast<KelProbeObject*>(getLowLevelCurrent())); }
};
