// The single- and multi-document frameworks: the standard tools' file
// operations done on documents, the open document found by its file, the
// document list of the multi-document frame and its close questions, and
// the class glue of both.
#include <docframe.hpp>

#include <dataobject.hpp>
#include <message.hpp>
#include <viewsregister.hpp>

#include <string>

namespace {

constexpr unsigned int kTypeUnknownMessage = 3013;
constexpr unsigned int kSaveDocumentMessage = 3014;
constexpr unsigned short kInternalProbe = 1024;
const KelAtom kInternalConnection("Internal");

const char* textOf(const KelString& s)
{
    // The string's conversion can give null, and building a std::string from null is undefined, so
    // callers get an empty text instead.
    const char* text = s;
    return text ? text : "";
}

KelString message(unsigned int id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

// Paths name the same file as this platform's files compare: letters'
// case counts, either separator stands for the other. An empty path names
// no file.
bool sameFile(const KelFilePath& a, const KelFilePath& b)
{
    // The paths are copied because the separators are rewritten below; the callers' paths stay as
    // they are.
    std::string left = textOf(a);
    std::string right = textOf(b);
    // Two documents that have never had a file both carry an empty path. Without this test they
    // would count as the same file.
    if (left.empty() || right.empty())
        return false;
    // With both sides brought to forward slashes, C:\docs\a.txt equals C:/docs/a.txt, while
    // C:/Docs/a.txt stays different. Nothing is resolved, so a relative and an absolute spelling
    // of one file do not match.
    for (std::string* path : { &left, &right }) {
        for (char& c : *path) {
            if (c == '\\')
                c = '/';
        }
    }
    return left == right;
}

KelDoc* docOf(KelDataObject& element)
{
    // The value arrives untyped, so the static cast relies on the element holding a
    // KelProbeObject. The dynamic cast then yields null for an object that is not a KelDoc, and
    // the callers pass that null on to setCurrentDoc, which accepts it.
    return dynamic_cast<KelDoc*>(static_cast<KelProbeObject*>(element.getValue(nullptr)));
}

// The document is dereferenced without a test; both getCloseFileSaveStr methods check fCurrentDoc
// before they call this.
KelString closeQuestion(KelDoc* doc)
{
    KelString text;
    text.formatKpjMessage(kSaveDocumentMessage, textOf(doc->getFilePath()));
    return text;
}

void registerBuiltInType(KelDocCreateList& types)
{
    // Both frames register their first type through here, so they start from the same entry.
    types.addDoc(KelString("Document File"), KelAtom("KelDoc"), KelAtom("Doc View"), KelString("Document"),
                 KelString(""));
}

// A document the type list could not make (its name or class is shown),
// unless nothing was asked for.
void reportCreationFailure(const KelDocCreateList& types, KelDialog* owner)
{
    if (types.creationFailure().isEmpty())
        return;
    KelMessage report(owner, kelInformationIcon, kelOkButtons, kelApplicationModal, types.creationFailure(),
                      message(kTypeUnknownMessage), 0);
    report.display();
}

// The type of a file, or the answer of the frame's not-found hook.
template <class Frame>
KelDoc* newDocumentFor(Frame& frame, const KelFilePath& path, bool& created, KelDialog* owner)
{
    // A template lets one body serve both frames, each of which supplies its own type lookup and
    // not-found hook. A type returned by the hook is used exactly like one found in the list.
    KelDocCreate* type = frame.getDocumentType(path);
    if (!type)
        type = frame.handleDocumentTypeNotFound(path);
    // No message is shown here, because the frames' own hooks have already displayed one before
    // answering null.
    if (!type)
        return nullptr;
    KelDoc* doc = type->createDocument();
    if (!doc) {
        KelMessage report(owner, kelInformationIcon, kelOkButtons, kelApplicationModal,
                          KelString(type->fDocTypeName.getValue(nullptr)), message(kTypeUnknownMessage), 0);
        report.display();
        return nullptr;
    }
    // The flag is only ever raised here, never cleared, so the caller has to set it to false
    // first. It tells openFile that the document is new and still has to be loaded.
    created = true;
    return doc;
}

} // namespace

// ==== the single-document frame

KelSingleDocFrame::KelSingleDocFrame(const KelSingleDocFrame& other)
    : KelFramework(other), fDocCreateObject(other.fDocCreateObject), fCurrentDoc(other.fCurrentDoc)
{
}

KelSingleDocFrame& KelSingleDocFrame::operator=(const KelSingleDocFrame& other)
{
    if (&other == this)
        return *this;
    KelFramework::operator=(other);
    // Declared after the base assignment, so its scope covers the two member assignments below and
    // ends with the function.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    fDocCreateObject = other.fDocCreateObject;
    fCurrentDoc = other.fCurrentDoc;
    return *this;
}

KelSingleDocFrame::~KelSingleDocFrame()
{
    // Disconnecting in the destructor body comes before the members are destroyed, while the
    // document and the type list still exist.
    disconnect(true, true);
}

bool KelSingleDocFrame::init()
{
    const bool initialised = KelFramework::init();
    // Types are registered only once the base has initialised; until then the type list lacks the
    // built-in entry.
    if (initialised)
        setUpDocCreateList();
    return initialised;
}

void KelSingleDocFrame::setUpDocCreateList()
{
    registerBuiltInType(fDocCreateObject);
}

KelDocCreate* KelSingleDocFrame::getDocumentType(const KelFilePath& path)
{
    return fDocCreateObject.getDocumentType(path);
}

KelDocCreate* KelSingleDocFrame::handleDocumentTypeNotFound(const KelFilePath& path)
{
    KelMessage unknown(getFrameworkDialog(), kelInformationIcon, kelOkButtons, kelApplicationModal, path,
                       message(kTypeUnknownMessage), 0);
    unknown.display();
    // Null ends the attempt: newDocumentFor returns null and openFile leaves the current document
    // in place.
    return nullptr;
}

bool KelSingleDocFrame::initOpenFile(KelFileInfo& file)
{
    return fDocCreateObject.initializeFileInfo(file, false);
}

// The unnamed flag has no influence; the file information is prepared the same way as for opening.
bool KelSingleDocFrame::initSaveFile(KelFileInfo& file, bool)
{
    return fDocCreateObject.initializeFileInfo(file, false);
}

void KelSingleDocFrame::setDoc(const KelRef<KelDoc>& doc)
{
    // The reference is stored first and the values below are read from the stored document. With
    // no document the frame reports nothing to save and an empty path.
    fCurrentDoc = doc;
    KelDoc* current = fCurrentDoc;
    // This copies the modified state at the moment of the switch. Later edits do not reach it from
    // here, which is why currentFileNeedsSaving asks the document itself.
    KelFramework::fFileNeedsSaving = current && current->isModified();
    KelSaveAsTool::fCurrentFilePath = current ? current->getFilePath() : KelFilePath();
}

void KelSingleDocFrame::newFile()
{
    // The former document is replaced even when creation fails; fCurrentDoc is then null, and
    // saveFile and saveAll do nothing until another document is set.
    fCurrentDoc = fDocCreateObject.getNewDoc();
    if (!fCurrentDoc)
        reportCreationFailure(fDocCreateObject, getFrameworkDialog());
    enableFileTools();
}

KelDoc* KelSingleDocFrame::getDocument(KelFileInfo& file, bool& created)
{
    const KelFilePath path = file.getFilePath(0);
    // Returning the open document leaves created untouched, so openFile skips loading and unsaved
    // changes are not overwritten from disk.
    if (fCurrentDoc && sameFile(fCurrentDoc->getFilePath(), path))
        return fCurrentDoc;
    return newDocumentFor(*this, path, created, getFrameworkDialog());
}

void KelSingleDocFrame::openFile(KelFileInfo& file, bool addToHistory)
{
    bool created = false;
    // The reference holds a newly made document until setDoc stores it in fCurrentDoc.
    KelRef<KelDoc> doc(getDocument(file, created));
    if (!doc)
        return;
    if (created) {
        // The file information must be set before openDocument, which takes no arguments and so
        // depends on what the document already knows.
        doc->setFileInfo(file);
        doc->openDocument();
        KelFramework::openFile(file, addToHistory);
    }
    // Done after loading, so that the path and modified state copied by setDoc are those of the
    // loaded document.
    setDoc(doc);
}

bool KelSingleDocFrame::saveFile(KelFileInfo& file, bool addToHistory, bool saveAs)
{
    // Without a document the base is not called either, so nothing enters the history.
    if (!fCurrentDoc)
        return false;
    // Setting the file first makes a save under a new name go to that name. The modified mark is
    // cleared after saving and before the base does its part.
    fCurrentDoc->setFileInfo(file);
    fCurrentDoc->saveDocument();
    fCurrentDoc->setModified(false);
    return KelFramework::saveFile(file, addToHistory, saveAs);
}

void KelSingleDocFrame::saveAll()
{
    if (fCurrentDoc)
        KelFramework::saveAll();
}

void KelSingleDocFrame::closeAll()
{
    // When the exit tool is already at work, the close tool is not started a second time from
    // here.
    if (!fExitTool.isExiting())
        fCloseTool.startAction();
}

void KelSingleDocFrame::closeFile()
{
    if (fCurrentDoc) {
        // The document is told before the reference is dropped, since that reference may be the
        // last one keeping it alive.
        fCurrentDoc->allDialogsClosed();
        fCurrentDoc = nullptr;
    }
    KelFramework::closeFile();
}

KelString KelSingleDocFrame::getCloseFileSaveStr()
{
    if (fCurrentDoc)
        return closeQuestion(fCurrentDoc);
    return KelFramework::getCloseFileSaveStr();
}

bool KelSingleDocFrame::currentFileNeedsSaving()
{
    return fCurrentDoc && fCurrentDoc->isModified();
}

// ==== the multi-document frame

KelMultiDocFrame::KelMultiDocFrame()
{
    watchDocList();
}

KelMultiDocFrame::KelMultiDocFrame(const KelMultiDocFrame& other)
    : KelFramework(other), fDocList(other.fDocList), fCurrentDoc(other.fCurrentDoc),
      fDocCreateObject(other.fDocCreateObject)
{
    // The copy has its own list, so it needs its own probe with itself as the target; the one on
    // the other frame's list does not serve it.
    watchDocList();
}

KelMultiDocFrame& KelMultiDocFrame::operator=(const KelMultiDocFrame& other)
{
    if (&other == this)
        return *this;
    KelFramework::operator=(other);
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // The watching is not set up again here: the constructor already attached the probe to this
    // frame's own list.
    fDocList = other.fDocList;
    fCurrentDoc = other.fCurrentDoc;
    fDocCreateObject = other.fDocCreateObject;
    return *this;
}

KelMultiDocFrame::~KelMultiDocFrame()
{
    disconnect(true, true);
}

// An element inserted into the list becomes the current document through
// the class's stored connection (docAdded), one selected (by the frame or
// by the MDI window list) through the probe on the selection.
void KelMultiDocFrame::watchDocList()
{
    connect(kInternalConnection);
    fDocList.fSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelMultiDocFrame::docListSelected), this,
                                  kInternalProbe);
}

void KelMultiDocFrame::docListSelected(KelProbeObject*)
{
    // The index is read from the list, not from the probe's argument. childSelected rejects values
    // outside the list, such as a negative one.
    childSelected(static_cast<long>(fDocList.fSelectedAt));
}

bool KelMultiDocFrame::init()
{
    const bool initialised = KelFramework::init();
    if (initialised)
        setUpDocCreateList();
    return initialised;
}

void KelMultiDocFrame::setUpDocCreateList()
{
    registerBuiltInType(fDocCreateObject);
}

KelDocCreate* KelMultiDocFrame::getDocumentType(const KelFilePath& path)
{
    return fDocCreateObject.getDocumentType(path);
}

KelDocCreate* KelMultiDocFrame::handleDocumentTypeNotFound(const KelFilePath& path)
{
    // Unlike the single frame's message, this one is given no owner dialog.
    KelMessage unknown(path, message(kTypeUnknownMessage), kelOkButtons, 1);
    unknown.display();
    return nullptr;
}

bool KelMultiDocFrame::initOpenFile(KelFileInfo& file)
{
    return fDocCreateObject.initializeFileInfo(file, false);
}

bool KelMultiDocFrame::initSaveFile(KelFileInfo& file, bool)
{
    return fDocCreateObject.initializeFileInfo(file, false);
}

// The base's save flag and path are brought in line with the document at each switch. saveFile and
// the close question work on fCurrentDoc, so code that starts the save or close tool for a certain
// document calls this first. Null is allowed and means no current document.
void KelMultiDocFrame::setCurrentDoc(const KelRef<KelDoc>& doc)
{
    KelDoc* current = doc;
    KelFramework::fFileNeedsSaving = current && current->isModified();
    KelSaveAsTool::fCurrentFilePath = current ? current->getFilePath() : KelFilePath();
    fCurrentDoc = doc;
}

KelDoc* KelMultiDocFrame::newDoc()
{
    return fDocCreateObject.getNewDoc();
}

void KelMultiDocFrame::newFile()
{
    KelRef<KelDoc> doc(newDoc());
    if (doc) {
        // Adding may already make the document current through docAdded. Setting it again gives
        // the same state and does not depend on that notification.
        fDocList.add(doc);
        setCurrentDoc(doc);
    } else {
        // Nothing was added, so the list and the former current document remain as they were.
        reportCreationFailure(fDocCreateObject, nullptr);
    }
    enableFileTools();
}

KelDoc* KelMultiDocFrame::getDocument(KelFileInfo& file, bool& created)
{
    const KelFilePath path = file.getFilePath(0);
    KelDocIterator documents(fDocList);
    // Every listed document is compared, not just the current one; empty entries are skipped. A
    // match returns at once with created still false.
    for (documents.reset(); !documents.isDone(); documents.next()) {
        KelDoc* doc = documents.getCurrentDoc();
        if (doc && sameFile(doc->getFilePath(), path))
            return doc;
    }
    KelRef<KelDoc> doc(newDocumentFor(*this, path, created, nullptr));
    if (!doc)
        return nullptr;
    // The new document joins the list before it has been loaded; openFile does the loading
    // afterwards. The reference kept in fCurrentDoc lets the plain pointer returned below outlive
    // the local reference.
    fDocList.add(doc);
    setCurrentDoc(doc);
    return doc;
}

void KelMultiDocFrame::openFile(KelFileInfo& file, bool addToHistory)
{
    bool created = false;
    KelRef<KelDoc> doc(getDocument(file, created));
    if (!doc)
        return;
    // A file that is already open is not read again and not passed to the base. Its document is
    // duplicated instead, and the duplicate becomes current.
    if (!created) {
        duplicateDoc(doc);
        return;
    }
    // As in the single frame, the document must know its file before it is told to open it.
    doc->setFileInfo(file);
    doc->openDocument();
    KelFramework::openFile(file, addToHistory);
}

void KelMultiDocFrame::duplicate()
{
    if (fCurrentDoc)
        duplicateDoc(fCurrentDoc);
}

void KelMultiDocFrame::duplicateDoc(const KelRef<KelDoc>& doc)
{
    if (!doc)
        return;
    KelRef<KelDoc> same(fDocCreateObject.getDuplicateDoc(doc));
    // A failed duplication changes neither the list nor the current document.
    if (!same)
        return;
    fDocList.add(same);
    setCurrentDoc(same);
}

void KelMultiDocFrame::saveAll()
{
    for (long i = 0; i < fDocList.length(); ++i) {
        // Unmodified and empty entries are passed over. With three documents of which only the
        // second is modified, the save tool starts once, for index 1.
        KelRef<KelDoc> doc(fDocList[i]);
        if (!doc || !doc->isModified())
            continue;
        // saveFile writes fCurrentDoc, so each document has to be made current before the tool
        // starts. Afterwards the last one saved stays current.
        setCurrentDoc(doc);
        fSaveTool.startAction();
    }
}

void KelMultiDocFrame::closeAll()
{
    if (fExitTool.isExiting())
        return;
    for (long i = 0; i < fDocList.length(); ++i) {
        KelRef<KelDoc> doc(fDocList[i]);
        // The close question takes its path from fCurrentDoc, so this must come before the close
        // tool starts.
        setCurrentDoc(doc);
        fCloseTool.startAction();
        // Cancel ends the whole operation. If it comes at the second of three documents, the third
        // is never asked about and the list keeps its entries, since they are removed only after
        // the loop.
        if (fCloseTool.messageResponse() == kelResponseCancel) {
            if (doc)
                doc->dialogClosed(nullptr);
            return;
        }
        if (doc)
            doc->allDialogsClosed();
    }
    // Emptying the list after the loop keeps the indexes above valid while the documents are
    // visited.
    fDocList.removeAll();
    fCurrentDoc = nullptr;
}

void KelMultiDocFrame::closeFile()
{
    // Only the last remaining document has an effect here: with three listed the tools stay
    // enabled, with one they are disabled and the current document is dropped. The list entry
    // itself is not removed here.
    if (fDocList.length() != 1)
        return;
    disableFileTools();
    fCurrentDoc = nullptr;
}

bool KelMultiDocFrame::saveFile(KelFileInfo& file, bool addToHistory, bool saveAs)
{
    if (!fCurrentDoc)
        return false;
    // The file is set before saving, so the document is written to the chosen one, and the
    // modified mark is cleared only after that.
    fCurrentDoc->setFileInfo(file);
    fCurrentDoc->saveDocument();
    fCurrentDoc->setModified(false);
    return KelFramework::saveFile(file, addToHistory, saveAs);
}

KelString KelMultiDocFrame::getCloseFileSaveStr()
{
    if (fCurrentDoc)
        return closeQuestion(fCurrentDoc);
    return KelFramework::getCloseFileSaveStr();
}

bool KelMultiDocFrame::currentFileNeedsSaving()
{
    // One modified document anywhere in the list is enough, even when the current one has no
    // changes.
    for (long i = 0; i < fDocList.length(); ++i) {
        KelDoc* doc = fDocList[i];
        if (doc && doc->isModified())
            return true;
    }
    return false;
}

bool KelMultiDocFrame::docChildViewClosing(KelDoc* doc)
{
    // The view being closed need not belong to the current document, so its document is made
    // current first; otherwise the question would name another file.
    setCurrentDoc(KelRef<KelDoc>(doc));
    fCloseTool.startAction();
    // Only Cancel keeps the view open; any other response lets the closing go on.
    return fCloseTool.messageResponse() != kelResponseCancel;
}

bool KelMultiDocFrame::childMDIViewClosing(KelObject* object)
{
    // An object that is not a KelDoc arrives as null.
    return docChildViewClosing(dynamic_cast<KelDoc*>(object));
}

void KelMultiDocFrame::childSelected(long index)
{
    // With three documents the indexes 0 to 2 pass; -1 or 3 leaves the current document unchanged.
    if (index < 0 || index >= fDocList.length())
        return;
    // The entry is wrapped in a data object because docSelected takes one; docOf unwraps it again.
    KelDataObject element(fDocList.elementAt(index));
    docSelected(element, index);
}

void KelMultiDocFrame::docSelected(KelDataObject& doc, long)
{
    setCurrentDoc(KelRef<KelDoc>(docOf(doc)));
}

void KelMultiDocFrame::docAdded(KelDataObject& doc)
{
    // A negative insertion index leaves the current document alone.
    if (static_cast<long>(fDocList.fInsertedAt) >= 0)
        setCurrentDoc(KelRef<KelDoc>(docOf(doc)));
}

// Removal does not touch fCurrentDoc; closeAll and closeFile clear it themselves.
void KelMultiDocFrame::docRemoved(KelDataObject&) { }

// ==== class glue: the single frame's types and current document, the
// multi frame's document list, current document and types; the operations
// that menus, tools and the window list call by name

KEL_BND()

KEL_FNOFT_H(KelSingleDocFrame)
KEL_FNOFT_V(KelSingleDocFrame, void, (), 0)
KEL_FNOFT_V(KelSingleDocFrame, void, (), 1)
KEL_FNOFT_V(KelSingleDocFrame, KelRef<KelDoc>&, (), 2)
KEL_FNOFT_V(KelSingleDocFrame, void, (const KelRef<KelDoc>&), 3)
KEL_FNOFT_V(KelSingleDocFrame, KelDoc*, (KelFileInfo&, bool&), 4)
KEL_FNOFT_V(KelSingleDocFrame, KelDocCreate*, (const KelFilePath&), 5)
KEL_FNOFT_V(KelSingleDocFrame, KelDocCreate*, (const KelFilePath&), 6)
KEL_FNOFT_T(KelSingleDocFrame)
KEL_FNOFT_E(KelSingleDocFrame, closeAll, kelAdapter)
KEL_FNOFT_E(KelSingleDocFrame, saveAll, kelAdapter)
KEL_FNOFT_E(KelSingleDocFrame, getDoc, kelAdapter)
KEL_FNOFT_E(KelSingleDocFrame, setDoc, kelAdapter)
KEL_FNOFT_E(KelSingleDocFrame, getDocument, kelAdapter)
KEL_FNOFT_E(KelSingleDocFrame, getDocumentType, kelAdapter)
KEL_FNOFT_E(KelSingleDocFrame, handleDocumentTypeNotFound, kelAdapter)
KEL_FNOFT_ET(KelSingleDocFrame)
KEL_FNOPT_H(KelSingleDocFrame, KelFramework, 7)
KEL_FNOPT_E(KelSingleDocFrame, 0)
KEL_FNOPT_E(KelSingleDocFrame, 1)
KEL_FNOPT_E(KelSingleDocFrame, 2)
KEL_FNOPT_E(KelSingleDocFrame, 3)
KEL_FNOPT_E(KelSingleDocFrame, 4)
KEL_FNOPT_E(KelSingleDocFrame, 5)
KEL_FNOPT_E(KelSingleDocFrame, 6)
KEL_FNOPT_T(KelSingleDocFrame)
KEL_FIOFT_H(KelSingleDocFrame)
KEL_FIOFT_V(KelSingleDocFrame, KelDocCreateList, 0)
KEL_FIOFT_V(KelSingleDocFrame, KelRef<KelDoc>, 1)
KEL_FIOFT_T(KelSingleDocFrame)
KEL_FIOFT_E(KelSingleDocFrame, fDocCreateObject)
KEL_FIOFT_E(KelSingleDocFrame, fCurrentDoc)
KEL_FIOFT_ET(KelSingleDocFrame)
KEL_FIOPT_H(KelSingleDocFrame, KelFramework, 2)
KEL_FIOPT_E(KelSingleDocFrame, 0, 0)
KEL_FIOPT_E(KelSingleDocFrame, 1, 0)
KEL_FIOPT_T(KelSingleDocFrame)

KEL_CTC(KelSingleDocFrame, 0, KEL_VIEWS)
KEL_CREATE(KelSingleDocFrame)
KEL_GET_MO(KelSingleDocFrame)

KEL_FNOFT_H(KelMultiDocFrame)
KEL_FNOFT_V(KelMultiDocFrame, void, (), 0)
KEL_FNOFT_V(KelMultiDocFrame, void, (), 1)
KEL_FNOFT_V(KelMultiDocFrame, void, (), 2)
KEL_FNOFT_V(KelMultiDocFrame, void, (const KelRef<KelDoc>&), 3)
KEL_FNOFT_V(KelMultiDocFrame, KelRef<KelDoc>&, (), 4)
KEL_FNOFT_V(KelMultiDocFrame, KelDoc*, (), 5)
KEL_FNOFT_V(KelMultiDocFrame, void, (const KelRef<KelDoc>&), 6)
KEL_FNOFT_V(KelMultiDocFrame, void, (KelDataObject&), 7)
KEL_FNOFT_V(KelMultiDocFrame, void, (KelDataObject&), 8)
KEL_FNOFT_V(KelMultiDocFrame, void, (KelDataObject&, long), 9)
KEL_FNOFT_V(KelMultiDocFrame, bool, (KelDoc*), 10)
KEL_FNOFT_V(KelMultiDocFrame, KelDoc*, (KelFileInfo&, bool&), 11)
KEL_FNOFT_V(KelMultiDocFrame, KelDocCreate*, (const KelFilePath&), 12)
KEL_FNOFT_V(KelMultiDocFrame, KelDocCreate*, (const KelFilePath&), 13)
KEL_FNOFT_T(KelMultiDocFrame)
KEL_FNOFT_E(KelMultiDocFrame, saveAll, kelAdapter)
KEL_FNOFT_E(KelMultiDocFrame, closeAll, kelAdapter)
KEL_FNOFT_E(KelMultiDocFrame, duplicate, kelAdapter)
KEL_FNOFT_E(KelMultiDocFrame, setCurrentDoc, kelAdapter)
KEL_FNOFT_E(KelMultiDocFrame, getCurrentDoc, kelAdapter)
KEL_FNOFT_E(KelMultiDocFrame, newDoc, kelAdapter)
KEL_FNOFT_E(KelMultiDocFrame, duplicateDoc, kelAdapter)
KEL_FNOFT_E(KelMultiDocFrame, docRemoved, kelAdapter)
KEL_FNOFT_E(KelMultiDocFrame, docAdded, kelAdapter)
KEL_FNOFT_E(KelMultiDocFrame, docSelected, kelAdapter)
KEL_FNOFT_E(KelMultiDocFrame, docChildViewClosing, kelAdapter)
KEL_FNOFT_E(KelMultiDocFrame, getDocument, kelAdapter)
KEL_FNOFT_E(KelMultiDocFrame, getDocumentType, kelAdapter)
KEL_FNOFT_E(KelMultiDocFrame, handleDocumentTypeNotFound, kelAdapter)
KEL_FNOFT_ET(KelMultiDocFrame)
KEL_FNOPT_H(KelMultiDocFrame, KelFramework, 14)
KEL_FNOPT_E(KelMultiDocFrame, 0)
KEL_FNOPT_E(KelMultiDocFrame, 1)
KEL_FNOPT_E(KelMultiDocFrame, 2)
KEL_FNOPT_E(KelMultiDocFrame, 3)
KEL_FNOPT_E(KelMultiDocFrame, 4)
KEL_FNOPT_E(KelMultiDocFrame, 5)
KEL_FNOPT_E(KelMultiDocFrame, 6)
KEL_FNOPT_E(KelMultiDocFrame, 7)
KEL_FNOPT_E(KelMultiDocFrame, 8)
KEL_FNOPT_E(KelMultiDocFrame, 9)
KEL_FNOPT_E(KelMultiDocFrame, 10)
KEL_FNOPT_E(KelMultiDocFrame, 11)
KEL_FNOPT_E(KelMultiDocFrame, 12)
KEL_FNOPT_E(KelMultiDocFrame, 13)
KEL_FNOPT_T(KelMultiDocFrame)
KEL_FIOFT_H(KelMultiDocFrame)
KEL_FIOFT_V(KelMultiDocFrame, KelArray<KelDoc>, 0)
KEL_FIOFT_V(KelMultiDocFrame, KelRef<KelDoc>, 1)
KEL_FIOFT_V(KelMultiDocFrame, KelDocCreateList, 2)
KEL_FIOFT_T(KelMultiDocFrame)
KEL_FIOFT_E(KelMultiDocFrame, fDocList)
KEL_FIOFT_E(KelMultiDocFrame, fCurrentDoc)
KEL_FIOFT_E(KelMultiDocFrame, fDocCreateObject)
KEL_FIOFT_ET(KelMultiDocFrame)
KEL_FIOPT_H(KelMultiDocFrame, KelFramework, 3)
KEL_FIOPT_E(KelMultiDocFrame, 0, 0)
KEL_FIOPT_E(KelMultiDocFrame, 1, 0)
KEL_FIOPT_E(KelMultiDocFrame, 2, 0)
KEL_FIOPT_T(KelMultiDocFrame)

KEL_CTC(KelMultiDocFrame, 0, KEL_VIEWS)
KEL_CREATE(KelMultiDocFrame)
KEL_GET_MO(KelMultiDocFrame)
