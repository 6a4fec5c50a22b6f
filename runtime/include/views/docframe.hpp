// The document frameworks: KelSingleDocFrame keeps one current document,
// KelMultiDocFrame a list of document windows (one element per window, a
// document shown twice stands in it twice) of which the one selected is
// current. Both make their documents through a list of document types and
// do the standard tools' file operations on documents. Applications derive
// from them and register their own types in setUpDocCreateList.
#pragma once

#include <doc.hpp>
#include <framewk.hpp>
#include <viewsglue.hpp>

class KelDataObject;

class KelSingleDocFrame : public KelFramework {
public:
    KelSingleDocFrame() = default;
    KelSingleDocFrame(const KelSingleDocFrame& other);
    KelSingleDocFrame& operator=(const KelSingleDocFrame& other);
    ~KelSingleDocFrame() override;

    KEL_GET_SDO(KelSingleDocFrame)
    KEL_SET_EQUALTO(KelSingleDocFrame)

    // --- the framework's operations
    bool initOpenFile(KelFileInfo& file) override;
    // Keeps a document already open on the file; it becomes current.
    void openFile(KelFileInfo& file, bool addToHistory) override;
    void saveAll() override;
    void closeAll() override;
    void closeFile() override;
    void newFile() override;
    KelString getCloseFileSaveStr() override;
    bool initSaveFile(KelFileInfo& file, bool saveAs) override;
    // False, and nothing saved, without a current document.
    bool saveFile(KelFileInfo& file, bool addToHistory, bool saveAs) override;
    bool currentFileNeedsSaving() override;
    bool init() override;

    // --- the operations it adds, in this order
    // The open document of the file, or a new one of the file's type
    // (`created` then true); null, reported, when no type makes one.
    virtual KelDoc* getDocument(KelFileInfo& file, bool& created);
    virtual KelDocCreate* getDocumentType(const KelFilePath& path);
    // Tells the user; no type.
    virtual KelDocCreate* handleDocumentTypeNotFound(const KelFilePath& path);
    // The built-in type "Document File".
    virtual void setUpDocCreateList();

    KelRef<KelDoc>& getDoc() { return fCurrentDoc; }
    // The document becomes current, and its state the application's; an
    // empty one leaves none current.
    void setDoc(const KelRef<KelDoc>& doc);

    // --- published fields, in this order
    KelDocCreateList fDocCreateObject;
    KelRef<KelDoc> fCurrentDoc;
};

class KelMultiDocFrame : public KelFramework {
public:
    KelMultiDocFrame();
    KelMultiDocFrame(const KelMultiDocFrame& other);
    KelMultiDocFrame& operator=(const KelMultiDocFrame& other);
    ~KelMultiDocFrame() override;

    KEL_GET_SDO(KelMultiDocFrame)
    KEL_SET_EQUALTO(KelMultiDocFrame)

    // --- the framework's operations
    bool initOpenFile(KelFileInfo& file) override;
    // A file already open gets a further window on its document.
    void openFile(KelFileInfo& file, bool addToHistory) override;
    void saveAll() override;
    // Asks about every document; a Cancel keeps them all.
    void closeAll() override;
    void closeFile() override;
    void newFile() override;
    KelString getCloseFileSaveStr() override;
    bool initSaveFile(KelFileInfo& file, bool saveAs) override;
    bool saveFile(KelFileInfo& file, bool addToHistory, bool saveAs) override;
    // Any document of the list modified.
    bool currentFileNeedsSaving() override;
    bool init() override;

    // --- the operations it adds, in this order
    virtual void duplicate();
    virtual KelDoc* newDoc();
    // A further window on the document, after the choice of its view.
    virtual void duplicateDoc(const KelRef<KelDoc>& doc);
    virtual void docRemoved(KelDataObject& doc);
    virtual void docAdded(KelDataObject& doc);
    virtual void docSelected(KelDataObject& doc, long index);
    // Runs the Close tool on the document; false when that was cancelled.
    virtual bool docChildViewClosing(KelDoc* doc);
    // As the single-document frame's; a new document joins the list.
    virtual KelDoc* getDocument(KelFileInfo& file, bool& created);
    virtual KelDocCreate* getDocumentType(const KelFilePath& path);
    virtual KelDocCreate* handleDocumentTypeNotFound(const KelFilePath& path);
    // The close hook of a document's window: false keeps it open.
    virtual bool childMDIViewClosing(KelObject* object);
    virtual void setUpDocCreateList();
    virtual void childSelected(long index);

    // The document's state becomes the application's, then it becomes
    // current; an empty one leaves none current.
    void setCurrentDoc(const KelRef<KelDoc>& doc);
    KelRef<KelDoc>& getCurrentDoc() { return fCurrentDoc; }

    // --- published fields, in this order
    KelArray<KelDoc> fDocList;
    KelRef<KelDoc> fCurrentDoc;
    KelDocCreateList fDocCreateObject;

private:
    void watchDocList();
    void docListSelected(KelProbeObject* index);
};
