// Documents, document types and the list of an application's types: the
// numbered window titles, making documents by class name, the choice
// dialogs, the match of files to types and the file dialog's filters.
#include <doc.hpp>

#include <framewk.hpp>
#include <metaobj.hpp>
#include <viewsregister.hpp>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Both constants serve the all files filter: the pattern is also what beginsWithAllPattern looks
// for, and the message number is the string loaded as the filter's name in initializeFileInfo.
constexpr const char* kAllPattern = "*.*";
constexpr unsigned int kAllFilesMessage = 3012;

// The helpers below build a std::string from this result, and building one from a null pointer is
// undefined, so a string without text is turned into "" here.
const char* textOf(const KelString& s)
{
    const char* text = s;
    return text ? text : "";
}

// Lowers byte by byte, on a copy, so file patterns and extensions can be compared without regard
// to case: "*.TXT" and "*.txt" become equal.
std::string lowered(const KelString& s)
{
    std::string text = textOf(s);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char above 127 may have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Looks at the start of the whole list only: "*.*;*.txt" counts, "*.txt;*.*" does not. A pattern
// shorter than three characters compares unequal without throwing. The 3 is the length of
// kAllPattern and has to change with it.
bool beginsWithAllPattern(const std::string& pattern)
{
    return pattern.compare(0, 3, kAllPattern) == 0;
}

std::string trimmed(const std::string& text)
{
    // For " *.doc" followed by a tab, first is 1 and the last kept character is at 5, so 5
    // characters remain. Text of blanks only has to leave early, since substr would throw when
    // started at npos.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A made object that is not to be kept goes with its last handle.
void dispose(KelProbeObject* made)
{
    // A KelObject is reference counted, so it is released through a handle that takes and drops
    // the count. The plain delete is only for made objects that are not KelObjects.
    if (auto* object = dynamic_cast<KelObject*>(made)) {
        KelRef<KelObject> last(object);
        return;
    }
    delete made;
}

} // namespace

// ==== the document

KelDoc::KelDoc(const KelDoc& other)
    : KelObject(other), fDefaultView(other.fDefaultView), fModified(static_cast<bool>(other.fModified)),
      fTitle(other.fTitle)
{
}

// Takes over the view, the modified flag and the title. The file info and the open dialogs are not
// assigned, so the target keeps its own; its dialogs are not retitled here either.
KelDoc& KelDoc::operator=(const KelDoc& other)
{
    if (&other == this)
        return *this;
    // Has to stand before the first assignment and live until the return, so that its scope spans
    // the base part and every field.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    fDefaultView = other.fDefaultView;
    fModified = static_cast<bool>(other.fModified);
    fTitle = other.fTitle;
    return *this;
}

KelDoc::~KelDoc()
{
    // Called in this destructor rather than left to the base, because the fields of this class are
    // already destroyed by the time a base destructor runs.
    disconnect(true, true);
}

bool KelDoc::isModified()
{
    return fModified;
}

void KelDoc::saveDocument() { }
void KelDoc::openDocument() { }

KelAtom KelDoc::getDefaultView()
{
    return fDefaultView.getValue(nullptr);
}

void KelDoc::setDefaultView(const KelAtom& view)
{
    fDefaultView = KelAtomString(view);
}

// Marking a document modified also raises the framework's shared flag. Clearing it leaves that
// flag up, so whoever resets the shared flag must do so elsewhere.
void KelDoc::setModified(bool modified)
{
    if (modified)
        KelFramework::fFileNeedsSaving = true;
    fModified = modified;
    // Runs after fModified is stored, so the file tools are refreshed against the new state.
    // Without a main frame there is nothing to refresh.
    if (KelFramework* framework = KelFramework::fMainFrame)
        framework->enableFileTools();
}

// The list holds bare pointers, so a dialog has to be reported to dialogClosed before it dies;
// otherwise the next retitling would call into a dead object. Adding a second dialog also gives
// the first one its " :1".
void KelDoc::addDialog(KelDialog* dialog)
{
    fDialogs.push_back(dialog);
    setDialogTitles();
}

// A null or unknown dialog removes nothing, but the titles are set again all the same. Numbers
// follow the position in the list: when the first of three closes, " :2" and " :3" become " :1"
// and " :2".
void KelDoc::dialogClosed(KelDialog* dialog)
{
    const auto found = std::find(fDialogs.begin(), fDialogs.end(), dialog);
    if (dialog && found != fDialogs.end())
        fDialogs.erase(found);
    setDialogTitles();
}

// Only forgets the dialogs; it neither closes nor retitles them.
void KelDoc::allDialogsClosed()
{
    fDialogs.clear();
}

// Gives the title for a dialog not yet added, hence the count plus one: with none open it is the
// plain title, with one open it ends in " :2". The return by value copies the text before the
// local string goes.
KelString KelDoc::getNextTitle()
{
    KelString title;
    return getTitleN(numDialogs() + 1, title);
}

// Writes into the caller's string and returns that same string. The number appears once there is
// more than one dialog, or when a later number is asked for; the star of a modified document comes
// last, as in "Report :2 *".
KelString& KelDoc::getTitleN(long n, KelString& title)
{
    title = fTitle;
    if (numDialogs() > 1 || n > 1)
        title += KelString((" :" + std::to_string(n)).c_str());
    if (isModified())
        title += KelString(" *");
    return title;
}

void KelDoc::setDialogTitles()
{
    // A copy: a dialog retitled may answer by closing.
    const std::vector<KelDialog*> dialogs = fDialogs;
    long number = 0;
    // The numbers count from 1, and a null entry still uses one up, so they stay in step with the
    // positions in the list.
    for (KelDialog* dialog : dialogs) {
        KelString title;
        getTitleN(++number, title);
        if (dialog)
            dialog->setTitle(title);
    }
}

// A document stands for the first file of its file info; with no files the result is an empty
// path.
KelFilePath KelDoc::getFilePath()
{
    if (fFileInfo.getNumFiles() == 0)
        return KelFilePath();
    return fFileInfo.getFilePath(0);
}

KelDialog* KelDoc::dialogAt(long index) const
{
    // The range is checked while the index is still signed: -1 cast to size_t would become a huge
    // index.
    if (index < 0 || index >= numDialogs())
        return nullptr;
    return fDialogs[static_cast<std::size_t>(index)];
}

// ==== the document type

KelDocCreate::KelDocCreate(const KelDocCreate& other)
    : KelObject(other), fDocTypeName(other.fDocTypeName), fDocViewName(other.fDocViewName), fName(other.fName),
      fDefaultTitle(other.fDefaultTitle), fFileTypes(other.fFileTypes)
{
}

KelDocCreate::KelDocCreate(const KelString& name, const KelAtom& docTypeName, const KelAtom& docViewName,
                           const KelString& defaultTitle, const KelString& fileTypes)
    : fDocTypeName(docTypeName), fDocViewName(docViewName), fName(name), fDefaultTitle(defaultTitle),
      fFileTypes(fileTypes)
{
}

KelDocCreate& KelDocCreate::operator=(const KelDocCreate& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    fDocTypeName = other.fDocTypeName;
    fDocViewName = other.fDocViewName;
    fName = other.fName;
    fDefaultTitle = other.fDefaultTitle;
    fFileTypes = other.fFileTypes;
    return *this;
}

KelDocCreate::~KelDocCreate()
{
    disconnect(true, true);
}

// Makes the object by its class name and hands back a bare pointer; the caller has to take hold of
// it. The result is null both when nothing could be made and when the named class is not a
// document.
KelDoc* KelDocCreate::createDocument()
{
    KelProbeObject* made = KelMetaObject::createFromName(fDocTypeName.getValue(nullptr), nullptr);
    auto* doc = dynamic_cast<KelDoc*>(made);
    if (!doc) {
        // Something was made, but it is no KelDoc. It is released here because no one else has a
        // pointer to it.
        if (made)
            dispose(made);
        return nullptr;
    }
    doc->setTitle(fDefaultTitle);
    doc->setDefaultView(fDocViewName.getValue(nullptr));
    return doc;
}

// Compares whole patterns, not wildcards: "*.*" does not claim ".txt". The extension is expected
// with its dot. With the file types "*.TXT; *.Doc" and the extension ".doc", the wanted text is
// "*.doc"; the first piece differs and the second matches once its leading blank is trimmed.
bool KelDocCreate::claimsExtension(const KelString& extension) const
{
    const std::string wanted = "*" + lowered(extension);
    const std::string patterns = lowered(fFileTypes);
    std::size_t start = 0;
    while (start <= patterns.size()) {
        // After the last semicolon find gives npos, which min cuts back to the length, so the last
        // piece is tested too. The next start is then length + 1, which ends the loop.
        const std::size_t end = std::min(patterns.find(';', start), patterns.size());
        if (trimmed(patterns.substr(start, end - start)) == wanted)
            return true;
        start = end + 1;
    }
    return false;
}

// ==== the list of types

KelDocCreateList::KelDocCreateList(const KelDocCreateList& other)
    : KelObject(other), fCurrentDoc(other.fCurrentDoc), fDocCreateList(other.fDocCreateList)
{
}

// The choice list and the last creation failure are not assigned. The choice list is refilled
// before each choice anyway.
KelDocCreateList& KelDocCreateList::operator=(const KelDocCreateList& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    fCurrentDoc = other.fCurrentDoc;
    fDocCreateList = other.fDocCreateList;
    return *this;
}

KelDocCreateList::~KelDocCreateList()
{
    disconnect(true, true);
}

// New types go to the end, and names are not checked for duplicates. The order matters: it is the
// order of the choices and of the file filters, and lookups by name or extension take the first
// match.
void KelDocCreateList::addDoc(const KelString& name, const KelAtom& docTypeName, const KelAtom& docViewName,
                              const KelString& defaultTitle, const KelString& fileTypes)
{
    fDocCreateList.add(new KelDocCreate(name, docTypeName, docViewName, defaultTitle, fileTypes));
}

void KelDocCreateList::removeDoc(const KelString& name)
{
    for (long i = 0; i < fDocCreateList.length(); ++i) {
        KelDocCreate* type = fDocCreateList[i];
        if (type && type->fName == name) {
            fDocCreateList.removeAt(i);
            // Stops after the first match, so a second type of the same name stays. Going on would
            // also need care, since removing an entry shifts the later ones down.
            return;
        }
    }
}

KelDocCreate* KelDocCreateList::getDocCreate(const KelString& name)
{
    for (long i = 0; i < fDocCreateList.length(); ++i) {
        KelDocCreate* type = fDocCreateList[i];
        if (type && type->fName == name)
            return type;
    }
    return nullptr;
}

// On failure fCreationFailure says what was missing: the asked name if no type has it, or the
// type's document class name if the type exists but its document could not be made. It is empty
// after a success.
KelDoc* KelDocCreateList::getDoc(const KelString& name)
{
    fCreationFailure = "";
    KelDocCreate* type = getDocCreate(name);
    if (!type) {
        fCreationFailure = name;
        return nullptr;
    }
    KelDoc* doc = type->createDocument();
    if (!doc)
        fCreationFailure = KelString(type->fDocTypeName.getValue(nullptr));
    return doc;
}

// Refills the shared choice list with the names of the types that make the given document class;
// the nil atom lets every type through. It has to run before chooseFrom, which reads this list.
void KelDocCreateList::getDocCreateList(const KelAtom& docTypeName)
{
    fChoiceList.removeAll();
    for (long i = 0; i < fDocCreateList.length(); ++i) {
        KelDocCreate* type = fDocCreateList[i];
        if (type && (docTypeName == KEL_NIL_ATOM || type->fDocTypeName.getValue(nullptr) == docTypeName))
            fChoiceList.add(type->fName);
    }
    // Puts the selection on the first name, so the choice starts from a known entry and not from
    // one left by an earlier choice.
    fChoiceList.singleSelectAt(0);
}

// Settles on one name of the choice list. An empty list fails and a single name is taken without a
// dialog, so the user is asked only from two names on. Whenever the result is false, the caller's
// string is left untouched.
bool KelDocCreateList::chooseFrom(const char* dialogName, KelString& choice)
{
    const long offered = fChoiceList.length();
    if (offered == 0)
        return false;
    if (offered == 1) {
        choice = kel::array::valueOf<KelString>(fChoiceList.elementAt(0));
        return true;
    }
    KelDialogArg arg { KelAtom(dialogName) };
    const KelDialogReason answer = createDialogWait(arg);
    // A dialog that could not be made chose nothing, as a cancelled one.
    if (answer == kelCancelCallback || answer == kelCreateFailed)
        return false;
    const long selected = fChoiceList.fSelectedAt;
    // The dialog may be answered with nothing selected, so the index is checked before it is used.
    if (selected < 0 || selected >= fChoiceList.length())
        return false;
    choice = kel::array::valueOf<KelString>(fChoiceList.elementAt(selected));
    return true;
}

// Null has two meanings, told apart by fCreationFailure: it stays empty when there was nothing to
// choose or the user cancelled, and is filled by getDoc when the chosen type could not make its
// document.
KelDoc* KelDocCreateList::getNewDoc()
{
    fCreationFailure = "";
    getDocCreateList(KEL_NIL_ATOM);
    KelString choice;
    if (!chooseFrom("New Doc", choice))
        return nullptr;
    return getDoc(choice);
}

// Makes no new document: it returns the one passed in, with its default view switched to that of
// the chosen type. Only types registered for the document's exact class name are offered, so if
// one type fits, no dialog appears.
KelDoc* KelDocCreateList::getDuplicateDoc(const KelRef<KelDoc>& doc)
{
    KelDoc* document = doc;
    if (!document)
        return nullptr;
    getDocCreateList(document->kelGetMetaObject()->className());
    KelString choice;
    if (!chooseFrom("Duplicate Doc", choice))
        return nullptr;
    if (KelDocCreate* type = getDocCreate(choice))
        document->setDefaultView(type->fDocViewName.getValue(nullptr));
    return document;
}

void KelDocCreateList::resetDoc() { }

// Goes through the types in list order, and the first one claiming the path's extension wins.
KelDocCreate* KelDocCreateList::getDocumentType(const KelFilePath& path)
{
    const KelString extension = path.getType();
    KelDocCreate* fallback = nullptr;
    for (long i = 0; i < fDocCreateList.length(); ++i) {
        KelDocCreate* type = fDocCreateList[i];
        if (!type)
            continue;
        const std::string pattern = lowered(type->fFileTypes);
        // A path without an extension gets the first type in the list, whatever that type's
        // patterns are.
        if (extension.isEmpty() || type->claimsExtension(extension))
            return type;
        if (!beginsWithAllPattern(pattern))
            fallback = type;
    }
    return fallback;
}

bool KelDocCreateList::initializeFileInfo(KelFileInfo& file, bool keepPath)
{
    // Files and filters left from an earlier use go first, so calling this again with the same
    // object does not pile them up. The path is cleared only if the caller does not want to keep
    // it.
    file.removeAllFiles();
    if (!keepPath)
        file.clearFilePath();
    file.removeAllFilters();
    bool allFilesWanted = true;
    for (long i = 0; i < fDocCreateList.length(); ++i) {
        KelDocCreate* type = fDocCreateList[i];
        // A type without patterns has nothing to filter by and is left out of the file dialog,
        // though it can still be chosen for a new document.
        if (!type || type->fFileTypes.isEmpty())
            continue;
        file.addFilter(type->fName, type->fFileTypes, KelString(""));
        if (!beginsWithAllPattern(lowered(type->fFileTypes)))
            allFilesWanted = false;
    }
    if (allFilesWanted) {
        KelString allFiles;
        allFiles.loadKpjString(kAllFilesMessage);
        file.addFilter(allFiles, KelString(kAllPattern), KelString(""));
    }
    return true;
}

// ==== class glue: the document's title, file and state, the type's five
// names, the list's types and choice list

KEL_BND()

KEL_FNOFT_H(KelDoc)
KEL_FNOFT_V(KelDoc, void, (const KelString&), 0)
KEL_FNOFT_V(KelDoc, KelString, (), 1)
KEL_FNOFT_V(KelDoc, void, (const KelFileInfo&), 2)
KEL_FNOFT_V(KelDoc, KelFileInfo&, (), 3)
KEL_FNOFT_V(KelDoc, bool, (), 4)
KEL_FNOFT_V(KelDoc, void, (bool), 5)
KEL_FNOFT_V(KelDoc, void, (), 6)
KEL_FNOFT_V(KelDoc, void, (), 7)
KEL_FNOFT_T(KelDoc)
KEL_FNOFT_E(KelDoc, setTitle, kelAdapter)
KEL_FNOFT_E(KelDoc, getTitle, kelAdapter)
KEL_FNOFT_E(KelDoc, setFileInfo, kelAdapter)
KEL_FNOFT_E(KelDoc, getFileInfo, kelAdapter)
KEL_FNOFT_E(KelDoc, isModified, kelAdapter)
KEL_FNOFT_E(KelDoc, setModified, kelAdapter)
KEL_FNOFT_E(KelDoc, saveDocument, kelAdapter)
KEL_FNOFT_E(KelDoc, openDocument, kelAdapter)
KEL_FNOFT_ET(KelDoc)
KEL_FNOPT_H(KelDoc, KelObject, 8)
KEL_FNOPT_E(KelDoc, 0)
KEL_FNOPT_E(KelDoc, 1)
KEL_FNOPT_E(KelDoc, 2)
KEL_FNOPT_E(KelDoc, 3)
KEL_FNOPT_E(KelDoc, 4)
KEL_FNOPT_E(KelDoc, 5)
KEL_FNOPT_E(KelDoc, 6)
KEL_FNOPT_E(KelDoc, 7)
KEL_FNOPT_T(KelDoc)
KEL_FIOFT_H(KelDoc)
KEL_FIOFT_V(KelDoc, KelAtomString, 0)
KEL_FIOFT_V(KelDoc, KelNum<bool>, 1)
KEL_FIOFT_V(KelDoc, KelString, 2)
KEL_FIOFT_V(KelDoc, KelFileInfo, 3)
KEL_FIOFT_T(KelDoc)
KEL_FIOFT_E(KelDoc, fDefaultView)
KEL_FIOFT_E(KelDoc, fModified)
KEL_FIOFT_E(KelDoc, fTitle)
KEL_FIOFT_E(KelDoc, fFileInfo)
KEL_FIOFT_ET(KelDoc)
KEL_FIOPT_H(KelDoc, KelObject, 4)
KEL_FIOPT_E(KelDoc, 0, 0)
KEL_FIOPT_E(KelDoc, 1, 0)
KEL_FIOPT_E(KelDoc, 2, 0)
KEL_FIOPT_E(KelDoc, 3, 0)
KEL_FIOPT_T(KelDoc)

KEL_CTC(KelDoc, 0, KEL_VIEWS)
KEL_CREATE(KelDoc)
KEL_GET_MO(KelDoc)

KEL_FNOFT_H(KelDocCreate)
KEL_FNOFT_V(KelDocCreate, KelDoc*, (), 0)
KEL_FNOFT_T(KelDocCreate)
KEL_FNOFT_E(KelDocCreate, createDocument, kelAdapter)
KEL_FNOFT_ET(KelDocCreate)
KEL_FNOPT_H(KelDocCreate, KelObject, 1)
KEL_FNOPT_E(KelDocCreate, 0)
KEL_FNOPT_T(KelDocCreate)
KEL_FIOFT_H(KelDocCreate)
KEL_FIOFT_V(KelDocCreate, KelAtomString, 0)
KEL_FIOFT_V(KelDocCreate, KelAtomString, 1)
KEL_FIOFT_V(KelDocCreate, KelString, 2)
KEL_FIOFT_V(KelDocCreate, KelString, 3)
KEL_FIOFT_V(KelDocCreate, KelString, 4)
KEL_FIOFT_T(KelDocCreate)
KEL_FIOFT_E(KelDocCreate, fDocTypeName)
KEL_FIOFT_E(KelDocCreate, fDocViewName)
KEL_FIOFT_E(KelDocCreate, fName)
KEL_FIOFT_E(KelDocCreate, fDefaultTitle)
KEL_FIOFT_E(KelDocCreate, fFileTypes)
KEL_FIOFT_ET(KelDocCreate)
KEL_FIOPT_H(KelDocCreate, KelObject, 5)
KEL_FIOPT_E(KelDocCreate, 0, 0)
KEL_FIOPT_E(KelDocCreate, 1, 0)
KEL_FIOPT_E(KelDocCreate, 2, 0)
KEL_FIOPT_E(KelDocCreate, 3, 0)
KEL_FIOPT_E(KelDocCreate, 4, 0)
KEL_FIOPT_T(KelDocCreate)

KEL_CTC(KelDocCreate, 0, KEL_VIEWS)
KEL_CREATE(KelDocCreate)
KEL_GET_MO(KelDocCreate)

KEL_FNOFT_H(KelDocCreateList)
KEL_FNOFT_V(KelDocCreateList, void,
            (const KelString&, const KelAtom&, const KelAtom&, const KelString&, const KelString&), 0)
KEL_FNOFT_V(KelDocCreateList, void, (const KelString&), 1)
KEL_FNOFT_V(KelDocCreateList, KelDoc*, (const KelString&), 2)
KEL_FNOFT_V(KelDocCreateList, KelDoc*, (const KelRef<KelDoc>&), 3)
KEL_FNOFT_V(KelDocCreateList, void, (), 4)
KEL_FNOFT_V(KelDocCreateList, KelDoc*, (), 5)
KEL_FNOFT_T(KelDocCreateList)
KEL_FNOFT_E(KelDocCreateList, addDoc, kelAdapter)
KEL_FNOFT_E(KelDocCreateList, removeDoc, kelAdapter)
KEL_FNOFT_E(KelDocCreateList, getDoc, kelAdapter)
KEL_FNOFT_E(KelDocCreateList, getDuplicateDoc, kelAdapter)
KEL_FNOFT_E(KelDocCreateList, resetDoc, kelAdapter)
KEL_FNOFT_E(KelDocCreateList, getNewDoc, kelAdapter)
KEL_FNOFT_ET(KelDocCreateList)
KEL_FNOPT_H(KelDocCreateList, KelObject, 6)
KEL_FNOPT_E(KelDocCreateList, 0)
KEL_FNOPT_E(KelDocCreateList, 1)
KEL_FNOPT_E(KelDocCreateList, 2)
KEL_FNOPT_E(KelDocCreateList, 3)
KEL_FNOPT_E(KelDocCreateList, 4)
KEL_FNOPT_E(KelDocCreateList, 5)
KEL_FNOPT_T(KelDocCreateList)
KEL_FIOFT_H(KelDocCreateList)
KEL_FIOFT_V(KelDocCreateList, KelRef<KelDocCreate>, 0)
KEL_FIOFT_V(KelDocCreateList, KelArray<KelDocCreate>, 1)
KEL_FIOFT_V(KelDocCreateList, KelPrimitiveArray<KelString>, 2)
KEL_FIOFT_T(KelDocCreateList)
KEL_FIOFT_E(KelDocCreateList, fCurrentDoc)
KEL_FIOFT_E(KelDocCreateList, fDocCreateList)
KEL_FIOFT_E(KelDocCreateList, fChoiceList)
KEL_FIOFT_ET(KelDocCreateList)
KEL_FIOPT_H(KelDocCreateList, KelObject, 3)
KEL_FIOPT_E(KelDocCreateList, 0, 0)
KEL_FIOPT_E(KelDocCreateList, 1, 0)
KEL_FIOPT_E(KelDocCreateList, 2, 0)
KEL_FIOPT_T(KelDocCreateList)

KEL_CTC(KelDocCreateList, 0, KEL_VIEWS)
KEL_CREATE(KelDocCreateList)
KEL_GET_MO(KelDocCreateList)
