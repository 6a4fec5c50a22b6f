// The file, resource-file, string-list, colour-list and memo property
// objects: their row texts, the texts they take back, their dialogs and
// their class glue.
#include "window/propobj.hpp"

#include "glue/builderregister.hpp"
#include "resources/resel.hpp"

#include <bitmap.hpp>
#include <cursor.hpp>
#include <icon.hpp>
#include <kelref.hpp>
#include <message.hpp>
#include <seq.hpp>
#include <tool.hpp>

#include <string>
#include <vector>

// Turns property values into one line of row text and back, and runs the dialogs that edit them.
// The file choosers keep their paths in fFileInfo: a typed or chosen path is stored first, then
// tested by validFile, and the former list is put back when the test fails. The list editors work
// on lists of their own, addList and colorList, while their row text is read from the sequence
// itself. setData carries the edited list over by emptying the sequence and filling it again.
// saveOldData has to run before an edit, since it prepares what a cancelled edit goes back to.
template class KelArray<KelColorElView>;

namespace {

// A KelString may yield a null pointer, which std::string must not be built from; it counts as
// empty text here.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Returns a copy, and an empty string when the list has no element at the index, so callers need
// no range check of their own.
KelString entryAt(KelPrimitiveArray<KelString>& list, long index)
{
    const auto* entry = static_cast<const KelString*>(list.getElementPtr(index));
    return entry ? *entry : KelString("");
}

bool projectFileKnown()
{
    return !KelSaveAsTool::fCurrentFilePath.isEmpty();
}

// A drive letter or a leading slash of either kind is enough, so C:\img\a.bmp, \img\a.bmp and
// \\server\img\a.bmp are all left without the project's folder in front.
bool isAbsolute(const std::string& path)
{
    if (path.size() >= 2 && path[1] == ':')
        return true;
    return !path.empty() && (path.front() == '\\' || path.front() == '/');
}

// What each resource kind loads as and offers in the Open dialog.
struct ResourceKind {
    int kind;
    const char* word;
    const char* filterName;
    const char* pattern;
};

constexpr ResourceKind kResourceKinds[] = {
    { kelBitmapType, "Bitmap", "Bitmap Files", "*.bmp" },
    { kelIconType, "Icon", "Icon Files", "*.ico" },
    { kelCursorType, "Cursor", "Cursor Files", "*.cur;*.ani" },
};

// Null for a kind that is not in the table; both callers handle that, the constructor by adding no
// filter and loads by using a general word.
const ResourceKind* resourceKind(int kind)
{
    for (const ResourceKind& described : kResourceKinds) {
        if (described.kind == kind)
            return &described;
    }
    return nullptr;
}

// The escape and the separator of a string list's row text.
constexpr char kEscape = '\\';
constexpr char kSeparator = ',';

// Puts a file list back as it was, file 0 the current path again.
void restoreFiles(KelFileInfo& info, const KelPrimitiveArray<KelString>& kept)
{
    // The list has to be back before getFilePath runs, because the path made current is read from
    // it. An empty list has no file 0 to ask for.
    info.fileNameList = kept;
    if (info.getNumFiles() > 0)
        info.getFilePath(0);
}

// The row text of a list's elements.
KelString joinElements(const std::vector<KelString>& elements)
{
    // The inverse of splitText: the elements "a,b" and "c\d" become the text a\,b,c\\d, which
    // splits into the same two elements again. A change to the escaping here needs the same change
    // there.
    std::string joined;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0)
            joined += kSeparator;
        for (char c : text(elements[i])) {
            if (c == kSeparator || c == kEscape)
                joined += kEscape;
            joined += c;
        }
    }
    return KelString(joined.c_str());
}

// A backslash before a comma or a backslash stands for that character; any
// other backslash is itself, and so is one that ends the text.
std::vector<KelString> splitText(const KelString& typed)
{
    std::vector<KelString> elements;
    const std::string source = text(typed);
    // Empty text means no elements. Without this return the last step would add one empty element.
    if (source.empty())
        return elements;
    std::string element;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        // Looks one character ahead, so the length test must come before source[i + 1] is read. In
        // a\,b the backslash escapes the comma, while in c\d it is kept as an ordinary character.
        const bool escapes = c == kEscape && i + 1 < source.size() &&
                             (source[i + 1] == kSeparator || source[i + 1] == kEscape);
        if (escapes) {
            // Steps over the backslash and takes the character after it, so that an escaped comma
            // never reaches the separator test below.
            element += source[++i];
            continue;
        }
        if (c == kSeparator) {
            elements.emplace_back(element.c_str());
            element.clear();
            continue;
        }
        element += c;
    }
    // The last element has no separator after it and is added here. The text "a," therefore gives
    // two elements, "a" and an empty one.
    elements.emplace_back(element.c_str());
    return elements;
}

// The resource elements sit below the property objects and make their
// choosers and list editors through these.
KelPropertyObject* makeResourceFileChooser(const KelFilePath& path, int kind, bool multiple)
{
    KelFilePath start(path);
    return new KelResourceFilePropertyObject(start, kind, multiple);
}

// The pointer leads into the chooser itself and is valid only as long as the chooser lives. An
// object that is not a file chooser gives null.
KelFileInfo* chosenResourceFiles(KelObject* chooser)
{
    auto* files = dynamic_cast<KelFilePropertyObject*>(chooser);
    return files ? &files->fFileInfo : nullptr;
}

// The sequence must not be null, as its type is read at once. Every type other than colour gets
// the string editor, which itself tells atoms from strings.
KelPropertyObject* makeListEditor(KelTypedSeq* values)
{
    if (values->getType() == kelColorType)
        return new KelColorSeqPropertyObject(values);
    return new KelStringSeqPropertyObject(values);
}

// The initializer is run for its assignments: the comma expression stores the three functions in
// the resource classes when this unit's statics are initialized, and its last operand supplies the
// value true. Nobody reads the constant.
[[maybe_unused]] const bool gResourcesMakeTheirEditors = (KelResourceEl::fFileChooserFunc = &makeResourceFileChooser,
                                                          KelResourceEl::fChosenFilesFunc = &chosenResourceFiles,
                                                          KelResSeqEl::fListEditorFunc = &makeListEditor, true);

constexpr unsigned kMessageNotLoaded = 10096;
constexpr unsigned kMessageLoadTitle = 10097;

} // namespace

// --- KelFilePropertyObject

KelFilePropertyObject::KelFilePropertyObject() = default;

// The type is remembered before the body runs because qualifyPath reads fFileType. The caller's
// path is changed in place: it comes back fully qualified when a project file is known.
KelFilePropertyObject::KelFilePropertyObject(KelFilePath& path, bool allowMultipleSelect) : fFileType(path.getType())
{
    qualifyPath(path);
    fFileInfo.removeAllFiles();
    fFileInfo.setFilePath(path, 0);
    fFileInfo.removeAllFilters();
    fFileInfo.allowMultipleSelect = allowMultipleSelect;
    // Hides the read-only check box: a property never opens a file read-only.
    fFileInfo.fDialogFlags = 4;
}

// Only the base part is taken over; the copy starts with a default file list and file type of its
// own.
KelFilePropertyObject::KelFilePropertyObject(const KelFilePropertyObject& other) : KelPropertyObject(other)
{
}

KelFilePropertyObject::~KelFilePropertyObject() = default;

KelFilePropertyObject& KelFilePropertyObject::operator=(const KelFilePropertyObject& other)
{
    KelPropertyObject::operator=(other);
    return *this;
}

void KelFilePropertyObject::addFilter(const KelString& name, const KelString& pattern)
{
    fFileInfo.addFilter(name, pattern, KelString(""));
}

// Does nothing without a project file, as there is no folder to start from, and nothing for an
// empty path, which must stay empty to be shown as no file. With the project in C:\app, the path
// img\logo.bmp becomes C:\app\img\logo.bmp.
void KelFilePropertyObject::qualifyPath(KelFilePath& path)
{
    if (!projectFileKnown() || path.isEmpty())
        return;
    // An object made from a path without type leaves a typed one its own.
    if (!fFileType.isEmpty())
        path.setType(fFileType);
    if (!isAbsolute(text(path))) {
        // Joined to the project's folder rather than made current there:
        // the current directory belongs to the whole process.
        KelFilePath project(KelSaveAsTool::fCurrentFilePath);
        // The project's own path may be relative too, so it is completed before its folder is
        // taken.
        project.fullyQualifyPath();
        path = KelFilePath(project.getDrivePath() + path);
    }
    // Runs for absolute paths as well, not only for those joined above.
    path.fullyQualifyPath();
}

// Reads the list entry directly instead of calling getFilePath, so asking for the name or the row
// text does not change which file is current.
KelFilePath KelFilePropertyObject::firstFile()
{
    if (fFileInfo.getNumFiles() == 0)
        return KelFilePath("");
    return KelFilePath(entryAt(fFileInfo.fileNameList, 0));
}

KelString KelFilePropertyObject::getFileName()
{
    return firstFile().getName();
}

KelString KelFilePropertyObject::getDrivePath()
{
    return firstFile().getDrivePath();
}

// The row is relative to the project and has no type: with the project in C:\app,
// C:\app\img\logo.bmp shows as img\logo. When such text is typed back, qualifyPath adds the folder
// and the remembered type again.
KelString& KelFilePropertyObject::getDataString()
{
    // One string serves all objects of the class, so the returned reference holds this row only
    // until the next call on any of them.
    static KelString row;
    KelFilePath file = firstFile();
    if (projectFileKnown() && !file.isEmpty())
        file.makePathRelativeTo(KelSaveAsTool::fCurrentFilePath);
    file.setType("");
    row = file.getPath() + file.getName();
    if (row.isEmpty())
        row = "(None)";
    return row;
}

// Any text is accepted here; whether the file can be used is for validFile, which the resource
// chooser's override calls.
bool KelFilePropertyObject::setDataString(KelString& typed)
{
    KelFilePath path(typed);
    qualifyPath(path);
    fFileInfo.setFilePath(path, 0);
    return true;
}

bool KelFilePropertyObject::canEditString()
{
    return true;
}

bool KelFilePropertyObject::activate()
{
    // Taken before the dialog opens, because the dialog writes its choice straight into fFileInfo.
    const KelPrimitiveArray<KelString> kept(fFileInfo.fileNameList);
    KelDialogArg arg(getViewName());
    arg.fCaption = "Select File";
    arg.fModality = kelModalModality;
    fDialogResult = fFileInfo.createDialogWait(arg);
    // A dialog that could not be shown chose nothing either.
    const bool confirmed = fDialogResult != kelCancelCallback && fDialogResult != kelCreateFailed;
    // validFile is asked only after a confirmed choice, so a cancelled dialog never tries to load
    // a file. Both a cancel and a refused file end in the restore below.
    if (confirmed && validFile())
        return true;
    restoreFiles(fFileInfo, kept);
    return false;
}

// Leaves an empty path as file 0, which getDataString then shows as "(None)".
void KelFilePropertyObject::clearData()
{
    fFileInfo.setFilePath(KelFilePath(""), 0);
}

// Has a side effect besides the name: activate calls it while it prepares the dialog, so the
// prompt is switched off before the dialog is created.
KelAtom KelFilePropertyObject::getViewName()
{
    // Choosing a file that exists asks nothing: the property only names it.
    fFileInfo.fOverwritePrompt = false;
    return KelAtom("Standard Save As File");
}

// Accepts everything; a derived class overrides it to test the choice, and activate then restores
// the old files when it returns false.
bool KelFilePropertyObject::validFile()
{
    return true;
}

// --- KelResourceFilePropertyObject

KelResourceFilePropertyObject::KelResourceFilePropertyObject() = default;

KelResourceFilePropertyObject::KelResourceFilePropertyObject(KelFilePath& path, int kind, bool allowMultipleSelect)
    : KelFilePropertyObject(path, allowMultipleSelect), fResourceKind(kind)
{
    fFileInfo.removeAllFilters();
    const ResourceKind* described = resourceKind(kind);
    // A kind outside the table leaves the chooser without filters and without a starting pattern.
    if (!described)
        return;
    addFilter(KelString(described->filterName), KelString(described->pattern));
    // The Open dialog then starts on the kind's files.
    KelFilePath first = firstFile();
    // A path that names a file keeps it. Otherwise the pattern stands in as the name, for example
    // *.bmp for bitmaps, behind any folder the path has.
    if (first.getName().isEmpty()) {
        first.setName(described->pattern);
        fFileInfo.setFilePath(first, 0);
    }
}

KelResourceFilePropertyObject::KelResourceFilePropertyObject(const KelResourceFilePropertyObject& other)
    : KelFilePropertyObject(other)
{
}

KelResourceFilePropertyObject::~KelResourceFilePropertyObject() = default;

KelResourceFilePropertyObject& KelResourceFilePropertyObject::operator=(const KelResourceFilePropertyObject& other)
{
    KelFilePropertyObject::operator=(other);
    return *this;
}

KelAtom KelResourceFilePropertyObject::getViewName()
{
    return KelAtom("Standard Open File");
}

bool KelResourceFilePropertyObject::setDataString(KelString& typed)
{
    // The base method overwrites file 0 before anything is tested, so the list must be copied
    // first.
    const KelPrimitiveArray<KelString> kept(fFileInfo.fileNameList);
    // Cleared for each attempt, so that afterwards it tells only whether this text was refused.
    fTextRejected = false;
    KelFilePropertyObject::setDataString(typed);
    if (validFile())
        return true;
    restoreFiles(fFileInfo, kept);
    return false;
}

// With multiple selection one loadable file is enough. If the second of three files fails, the
// result is true and that entry keeps its place and name but loses its folder. If none loads, or
// the list is empty, the result is false and the caller puts the old list back.
bool KelResourceFilePropertyObject::validFile()
{
    if (!fFileInfo.allowMultipleSelect)
        return loads(0);
    bool anyLoads = false;
    for (long i = 0; i < fFileInfo.getNumFiles(); ++i) {
        if (loads(i)) {
            anyLoads = true;
            continue;
        }
        // The entry is changed rather than removed, so the count and the indexes of the files
        // still to be tested stay as they are.
        KelFilePath failed = fFileInfo.getFilePath(i);
        failed.setDrivePath("");
        fFileInfo.setFilePath(failed, i);
    }
    return anyLoads;
}

// Tests a file by really making the resource and asking for its handle. A failure shows a message
// box at once, so a multiple selection brings up one box for each file that fails.
bool KelResourceFilePropertyObject::loads(long index)
{
    const ResourceKind* described = resourceKind(fResourceKind);
    const KelFilePath file = fFileInfo.getFilePath(index);
    const KelAtom name(file.getBaseName());
    KelRef<KelResource> resource;
    if (fResourceKind == kelBitmapType)
        resource = new KelBitmap(&fFileInfo, name, index);
    else if (fResourceKind == kelIconType)
        resource = new KelIcon(&fFileInfo, name, index);
    else if (fResourceKind == kelCursorType)
        resource = new KelCursor(&fFileInfo, name, index);
    // An unknown kind creates no resource and so counts as a failure, reported with the word
    // "Resource".
    if (resource && resource->getResourceHandle())
        return true;
    const std::string what = std::string(described ? described->word : "Resource") + " \"";
    const std::string fileName = text(file.getName());
    KelString message;
    message.formatKpjMessage(kMessageNotLoaded, what.c_str(), fileName.c_str());
    KelString title;
    title.loadKpjString(kMessageLoadTitle);
    KelMessage box;
    box.display(nullptr, kelInformationIcon, kelOkButtons, kelTaskModal, message, title, 0);
    // The sheet then knows the refusal was told and says nothing more.
    fTextRejected = true;
    return false;
}

// --- KelSeqPropertyObject

KelSeqPropertyObject::KelSeqPropertyObject(const KelSeqPropertyObject& other) : KelPropertyObject(other), fSeq(other.fSeq)
{
}

KelSeqPropertyObject::~KelSeqPropertyObject() = default;

KelSeqPropertyObject& KelSeqPropertyObject::operator=(const KelSeqPropertyObject& other)
{
    KelPropertyObject::operator=(other);
    fSeq = other.fSeq;
    return *this;
}

// Empties the sequence only; the editors' own lists are untouched, which setData relies on when it
// clears first and then copies its list in.
void KelSeqPropertyObject::clearData()
{
    if (fSeq)
        fSeq->setLength(0);
}

// Nothing to undo by default, because dialog edits stay in the editor's list until setData. The
// string list overrides this.
void KelSeqPropertyObject::restoreOldData()
{
}

// --- KelStringSeqPropertyObject

KelStringSeqPropertyObject::KelStringSeqPropertyObject(KelTypedSeq* seq) : KelSeqPropertyObject(seq)
{
    if (!seq)
        return;
    // addList is a working copy: adding and deleting strings changes it and leaves the sequence
    // alone until setData.
    for (long i = 0; i < seq->getLength(); ++i)
        addList.add(KelString(seq->get(i)));
}

KelStringSeqPropertyObject::KelStringSeqPropertyObject(const KelStringSeqPropertyObject& other)
    : KelSeqPropertyObject(other), addList(other.addList), fString(other.fString),
      fFocusString(static_cast<bool>(other.fFocusString)), fDisplayText(other.fDisplayText)
{
}

KelStringSeqPropertyObject::~KelStringSeqPropertyObject() = default;

KelStringSeqPropertyObject& KelStringSeqPropertyObject::operator=(const KelStringSeqPropertyObject& other)
{
    if (this == &other)
        return *this;
    KelSeqPropertyObject::operator=(other);
    addList = other.addList;
    fString = other.fString;
    fFocusString = static_cast<bool>(other.fFocusString);
    fDisplayText = other.fDisplayText;
    return *this;
}

void KelStringSeqPropertyObject::addString()
{
    // The text is added before fString is emptied for the next entry. There is no test for empty
    // text or duplicates.
    addList.add(fString);
    fString = "";
    fFocusString = true;
}

void KelStringSeqPropertyObject::delString()
{
    const long selected = addList.fSelectedAt;
    // Guards against no selection and against an index past the end of the list.
    if (selected < 0 || selected >= addList.length())
        return;
    addList.removeAt(selected);
    const long remaining = addList.length();
    // Keeps a selection so that delete can be repeated: with three strings, removing index 0
    // selects the new index 0, and removing index 2 selects index 1. Removing the last remaining
    // string selects nothing.
    if (remaining > 0)
        addList.singleSelectAt(selected < remaining ? selected : remaining - 1);
}

// An editor without a sequence gets "Tag List", as does a sequence of any type but string.
KelAtom KelStringSeqPropertyObject::getDialogTitle()
{
    if (fSeq && fSeq->getType() == kelStringType)
        return KelAtom("String List");
    return KelAtom("Tag List");
}

KelString& KelStringSeqPropertyObject::getDataString()
{
    std::vector<KelString> elements;
    // Reads the sequence, not addList, so strings added in the dialog show in the row only after
    // setData.
    if (fSeq) {
        for (long i = 0; i < fSeq->getLength(); ++i)
            elements.emplace_back(fSeq->get(i));
    }
    fDisplayText = joinElements(elements);
    return fDisplayText;
}

bool KelStringSeqPropertyObject::setDataString(KelString& typed)
{
    // The old strings go first, since the typed text stands for the whole list and not for an
    // addition to it.
    addList.removeAll();
    for (const KelString& element : splitText(typed))
        addList.add(element);
    KelData unused;
    // Writes the new list through to the sequence at once; the argument is required by the
    // signature but not read.
    setData(unused);
    return true;
}

bool KelStringSeqPropertyObject::canEditString()
{
    return true;
}

void KelStringSeqPropertyObject::setData(KelData&)
{
    if (!fSeq)
        return;
    clearData();
    // The type is read once for the whole loop. An atom sequence is given KelAtom values and any
    // other sequence KelString values, so each value is made in the matching form.
    const bool atoms = fSeq->getType() == kelAtomType;
    for (long i = 0; i < addList.length(); ++i) {
        const KelString element = entryAt(addList, i);
        fSeq->insertValue(i, atoms ? KelData(KelAtom(element)) : KelData(element));
    }
}

void KelStringSeqPropertyObject::saveOldData()
{
    // Made from the sequence, not taken from the last row text: a dialog
    // opened before the row was ever drawn would otherwise cancel into an
    // empty list.
    fOldDisplayText = getDataString();
}

void KelStringSeqPropertyObject::restoreOldData()
{
    // setDataString takes a reference it could change, so it gets a copy. Going through it
    // restores both addList and the sequence, and undoes the escaping that getDataString put in.
    KelString old(fOldDisplayText);
    setDataString(old);
}

// --- KelColorElView

KelColorElView::KelColorElView(const KelColorElView& other) : KelObject(other), colorObj(other.colorObj)
{
}

KelColorElView::~KelColorElView() = default;

KelColorElView& KelColorElView::operator=(const KelColorElView& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    colorObj = other.colorObj;
    return *this;
}

// --- KelColorSeqPropertyObject

KelColorSeqPropertyObject::KelColorSeqPropertyObject(KelTypedSeq* seq) : KelSeqPropertyObject(seq)
{
    getColorData();
}

// The base part alone is copied, so colorList starts empty and is filled from the sequence by
// saveOldData.
KelColorSeqPropertyObject::KelColorSeqPropertyObject(const KelColorSeqPropertyObject& other) : KelSeqPropertyObject(other)
{
}

KelColorSeqPropertyObject::~KelColorSeqPropertyObject() = default;

KelColorSeqPropertyObject& KelColorSeqPropertyObject::operator=(const KelColorSeqPropertyObject& other)
{
    KelSeqPropertyObject::operator=(other);
    return *this;
}

// Turns a missing selection and an index past the end alike into kelNoIndex, so that deleteCol and
// editColor need a single test.
long KelColorSeqPropertyObject::selectedRow()
{
    const long selected = colorList.fSelectedAt;
    return selected >= 0 && selected < colorList.length() ? selected : kelNoIndex;
}

void KelColorSeqPropertyObject::addColor(KelColorObject* added)
{
    // The new row is built from the colour's value, so later changes to the object passed in do
    // not reach the list. Null adds nothing.
    if (added)
        colorList.add(new KelColorElView(added->getColor()));
}

void KelColorSeqPropertyObject::deleteCol()
{
    const long selected = selectedRow();
    if (selected != kelNoIndex)
        colorList.removeAt(selected);
}

void KelColorSeqPropertyObject::editColor()
{
    const long selected = selectedRow();
    if (selected == kelNoIndex)
        return;
    KelDialogArg arg(KelAtom("Standard Color Dialog"));
    // The dialog works directly on the row's colour object, and its result is not looked at. The
    // sequence keeps the old colour until setData.
    colorList[selected]->colorObj.createDialogWait(arg);
}

// Appends to colorList without emptying it. It suits the constructor, where the list is still
// empty; elsewhere the list must be cleared first, or the colours would appear twice.
void KelColorSeqPropertyObject::getColorData()
{
    if (!fSeq)
        return;
    for (long i = 0; i < fSeq->getLength(); ++i)
        colorList.add(new KelColorElView(KelColor(static_cast<unsigned long>(fSeq->get(i)))));
}

void KelColorSeqPropertyObject::setData(KelData&)
{
    if (!fSeq)
        return;
    // colorList is the source from here on, so emptying the sequence loses nothing that the loop
    // does not write back.
    clearData();
    for (long i = 0; i < colorList.length(); ++i)
        fSeq->insertValue(i, KelData(colorList[i]->colorObj.getColor()));
}

KelString& KelColorSeqPropertyObject::getDataString()
{
    static KelString row;
    std::string joined;
    // The sequence is tested in the loop condition, so an editor without one gives an empty row.
    // Two colours give, for example, R(255) G(0) B(0), R(0) G(0) B(255).
    for (long i = 0; fSeq && i < fSeq->getLength(); ++i) {
        const KelColor value(static_cast<unsigned long>(fSeq->get(i)));
        KelString one;
        one.format("R(%d) G(%d) B(%d)", value.red(), value.green(), value.blue());
        if (i > 0)
            joined += ", ";
        joined += text(one);
    }
    row = joined.c_str();
    return row;
}

// The row is for display only: this class has no parser that would turn the R, G, B text back into
// colours.
bool KelColorSeqPropertyObject::canEditString()
{
    return false;
}

// Keeps no copy of the old values. It loads the list afresh from the sequence, which drops rows
// left over from an earlier edit that was never written back.
void KelColorSeqPropertyObject::saveOldData()
{
    colorList.removeAll();
    getColorData();
}

// --- KelMemoEditor

KelMemoEditor::KelMemoEditor(const KelMemoEditor& other) : KelPropertyObject(other), fMemo(other.fMemo)
{
}

KelMemoEditor::~KelMemoEditor()
{
    disconnect(true, true);
}

KelMemoEditor& KelMemoEditor::operator=(const KelMemoEditor& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelPropertyObject::operator=(other);
    fMemo = other.fMemo;
    return *this;
}

KelString& KelMemoEditor::getDataString()
{
    // A blank from position 16 on ends the row; past position 25 the row
    // ends anyway.
    constexpr std::size_t kBlankFrom = 16;
    constexpr std::size_t kLast = 26;
    static KelString row;
    const std::string memo = text(fMemo);
    std::string shown;
    for (std::size_t i = 0; i < memo.size(); ++i) {
        shown += memo[i];
        // Positions count from 0 and the character is added before the test. With a blank at
        // position 18 the row keeps 19 characters, that blank included; with no blank from 16 on
        // it keeps 27. A blank at position 5 ends nothing.
        if ((i >= kBlankFrom && memo[i] == ' ') || i >= kLast)
            break;
    }
    // Marks only a memo that was really cut: one of exactly 27 characters without a late blank is
    // shown whole and gets no dots.
    if (shown.size() < memo.size())
        shown += " ...";
    row = shown.c_str();
    return row;
}

void KelMemoEditor::saveOldData()
{
    // Saves the full memo and not the row text, which may be shortened.
    fOldMemo = fMemo;
}

void KelMemoEditor::restoreOldData()
{
    fMemo = fOldMemo;
}

// ==== class glue

KEL_GLUE_WITHOUT_MEMBERS(KelFilePropertyObject, KelPropertyObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelFilePropertyObject)
KEL_GLUE_WITHOUT_MEMBERS(KelResourceFilePropertyObject, KelFilePropertyObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelResourceFilePropertyObject)
KEL_GLUE_WITHOUT_MEMBERS(KelSeqPropertyObject, KelPropertyObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelSeqPropertyObject)

KEL_FNOFT_H(KelStringSeqPropertyObject)
KEL_FNOFT_V(KelStringSeqPropertyObject, void, (), 0)
KEL_FNOFT_V(KelStringSeqPropertyObject, void, (), 1)
KEL_FNOFT_T(KelStringSeqPropertyObject)
KEL_FNOFT_E(KelStringSeqPropertyObject, delString, kelAdapter)
KEL_FNOFT_E(KelStringSeqPropertyObject, addString, kelAdapter)
KEL_FNOFT_ET(KelStringSeqPropertyObject)
KEL_FNOPT_H(KelStringSeqPropertyObject, KelSeqPropertyObject, 2)
KEL_FNOPT_E(KelStringSeqPropertyObject, 0)
KEL_FNOPT_E(KelStringSeqPropertyObject, 1)
KEL_FNOPT_T(KelStringSeqPropertyObject)
KEL_FIOFT_H(KelStringSeqPropertyObject)
KEL_FIOFT_V(KelStringSeqPropertyObject, KelPrimitiveArray<KelString>, 0)
KEL_FIOFT_V(KelStringSeqPropertyObject, KelString, 1)
KEL_FIOFT_V(KelStringSeqPropertyObject, KelNum<bool>, 2)
KEL_FIOFT_T(KelStringSeqPropertyObject)
KEL_FIOFT_E(KelStringSeqPropertyObject, addList)
KEL_FIOFT_E(KelStringSeqPropertyObject, fString)
KEL_FIOFT_E(KelStringSeqPropertyObject, fFocusString)
KEL_FIOFT_ET(KelStringSeqPropertyObject)
KEL_FIOPT_H(KelStringSeqPropertyObject, KelSeqPropertyObject, 3)
KEL_FIOPT_E(KelStringSeqPropertyObject, 0, 0)
KEL_FIOPT_E(KelStringSeqPropertyObject, 1, 0)
KEL_FIOPT_E(KelStringSeqPropertyObject, 2, 0)
KEL_FIOPT_T(KelStringSeqPropertyObject)
KEL_CTC(KelStringSeqPropertyObject, 0, KEL_BUILDER)
KEL_CREATE(KelStringSeqPropertyObject)
KEL_GET_MO(KelStringSeqPropertyObject)
KEL_BUILDER_FORCE_INSTANTIATE(KelStringSeqPropertyObject)

KEL_FNOFT_H(KelColorElView)
KEL_FNOFT_T(KelColorElView)
KEL_FNOFT_ET(KelColorElView)
KEL_FNOPT_H(KelColorElView, KelObject, 0)
KEL_FNOPT_T(KelColorElView)
KEL_FIOFT_H(KelColorElView)
KEL_FIOFT_V(KelColorElView, KelColorObject, 0)
KEL_FIOFT_T(KelColorElView)
KEL_FIOFT_E(KelColorElView, colorObj)
KEL_FIOFT_ET(KelColorElView)
KEL_FIOPT_H(KelColorElView, KelObject, 1)
KEL_FIOPT_E(KelColorElView, 0, 0)
KEL_FIOPT_T(KelColorElView)
KEL_CTC(KelColorElView, 0, KEL_BUILDER)
KEL_CREATE(KelColorElView)
KEL_GET_MO(KelColorElView)
KEL_BUILDER_FORCE_INSTANTIATE(KelColorElView)

KEL_FNOFT_H(KelColorSeqPropertyObject)
KEL_FNOFT_V(KelColorSeqPropertyObject, void, (KelColorObject*), 0)
KEL_FNOFT_V(KelColorSeqPropertyObject, void, (), 1)
KEL_FNOFT_V(KelColorSeqPropertyObject, void, (), 2)
KEL_FNOFT_T(KelColorSeqPropertyObject)
KEL_FNOFT_E(KelColorSeqPropertyObject, addColor, kelAdapter)
KEL_FNOFT_E(KelColorSeqPropertyObject, deleteCol, kelAdapter)
KEL_FNOFT_E(KelColorSeqPropertyObject, editColor, kelAdapter)
KEL_FNOFT_ET(KelColorSeqPropertyObject)
KEL_FNOPT_H(KelColorSeqPropertyObject, KelSeqPropertyObject, 3)
KEL_FNOPT_E(KelColorSeqPropertyObject, 0)
KEL_FNOPT_E(KelColorSeqPropertyObject, 1)
KEL_FNOPT_E(KelColorSeqPropertyObject, 2)
KEL_FNOPT_T(KelColorSeqPropertyObject)
KEL_FIOFT_H(KelColorSeqPropertyObject)
KEL_FIOFT_V(KelColorSeqPropertyObject, KelColorObject, 0)
KEL_FIOFT_V(KelColorSeqPropertyObject, KelArray<KelColorElView>, 1)
KEL_FIOFT_T(KelColorSeqPropertyObject)
KEL_FIOFT_E(KelColorSeqPropertyObject, color)
KEL_FIOFT_E(KelColorSeqPropertyObject, colorList)
KEL_FIOFT_ET(KelColorSeqPropertyObject)
KEL_FIOPT_H(KelColorSeqPropertyObject, KelSeqPropertyObject, 2)
KEL_FIOPT_E(KelColorSeqPropertyObject, 0, 0)
KEL_FIOPT_E(KelColorSeqPropertyObject, 1, 0)
KEL_FIOPT_T(KelColorSeqPropertyObject)
KEL_CTC(KelColorSeqPropertyObject, 0, KEL_BUILDER)
KEL_CREATE(KelColorSeqPropertyObject)
KEL_GET_MO(KelColorSeqPropertyObject)
KEL_BUILDER_FORCE_INSTANTIATE(KelColorSeqPropertyObject)

KEL_FNOFT_H(KelMemoEditor)
KEL_FNOFT_T(KelMemoEditor)
KEL_FNOFT_ET(KelMemoEditor)
KEL_FNOPT_H(KelMemoEditor, KelPropertyObject, 0)
KEL_FNOPT_T(KelMemoEditor)
KEL_FIOFT_H(KelMemoEditor)
KEL_FIOFT_V(KelMemoEditor, KelString, 0)
KEL_FIOFT_T(KelMemoEditor)
KEL_FIOFT_E(KelMemoEditor, fMemo)
KEL_FIOFT_ET(KelMemoEditor)
KEL_FIOPT_H(KelMemoEditor, KelPropertyObject, 1)
KEL_FIOPT_E(KelMemoEditor, 0, 0)
KEL_FIOPT_T(KelMemoEditor)
KEL_CTC(KelMemoEditor, 0, KEL_BUILDER)
KEL_CREATE(KelMemoEditor)
KEL_GET_MO(KelMemoEditor)
KEL_BUILDER_FORCE_INSTANTIATE(KelMemoEditor)
