// Property objects: the base with its dialog road, the accelerator, the
// editor-argument object, the marking kinds and the resource choice lists.
#include <propobj.hpp>

#include <kelapp.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <seq.hpp>
#include <table.hpp>

namespace {

constexpr unsigned short kSelectionMask = 1024;

// Adding and removing a probe must name the same callback, so the cast is made in one place. It
// converts a member of the derived class to the general callback type, which is valid only when
// called on a KelAccelPropertyObject.
KelProbeCallback accelCallback()
{
    return static_cast<KelProbeCallback>(&KelAccelPropertyObject::elementsChangedCallback);
}

// Built on first use, so it does not depend on the order in which static objects of different
// files are initialized.
const KelString& noneText()
{
    static const KelString text("(None)");
    return text;
}

} // namespace

// --- KelPropertyObject

KelPropertyObject::ResChoiceListFunction KelPropertyObject::kelGetResChoiceListFunc = nullptr;

// Only the base part and the rejected flag are taken over. The value in fData and its saved copy
// stay behind, so a kind whose value refers to one of its own members has to set it up again, as
// KelEditArgPropertyObject does.
KelPropertyObject::KelPropertyObject(const KelPropertyObject& other)
    : KelObject(other), fTextRejected(other.fTextRejected)
{
}

KelPropertyObject::~KelPropertyObject()
{
    disconnect(true, true);
}

KelPropertyObject& KelPropertyObject::operator=(const KelPropertyObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        fTextRejected = other.fTextRejected;
    }
    return *this;
}

KelData KelPropertyObject::getData()
{
    return fData;
}

void KelPropertyObject::setData(KelData& value)
{
    fData = value;
}

// One text shared by every object that has none of its own. It is a function static, so the
// reference stays valid after the object is gone.
KelString& KelPropertyObject::getDataString()
{
    static KelString text("KelPropertyObject");
    return text;
}

KelAtom KelPropertyObject::getViewName()
{
    return getDefaultView(kelMFCDialogType);
}

// Accepts any text and drops it; canEditString already tells callers that there is no text to
// edit.
bool KelPropertyObject::setDataString(KelString&)
{
    return true;
}

bool KelPropertyObject::canEditString()
{
    return false;
}

bool KelPropertyObject::canEditObject()
{
    return true;
}

// Runs the dialog and returns true only when the edit is kept. The kinds below shape it through
// their own saveOldData, restoreOldData, getViewName and setData; the order of these calls here is
// what they rely on.
bool KelPropertyObject::activate()
{
    // Has to come before the dialog, which edits the live object: the saved state is all that a
    // cancel can go back to. KelEditArgPropertyObject also prepares its dialog object in this
    // call.
    saveOldData();
    KelDialogArg arg;
    KelAtom viewName = getViewName();
    const KelAtom title = getDialogTitle();
    if (title != KEL_NIL_ATOM)
        arg.fCaption = KelString(title);
    // With no value in fData the property object is itself what the dialog edits, as with the
    // accelerator. Otherwise the value must be an object derived from KelObject; one that is not
    // makes the cast null and ends the call before a dialog opens.
    KelObject* edited = this;
    if (fData.getType() != kelVoidType)
        edited = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(fData));
    if (!edited)
        return false;
    // The property object's own choice of view comes first; the default view of the edited object
    // is only the fallback.
    if (viewName == KEL_NIL_ATOM)
        viewName = edited->getDefaultView(kelMFCDialogType);
    arg.fDialogName = viewName;
    fDialogResult = edited->createDialogWait(arg);
    // Only the cancel result undoes the edit; every other result counts as acceptance.
    if (fDialogResult == kelCancelCallback) {
        restoreOldData();
        return false;
    }
    // For the base this assigns fData to itself. It matters for kinds that use setData as the
    // moment to commit, such as the editor argument, which copies its dialog object back here.
    setData(fData);
    return true;
}

void KelPropertyObject::clearData()
{
}

// Keeps one level only: a second save overwrites the first, so each dialog run needs its own save
// before the restore.
void KelPropertyObject::saveOldData()
{
    fOldData = fData;
}

void KelPropertyObject::restoreOldData()
{
    fData = fOldData;
}

KelAtom KelPropertyObject::getDialogTitle()
{
    return KEL_NIL_ATOM;
}

KelTable* KelPropertyObject::getChildTable()
{
    return nullptr;
}

void KelPropertyObject::childTableChanged(KelTypedSeq&, KelTable*)
{
}

// --- KelAccelPropertyObject

const KelAccKey KelAccelPropertyObject::kKeys[] = {
    { "(None)", 0 },         { "Cancel", 0x03 },     { "Back", 0x08 },        { "Tab", 0x09 },
    { "Clear", 0x0C },       { "Return", 0x0D },     { "Pause", 0x13 },       { "Capital", 0x14 },
    { "Escape", 0x1B },      { "Space", 0x20 },      { "Prior", 0x21 },       { "Next", 0x22 },
    { "End", 0x23 },         { "Home", 0x24 },       { "Left Arrow", 0x25 },  { "Up Arrow", 0x26 },
    { "Right Arrow", 0x27 }, { "Down Arrow", 0x28 }, { "Select", 0x29 },      { "Print", 0x2A },
    { "Insert", 0x2D },      { "Del", 0x2E },        { "Help", 0x2F },        { "Numpad 0", 0x60 },
    { "Numpad 1", 0x61 },    { "Numpad 2", 0x62 },   { "Numpad 3", 0x63 },    { "Numpad 4", 0x64 },
    { "Numpad 5", 0x65 },    { "Numpad 6", 0x66 },   { "Numpad 7", 0x67 },    { "Numpad 8", 0x68 },
    { "Numpad 9", 0x69 },    { "Multiply", 0x6A },   { "Add", 0x6B },         { "Separator", 0x6C },
    { "Subtract", 0x6D },    { "Decimal", 0x6E },    { "Divide", 0x6F },      { "F1", 0x70 },
    { "F2", 0x71 },          { "F3", 0x72 },         { "F4", 0x73 },          { "F5", 0x74 },
    { "F6", 0x75 },          { "F7", 0x76 },         { "F8", 0x77 },          { "F9", 0x78 },
    { "F10", 0x79 },         { "F11", 0x7A },        { "F12", 0x7B },         { "F13", 0x7C },
    { "F14", 0x7D },         { "F15", 0x7E },        { "F16", 0x7F },         { "A", 'A' },
    { "B", 'B' },            { "C", 'C' },           { "D", 'D' },            { "E", 'E' },
    { "F", 'F' },            { "G", 'G' },           { "H", 'H' },            { "I", 'I' },
    { "J", 'J' },            { "K", 'K' },           { "L", 'L' },            { "M", 'M' },
    { "N", 'N' },            { "O", 'O' },           { "P", 'P' },            { "Q", 'Q' },
    { "R", 'R' },            { "S", 'S' },           { "T", 'T' },            { "U", 'U' },
    { "V", 'V' },            { "W", 'W' },           { "X", 'X' },            { "Y", 'Y' },
    { "Z", 'Z' },            { "0", '0' },           { "1", '1' },            { "2", '2' },
    { "3", '3' },            { "4", '4' },           { "5", '5' },            { "6", '6' },
    { "7", '7' },            { "8", '8' },           { "9", '9' },
};
// The table is searched and indexed up to kKeyCount, so a row added without raising the count
// stops the build. Row order matters too: a row's index is also its index in charList.
static_assert(sizeof(KelAccelPropertyObject::kKeys) / sizeof(KelAccKey) == KelAccelPropertyObject::kKeyCount);

// Indexed by the value of preamble, so the order must agree with the tests in getSymbol and the
// codes in setSymbol: 4 is Alt+Ctrl in all three. Entry 0 is not used for the text, because
// elementsChanged adds a prefix only above 0.
const char* const KelAccelPropertyObject::kModifierNames[8] = {
    "(None)", "Alt", "Ctrl", "Shift", "Alt+Ctrl", "Alt+Shift", "Ctrl+Shift", "Alt+Ctrl+Shift",
};

// Key names shared by all accelerator objects. The list is empty until the first default
// constructor fills it from kKeys.
KelPrimitiveArray<KelString>& KelAccelPropertyObject::accCharList()
{
    static KelPrimitiveArray<KelString> list;
    return list;
}

KelAccelPropertyObject::KelAccelPropertyObject()
{
    KelPrimitiveArray<KelString>& names = accCharList();
    // Only the first object finds the list empty; filling it again would double the names and
    // break the match between list index and kKeys row.
    if (names.length() == 0) {
        for (const KelAccKey& key : kKeys)
            names.add(KelString(key.name));
    }
    charList = names;
    charList.singleSelectAt(0);
    // Probes are added after the first selection is made, so the explicit elementsChanged below
    // gives the text its starting value. Selection and modifier share one callback because the
    // text depends on both.
    charList.fSelectedAt.addProbe(accelCallback(), this, kSelectionMask);
    preamble.addProbe(accelCallback(), this, kSelectionMask);
    elementsChanged();
}

KelAccelPropertyObject::KelAccelPropertyObject(const KelAccelPropertyObject& other)
    : KelPropertyObject(other), editorName(other.editorName), charList(other.charList), preamble(other.preamble),
      fAccelText(other.fAccelText), fSavedSelection(other.fSavedSelection), fSavedPreamble(other.fSavedPreamble)
{
}

// The probes are removed in the destructor's body, while charList and preamble still exist; the
// base destructor with its disconnect runs only after these members are gone.
KelAccelPropertyObject::~KelAccelPropertyObject()
{
    charList.fSelectedAt.removeProbe(accelCallback(), this);
    preamble.removeProbe(accelCallback(), this);
}

KelAccelPropertyObject& KelAccelPropertyObject::operator=(const KelAccelPropertyObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelPropertyObject::operator=(other);
    editorName = other.editorName;
    charList = other.charList;
    preamble = other.preamble;
    fAccelText = other.fAccelText;
    fSavedSelection = other.fSavedSelection;
    fSavedPreamble = other.fSavedPreamble;
    return *this;
}

// The result is a row index, not a key code. Callers treat a negative one as nothing selected.
long KelAccelPropertyObject::selectedKey()
{
    return charList.fSelectedAt;
}

KelString& KelAccelPropertyObject::getDataString()
{
    return fAccelText;
}

// Splits the single modifier code into three flags: preamble 5 sets Alt and Shift and clears Ctrl,
// which is "Alt+Shift" in kModifierNames. The flags are written in every case, but a selection
// outside the table leaves the symbol's key code as it was.
void KelAccelPropertyObject::getSymbol(KelAccSymbol& symbol)
{
    const int combination = preamble;
    const bool alt = combination == 1 || combination == 4 || combination == 5 || combination == 7;
    const bool ctrl = combination == 2 || combination == 4 || combination == 6 || combination == 7;
    const bool shift = combination == 3 || combination == 5 || combination == 6 || combination == 7;
    symbol.setAlt(alt);
    symbol.setCtrl(ctrl);
    symbol.setShift(shift);
    const long selected = selectedKey();
    if (selected >= 0 && selected < kKeyCount)
        symbol.setKeyCode(kKeys[selected].keyCode);
}

void KelAccelPropertyObject::setSymbol(const KelAccSymbol& symbol)
{
    KelProbeCompressor compress(fAccelText, kelScopeDeep, true);
    // Eight flag combinations, eight codes: each has its own.
    static constexpr int kCombination[8] = { 0, 1, 2, 4, 3, 5, 6, 7 };
    // Alt, Ctrl and Shift weigh 1, 2 and 4. The sum equals the modifier code except for 3 and 4,
    // which change places: Alt+Ctrl sums to 3 and becomes code 4, Shift alone sums to 4 and
    // becomes code 3.
    const int flags = (symbol.getAlt() ? 1 : 0) | (symbol.getCtrl() ? 2 : 0) | (symbol.getShift() ? 4 : 0);
    preamble = kCombination[flags];
    // Looks for the row by key code: 0x70 selects "F1". A code that is not in the table leaves the
    // selection where it was, although the modifiers have already been set.
    for (long i = 0; i < kKeyCount; ++i) {
        if (kKeys[i].keyCode == symbol.getKeyCode()) {
            charList.singleSelectAt(i);
            break;
        }
    }
}

// Row 0 and modifier 0 together are the state that elementsChanged shows as "(None)".
void KelAccelPropertyObject::clearData()
{
    preamble = 0;
    charList.singleSelectAt(0);
}

// The accelerator's state lies in the selection and the modifier, not in fData, so these two are
// saved in place of the base's value.
void KelAccelPropertyObject::saveOldData()
{
    fSavedSelection = selectedKey();
    fSavedPreamble = static_cast<int>(preamble);
}

void KelAccelPropertyObject::restoreOldData()
{
    // A negative value was saved when nothing was selected, and is no index to select.
    if (fSavedSelection >= 0)
        charList.singleSelectAt(fSavedSelection);
    preamble = static_cast<int>(fSavedPreamble);
}

// Which of the two probed values changed does not matter, since the text is rebuilt from both.
void KelAccelPropertyObject::elementsChangedCallback(KelProbeObject*)
{
    elementsChanged();
}

// Builds the display text from the two values: modifier 6 with the row "F1" selected gives
// "Ctrl+Shift+F1".
void KelAccelPropertyObject::elementsChanged()
{
    const long selected = selectedKey();
    const int combination = preamble;
    // Row 0 is the "(None)" key and a negative index is no selection; without a modifier both read
    // as no accelerator.
    if (selected <= 0 && combination == 0) {
        fAccelText = noneText();
        return;
    }
    // There is no key name to append here, so the text is left unchanged.
    if (selected < 0 || selected >= charList.length())
        return;
    std::string text;
    // A combination outside the eight names no modifier.
    if (combination > 0 && combination < 8) {
        text = kModifierNames[combination];
        text += '+';
    }
    // The temporary KelString lives until the end of the statement, long enough for its characters
    // to be appended.
    text += static_cast<const char*>(KelString(charList.elementAt(selected)));
    fAccelText = KelString(text.c_str());
}

// --- KelEditArgPropertyObject

KelEditArgPropertyObject::KelEditArgPropertyObject()
{
    attachInfo();
}

// The argument is kept as a plain pointer and is not deleted here, so it must outlive this object.
// It may be null; the methods below test for that.
KelEditArgPropertyObject::KelEditArgPropertyObject(KelDialogArg* argument, KelAtom& className, long extra,
                                                   bool withMenuEditors)
    : fEditedArg(argument), fClassName(className), fExtra(extra), fWithMenuEditors(withMenuEditors)
{
    attachInfo();
}

// The copy edits the same argument as the original but has its own fInfo. The base copy leaves
// fData out, and attachInfo points it at the new object's own member.
KelEditArgPropertyObject::KelEditArgPropertyObject(const KelEditArgPropertyObject& other)
    : KelPropertyObject(other), fSavedArg(other.fSavedArg), fEditedArg(other.fEditedArg), fInfo(other.fInfo),
      fClassName(other.fClassName), fExtra(other.fExtra), fWithMenuEditors(other.fWithMenuEditors)
{
    attachInfo();
}

// fData belongs to the base and is destroyed after fInfo, the member it refers to. Nulling it in
// this body cuts the link while both still exist.
KelEditArgPropertyObject::~KelEditArgPropertyObject()
{
    // The embedded object is not released through the value.
    fData.makeNull();
}

KelEditArgPropertyObject& KelEditArgPropertyObject::operator=(const KelEditArgPropertyObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelPropertyObject::operator=(other);
    fSavedArg = other.fSavedArg;
    fEditedArg = other.fEditedArg;
    fInfo = other.fInfo;
    fClassName = other.fClassName;
    fExtra = other.fExtra;
    fWithMenuEditors = other.fWithMenuEditors;
    // Has to follow the assignments of fEditedArg and fInfo: it loads the first into the second.
    attachInfo();
    return *this;
}

// Putting fInfo into fData is what makes activate open its dialog on fInfo instead of on the
// property object. fInfo then works as the editing copy of the argument.
void KelEditArgPropertyObject::attachInfo()
{
    fData = KelData(static_cast<const KelProbeObject*>(&fInfo));
    if (fEditedArg)
        fInfo.setEditArg(*fEditedArg);
}

// Rebuilt on each call, because the argument can change outside this object. The reference is to a
// member that the next call overwrites.
KelString& KelEditArgPropertyObject::getDataString()
{
    fText = fEditedArg ? KelString(fEditedArg->fDialogName) : KelString("");
    return fText;
}

// A fixed view name, so activate does not fall back to the default view of fInfo.
KelAtom KelEditArgPropertyObject::getViewName()
{
    static const KelAtom name("InfoView");
    return name;
}

// The parameter is ignored: the edited state is already in fInfo, and this copies it to the
// argument. In activate it is reached only when the dialog was not cancelled.
void KelEditArgPropertyObject::setData(KelData&)
{
    if (fEditedArg)
        fInfo.getEditArg(*fEditedArg);
}

void KelEditArgPropertyObject::clearData()
{
    if (fEditedArg)
        fEditedArg->init();
}

// Saves the argument by value, since an accepted or outside change writes through the pointer.
// Initializing fInfo here works because activate calls this just before it opens the dialog.
void KelEditArgPropertyObject::saveOldData()
{
    if (fEditedArg)
        fSavedArg = *fEditedArg;
    fInfo.init(fClassName, fWithMenuEditors);
}

void KelEditArgPropertyObject::restoreOldData()
{
    if (!fEditedArg)
        return;
    *fEditedArg = fSavedArg;
    // Reloaded after the argument is put back, so that fInfo drops the cancelled edits and agrees
    // with it again.
    fInfo.setEditArg(*fEditedArg);
}

// --- the kinds without behaviour of their own

KelReadOnlyPropertyText::KelReadOnlyPropertyText(const KelReadOnlyPropertyText& other)
    : KelPropertyObject(other), fText(other.fText)
{
}

KelReadOnlyPropertyText::~KelReadOnlyPropertyText() = default;

KelReadOnlyPropertyText& KelReadOnlyPropertyText::operator=(const KelReadOnlyPropertyText& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelPropertyObject::operator=(other);
        fText = other.fText;
    }
    return *this;
}

KelString& KelReadOnlyPropertyText::getDataString()
{
    return fText;
}

// Read-only concerns editing by the user, which the two functions below refuse; code may still set
// the text.
bool KelReadOnlyPropertyText::setDataString(KelString& text)
{
    fText = text;
    return true;
}

bool KelReadOnlyPropertyText::canEditString()
{
    return false;
}

// Differs from the base, which allows object editing.
bool KelReadOnlyPropertyText::canEditObject()
{
    return false;
}

KelResourceSeqPropertyObject::~KelResourceSeqPropertyObject() = default;

// No self-assignment test is needed, as there are no members of its own and the base makes that
// test.
KelResourceSeqPropertyObject& KelResourceSeqPropertyObject::operator=(const KelResourceSeqPropertyObject& other)
{
    KelPropertyObject::operator=(other);
    return *this;
}

// These kinds derive directly from KelObject, not from KelPropertyObject, hence the base named in
// the assignment. They have no members to copy; their class alone tells what they mark.
#define KEL_MARKING_OBJECT(C)                                                                                          \
    C::~C()                                                                                                            \
    {                                                                                                                  \
        disconnect(true, true);                                                                                        \
    }                                                                                                                  \
    C& C::operator=(const C& other)                                                                                    \
    {                                                                                                                  \
        KelProbeCompressor compress(*this, kelScopeDeep, true);                                                        \
        if (&other != this)                                                                                            \
            KelObject::operator=(other);                                                                               \
        return *this;                                                                                                  \
    }

KEL_MARKING_OBJECT(KelCursorPropertyObject)
KEL_MARKING_OBJECT(KelIconPropertyObject)
KEL_MARKING_OBJECT(KelBitmapPropertyObject)

// --- resource choice lists

void kelGetResourceChoiceList(KelTypedSeq& out, KelType type, KelType elementType)
{
    // Emptied before anything else, so each early return below hands back an empty list and not
    // the caller's former entries.
    out.setLength(0);
    // An installed function replaces the built-in lookup completely; nothing is added to what it
    // returns.
    if (KelPropertyObject::kelGetResChoiceListFunc) {
        KelPropertyObject::kelGetResChoiceListFunc(out, type, elementType);
        return;
    }
    static const KelAtom resourceSeqs("Resource Seqs");
    // Two lookups follow. Most types have a named resource list whose names are all taken.
    // Sequences are scanned for their element type, except bitmap sequences, which have a list of
    // their own: a sequence of bitmaps reads "ImageList List", a sequence of icons goes on to the
    // scan.
    if (type != kelResourceSeqType || elementType == kelBitmapType) {
        KelAtom key = KEL_NIL_ATOM;
        if (type == kelResourceSeqType)
            key = KelAtom("ImageList List");
        else if (type == kelFontType)
            key = kelNameFontList;
        else if (type == kelBitmapType)
            key = kelNameBitmapList;
        else if (type == kelIconType)
            key = kelNameIconList;
        else if (type == kelCursorType)
            key = kelNameCursorList;
        else if (type == kelVideoType)
            key = KelAtom("Video List");
        else if (type == kelSoundType)
            key = KelAtom("Sound List");
        // A type that the chain does not name has no choices.
        if (key == KEL_NIL_ATOM)
            return;
        KelTable* list = KEL::getResourceList(key);
        if (!list)
            return;
        for (long i = 0; i < list->getLength(); ++i) {
            const KelAtom& name = list->getAtomFromIndex(i);
            if (name != KEL_NIL_ATOM)
                out.pushValue(KelData(name));
        }
        return;
    }
    KelTable* sequences = KEL::getResourceList(resourceSeqs);
    if (!sequences)
        return;
    for (long i = 0; i < sequences->getLength(); ++i) {
        const KelData& value = sequences->get(i);
        // The stored type is checked before the value is converted to a sequence pointer; entries
        // of other types are passed over.
        if (value.getType() != kelSeqType)
            continue;
        auto* seq = static_cast<KelTypedSeq*>(value);
        // The choice is the entry's name, not the sequence itself, as in the lists above.
        if (seq && seq->getType() == elementType)
            out.pushValue(KelData(sequences->getAtomFromIndex(i)));
    }
}

// ==== class glue

KEL_BND()

KEL_GLUE_WITHOUT_MEMBERS(KelPropertyObject, KelObject, KEL_OBJECT)

KEL_FNOFT_H(KelAccelPropertyObject)
KEL_FNOFT_T(KelAccelPropertyObject)
KEL_FNOFT_ET(KelAccelPropertyObject)
KEL_FNOPT_H(KelAccelPropertyObject, KelPropertyObject, 0)
KEL_FNOPT_T(KelAccelPropertyObject)
KEL_FIOFT_H(KelAccelPropertyObject)
KEL_FIOFT_V(KelAccelPropertyObject, KelAtomString, 0)
KEL_FIOFT_V(KelAccelPropertyObject, KelPrimitiveArray<KelString>, 1)
KEL_FIOFT_V(KelAccelPropertyObject, KelNum<int>, 2)
KEL_FIOFT_V(KelAccelPropertyObject, KelString, 3)
KEL_FIOFT_T(KelAccelPropertyObject)
KEL_FIOFT_E(KelAccelPropertyObject, editorName)
KEL_FIOFT_E(KelAccelPropertyObject, charList)
KEL_FIOFT_E(KelAccelPropertyObject, preamble)
KEL_FIOFT_E(KelAccelPropertyObject, fAccelText)
KEL_FIOFT_ET(KelAccelPropertyObject)
KEL_FIOPT_H(KelAccelPropertyObject, KelPropertyObject, 4)
KEL_FIOPT_E(KelAccelPropertyObject, 0, 0)
KEL_FIOPT_E(KelAccelPropertyObject, 1, 0)
KEL_FIOPT_E(KelAccelPropertyObject, 2, 0)
KEL_FIOPT_E(KelAccelPropertyObject, 3, 0)
KEL_FIOPT_T(KelAccelPropertyObject)
KEL_CTC(KelAccelPropertyObject, 0, KEL_OBJECT)
KEL_CREATE(KelAccelPropertyObject)
KEL_GET_MO(KelAccelPropertyObject)

KEL_GLUE_WITHOUT_MEMBERS(KelEditArgPropertyObject, KelPropertyObject, KEL_OBJECT)
KEL_GLUE_WITHOUT_MEMBERS(KelReadOnlyPropertyText, KelPropertyObject, KEL_OBJECT)
KEL_GLUE_WITHOUT_MEMBERS(KelResourceSeqPropertyObject, KelPropertyObject, KEL_OBJECT)
KEL_GLUE_WITHOUT_MEMBERS(KelCursorPropertyObject, KelObject, KEL_OBJECT)
KEL_GLUE_WITHOUT_MEMBERS(KelIconPropertyObject, KelObject, KEL_OBJECT)
KEL_GLUE_WITHOUT_MEMBERS(KelBitmapPropertyObject, KelObject, KEL_OBJECT)
