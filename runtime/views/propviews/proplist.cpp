// The property list view's rows: the row records and their texts, the
// building and rebuilding of rows with their expansions and selection kept
// by name paths, the reporting of changed values, the view's colours, its
// windows and its deferred work.
#include <proplist.hpp>

#include "propviews/proptext.hpp"

#include "glue/viewsatomlist.hpp"

#include <collview.hpp>
#include <cursor.hpp>
#include <drawcontext.hpp>
#include <style.hpp>
#include <viewsregister.hpp>

#include <colorobj.hpp>
#include <font.hpp>
#include <propobj.hpp>
#include <resource.hpp>

#include <enumvalue.hpp>
#include <kelconst.hpp>
#include <kelenum.hpp>
#include <kelmessages.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>

#include <cstdio>

namespace {

constexpr unsigned kInvalidTypeMessage = 3033;
// kelColorStr fills this message with the red, green and blue parts, in that order, so the message
// text has to take three integers.
constexpr unsigned kColorMessage = 3034;

const KelAtom kSeparatorLineColor("Separator Line Color");
const KelAtom kReadOnlyText("Read Only Text");
const KelAtom kUndeterminedText("Undetermined Text");
const KelAtom kExpandTreeBox("Expand Tree Box");
const KelAtom kInvalidText("Invalid Text");
const KelAtom kValueText("Value Text");
const KelAtom kColors("Colors");
const KelAtom kMinChars("Min Chars");
const KelAtom kDesiredChars("Desired Chars");
const KelAtom kMaxChars("Max Chars");
const KelAtom kPropertyObjectClass("KelPropertyObject");
const char* const kInvalidEnum = kelPropertyInvalidEnumText;

// One row ties a colour's property name to the view's field and to its default. Copying,
// setProperties and getProperties all loop over the same rows, so a colour added here is handled
// by each of them. The key is a reference, so the atom must be one that outlives the table.
struct ColorKey {
    const KelAtom& key;
    KelColor KelPropertyListView::*field;
    KelColor fallback;
};

const ColorKey kColorKeys[] = {
    { kSeparatorLineColor, &KelPropertyListView::fSeparatorLineColor, KelColor(128, 128, 128) },
    { kReadOnlyText, &KelPropertyListView::fReadOnlyTextColor, KelColor(128, 128, 128) },
    { kUndeterminedText, &KelPropertyListView::fUndeterminedTextColor, KelColor(255, 255, 255) },
    { kExpandTreeBox, &KelPropertyListView::fExpandTreeBoxColor, KelColor(128, 128, 128) },
    { kInvalidText, &KelPropertyListView::fInvalidTextColor, KelColor(255, 0, 0) },
    { kValueText, &KelPropertyListView::fValueTextColor, KelColor(0, 0, 128) },
};

// The disabled flag a table object carries for the view: the table
// object's own word, which the builder's table objects set.
struct TableObjectAccess : KelTableObject {
    static bool disabled(KelTableObject* object)
    {
        // Naming the member through the derived struct gives access to it, yet the pointer's type
        // is that of a KelTableObject member, so it can be applied to an object of any class
        // derived from it. A null object counts as not disabled.
        constexpr unsigned long KelTableObject::*word = &TableObjectAccess::fValue;
        return object && (object->*word) != 0;
    }
};

// The type is tested before the value is read as an object; a value of another type, or an object
// that is no row, gives null.
KelPropertyNode* nodeOf(const KelData& value)
{
    if (value.getType() != kelObjectType)
        return nullptr;
    return dynamic_cast<KelPropertyNode*>(static_cast<KelProbeObject*>(value));
}

// An index outside the array gives null, so callers can ask for the first child of a row that has
// none.
KelPropertyNode* nodeIn(KelObjectDataArray& array, long index)
{
    if (index < 0 || index >= array.length())
        return nullptr;
    return nodeOf(array.elementAt(index));
}

KelObject* objectOf(const KelData& value)
{
    if (value.getType() != kelObjectType)
        return nullptr;
    return dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(value));
}

// The shared property object of object values that are none themselves.
KelPropertyObject* defaultPropertyObject()
{
    // Made on first use and held by the static reference from then on. The rows that fall back to
    // it share this one object, so state set on it through one row is seen through the others.
    static KelRef<KelPropertyObject> shared(new KelPropertyObject);
    return shared;
}

KelString enumerationText(const KelData& value)
{
    const KelEnum e(value);
    // A value without an enumeration type, or whose tags are missing or are neither atoms nor
    // strings, shows the invalid-enumeration text.
    if (!e.type())
        return KelString(kInvalidEnum);
    KelTypedSeq* tags = kelPropertyEnumerationTags(value);
    if (!tags || (tags->getType() != kelAtomType && tags->getType() != kelStringType))
        return KelString(kInvalidEnum);
    // A value outside the tags shows an empty text instead of the invalid one. With three tags, 2
    // gives the last tag, while 3 and -1 give an empty text.
    if (e.value() < 0 || e.value() >= tags->getLength())
        return KelString();
    KelString text;
    kelPropertyElementText(tags->get(e.value()), text);
    return text;
}

KelString sequenceText(const KelData& value)
{
    KelTypedSeq* seq = value;
    if (!seq)
        return KelString();
    if (seq->getType() != kelAtomType && seq->getType() != kelStringType)
        return KelString(kInvalidEnum);
    // A selection outside the sequence, such as one below zero or any in an empty sequence, shows
    // as an empty text.
    if (seq->selected() < 0 || seq->selected() >= seq->getLength())
        return KelString();
    KelString text;
    kelPropertyElementText(seq->get(seq->selected()), text);
    return text;
}

KelString fontText(const KelData& value)
{
    auto* font = dynamic_cast<KelFont*>(value.getFont());
    // A missing font and the system font read the same, and neither shows a size.
    if (!font || font->getName() == KelAtom("System Font"))
        return KelString("System Font");
    KelRef<KelFontInfo> info(new KelFontInfo);
    // Without font information the size is unknown, so the name stands alone.
    if (!font->getFontInfo(info))
        return KelString(font->getName().str());
    char size[24];
    // The size is appended to the name: Arial with a point size of 10 reads "Arial 10Pt.". The
    // buffer holds the longest int with its sign and the suffix.
    std::snprintf(size, sizeof size, " %dPt.", static_cast<int>(info->pointSize));
    return KelString(static_cast<const char*>(info->name)) + KelString(size);
}

// A bitmap, icon or cursor by its resource's name; video and sound values
// hold only the name.
KelString resourceText(const KelData& value)
{
    KelProbeObject* held = nullptr;
    switch (value.getType()) {
    case kelBitmapType:
        held = value.getBitmap();
        break;
    case kelIconType:
        held = value.getIcon();
        break;
    case kelCursorType:
        held = value.getCursor();
        break;
    default:
        break;
    }
    KelAtom name;
    // For video and sound values held is still null here, so the cast fails and the name is read
    // from the value itself. The same happens to a held object that is no resource.
    if (auto* resource = dynamic_cast<KelResource*>(held))
        name = resource->getName();
    else
        value.getAtom(name);
    const char* text = name.str();
    if (!text || !*text)
        return KelString("(None)");
    return KelString(text);
}

// An empty path gives a nil name.
KelAtom firstName(KelTypedSeq& path)
{
    KelAtom name;
    if (path.getLength() > 0)
        path.get(0).getAtom(name);
    return name;
}

KelString messageText(unsigned id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

} // namespace

// Returns false and leaves the text untouched for an element that is neither atom nor string, so a
// caller that ignores the result keeps whatever the text held before.
bool kelPropertyElementText(const KelData& element, KelString& text)
{
    if (element.getType() == kelAtomType) {
        KelAtom atom;
        element.getAtom(atom);
        // An atom without characters has a null string, which becomes an empty text here.
        text = KelString(atom.str() ? atom.str() : "");
        return true;
    }
    if (element.getType() == kelStringType) {
        text = KelString(element);
        return true;
    }
    return false;
}

// Returns null for a value without an enumeration type, so callers have to test the result before
// they use it.
KelTypedSeq* kelPropertyEnumerationTags(const KelData& value)
{
    const KelEnum e(value);
    return e.type() ? KelEnumeration::getEnumerationPrettyTags(KelAtom(e.type(), 0)) : nullptr;
}

KelString& kelColorStr(KelData& color)
{
    // The result refers to this one static string and the next call overwrites it, so a caller
    // that needs the text for longer must copy it, as getStringFromData does.
    static KelString text;
    const KelColor c(static_cast<unsigned long>(color));
    text = KelString();
    text.formatKpjMessage(kColorMessage, static_cast<int>(c.red()), static_cast<int>(c.green()),
                          static_cast<int>(c.blue()));
    return text;
}

// ==== the row

KelPropertyNode::KelPropertyNode(KelTableElement* element, long level, KelPropertyNode* parent)
    : fElement(element), fLevel(level), fParent(parent)
{
    // Without this test a plain row would take a child table from the shared property object,
    // since getPropertyObject falls back to it for values that are not objects. The child table
    // taken here belongs to the row and is deleted by its destructor.
    if (getType() != kelObjectType)
        return;
    if (KelPropertyObject* object = getPropertyObject())
        fChildTable = object->getChildTable();
}

// The child table is left out of the copy: the destructor deletes it, and two rows holding the
// same one would delete it twice. The element is shared, so both rows read and write the same
// value.
KelPropertyNode::KelPropertyNode(const KelPropertyNode& other)
    : KelObject(other), fElement(other.fElement), fLevel(other.fLevel), fParent(other.fParent)
{
}

KelPropertyNode& KelPropertyNode::operator=(const KelPropertyNode& other)
{
    if (this != &other) {
        KelObject::operator=(other);
        fElement = other.fElement;
        fLevel = other.fLevel;
        fParent = other.fParent;
    }
    return *this;
}

KelPropertyNode::~KelPropertyNode()
{
    delete fChildTable;
}

KelAtom KelPropertyNode::getName()
{
    return fElement ? fElement->fAtom : KelAtom();
}

KelData& KelPropertyNode::getData()
{
    // Stands in for the value of a row without an element. It is reset on each such call, so that
    // nothing written through an earlier reference shows up in the next one.
    static KelData empty;
    if (!fElement) {
        empty = KelData();
        return empty;
    }
    return fElement->fData;
}

void KelPropertyNode::setData(KelData& value)
{
    if (fElement)
        fElement->fData = value;
}

// A row without an element has type 0.
int KelPropertyNode::getType()
{
    return fElement ? fElement->fData.getType() : 0;
}

// Gives the row's own property object when its value holds one and otherwise the shared default,
// so callers use the result without a null test. Rows whose value is no object get the default as
// well, which is why the methods below test the type first.
KelPropertyObject* KelPropertyNode::getPropertyObject()
{
    if (getType() != kelObjectType)
        return defaultPropertyObject();
    KelObject* object = objectOf(getData());
    if (object && object->isA(kPropertyObjectClass))
        if (auto* property = dynamic_cast<KelPropertyObject*>(object))
            return property;
    return defaultPropertyObject();
}

bool KelPropertyNode::isTree()
{
    return getType() == kelTableType || isObjectTree();
}

bool KelPropertyNode::readOnly()
{
    // One read-only value anywhere above locks the row: an entry inside a read-only table is
    // read-only even when its own value is not.
    for (KelPropertyNode* node = this; node; node = node->fParent) {
        if (node->getData().readOnly())
            return true;
    }
    return false;
}

bool KelPropertyNode::undetermined()
{
    return getData().undetermined();
}

void KelPropertyNode::undetermined(bool on)
{
    if (fElement)
        fElement->fData.undetermined(on);
}

bool KelPropertyNode::error()
{
    return getData().error();
}

bool KelPropertyNode::canEditString()
{
    // Values that are not objects can be edited as text; only an object value is asked through its
    // property object.
    return getType() == kelObjectType ? getPropertyObject()->canEditString() : true;
}

bool KelPropertyNode::canEditObject()
{
    return getType() == kelObjectType ? getPropertyObject()->canEditObject() : true;
}

bool KelPropertyNode::setDataString(KelString& text)
{
    // False means either that the row holds no object or that its property object did not take the
    // text; the result alone does not tell which.
    return getType() == kelObjectType && getPropertyObject()->setDataString(text);
}

void KelPropertyNode::clearData()
{
    if (getType() == kelObjectType)
        getPropertyObject()->clearData();
}

bool KelPropertyNode::getTextIsValid()
{
    // An object value is judged by its property object, any other by the error mark on the value.
    return getType() == kelObjectType ? getPropertyObject()->getTextIsValid() : !error();
}

bool KelPropertyNode::messageDisplayed()
{
    // The flag lives on the property object and not on the row, so it outlasts a row that is
    // rebuilt over the same object.
    return getType() == kelObjectType && getPropertyObject()->fTextRejected;
}

void KelPropertyNode::clearMessageDisplayed()
{
    if (getType() == kelObjectType)
        getPropertyObject()->fTextRejected = false;
}

void KelPropertyNode::computeList()
{
    // The old child rows are released before new ones are made. Their pointers must no longer be
    // in the list box by then, which is why changeTreeNode calls this only for a collapsed row.
    fChildren.removeAll();
    KelTable* table = nullptr;
    // An object's children come from the child table fetched when the row was made, a table's
    // children straight from the value.
    if (isObjectTree())
        table = fChildTable;
    else if (getType() == kelTableType)
        table = getData();
    if (!table)
        return;
    for (long i = 0; i < table->getLength(); ++i) {
        // A child keeps the address of its element inside the table and no copy of it, so the
        // table must outlive the row and its elements must not move while the row is shown.
        KelRef<KelPropertyNode> child(new KelPropertyNode(table->getElementAddress(i), fLevel + 1, this));
        fChildren.addData(KelData(static_cast<KelProbeObject*>(child)));
    }
}

KelPropertyNode* KelPropertyNode::childAt(long index)
{
    return nodeIn(fChildren, index);
}

long KelPropertyNode::childCount()
{
    return fChildren.length();
}

void KelPropertyNode::getPath(KelTypedSeq& path)
{
    path.pushValue(KelData(getName()));
    for (KelPropertyNode* node = fParent; node; node = node->fParent) {
        path.insertValue(0, KelData(node->getName()));
        // The walk ends with the nearest object tree above the row, whose name is still included.
        // In A > B > C > D with B an object tree, the path of D is B, C, D. The row itself is not
        // tested, so the path of B is A, B.
        if (node->isObjectTree())
            break;
    }
}

// Finds the row that getPath's first name belongs to: the nearest object tree above this row, else
// the top-level row. A row without a parent is its own root.
KelPropertyNode* KelPropertyNode::getRootNode()
{
    if (!fParent)
        return this;
    KelPropertyNode* node = fParent;
    for (; node->fParent; node = node->fParent) {
        if (node->isObjectTree())
            return node;
    }
    return node;
}

KelData& KelPropertyNode::getRootData()
{
    // Unlike getRootNode this does not stop at an object tree; it gives the value of the top-level
    // row.
    KelPropertyNode* node = this;
    while (node->fParent)
        node = node->fParent;
    return node->getData();
}

KelString KelPropertyNode::getContextString()
{
    KelTypedSeq path(kelAtomType, 4, false);
    getPath(path);
    KelString text;
    for (long i = 0; i < path.getLength(); ++i) {
        KelAtom name;
        path.get(i).getAtom(name);
        // The separator goes in front of each name but the first, so the path B, C reads "B - C".
        if (i > 0)
            text = text + KelString(" - ");
        text = text + KelString(name.str());
    }
    return text;
}

int KelPropertyNode::getStrWidth(KelStyle* style)
{
    int width = 0;
    if (style) {
        const char* name = getName().str();
        width = static_cast<int>(style->textWidth(name ? name : ""));
    }
    // Each level indents by 15, and 6 is left as a margin. A name 40 wide at level 2 needs 40 + 30
    // + 6 = 76. Without a style the name counts as 0 wide.
    return width + 15 * static_cast<int>(fLevel) + 6;
}

void KelPropertyNode::getBoxRect(KelRect& rect)
{
    // Replaces the row's rectangle with a 9 by 9 box, centred in height, at the same left edge. A
    // row from 0 to 16 gives 0 + 8 - 4 = 4, so the box runs from 4 to 13.
    const long top = rect.top + (rect.bottom - rect.top) / 2 - 4;
    rect = KelRect(rect.left, top, rect.left + 9, top + 9);
}

bool KelPropertyNode::pointInRect(KelPoint& point, KelRect& rect)
{
    // The box starts 4 in from the row's left edge plus 15 for each level, so at level 1 it covers
    // 19 up to but not including 28. A copy of the rectangle is shrunk; the caller's stays as it
    // was.
    KelRect box(rect.left + 4 + 15 * fLevel, rect.top, rect.right, rect.bottom);
    getBoxRect(box);
    return point.x >= box.left && point.x < box.right && point.y >= box.top && point.y < box.bottom;
}

// The text is built afresh into fText on each call, and the reference returned is good only until
// the next call on the same row.
KelString& KelPropertyNode::getStringFromData()
{
    KelData& value = getData();
    fText = KelString();
    // An undetermined value shows nothing, whatever it still holds.
    if (value.undetermined())
        return fText;
    const int type = value.getType();
    switch (type) {
    case kelBooleanType:
        fText = KelString(static_cast<bool>(value) ? "True" : "False");
        break;
    case kelEnumType:
        fText = enumerationText(value);
        break;
    case kelSeqType:
        fText = sequenceText(value);
        break;
    case kelColorType:
        fText = kelColorStr(value);
        break;
    case kelFontType:
        fText = fontText(value);
        break;
    case kelBitmapType:
    case kelIconType:
    case kelCursorType:
    case kelVideoType:
    case kelSoundType:
        fText = resourceText(value);
        break;
    // A table has no text of its own; its entries show as child rows.
    case kelTableType:
        break;
    case kelObjectType:
        fText = getPropertyObject()->getDataString();
        break;
    case kelResourceSeqType:
        fText = KelString("Resource Seq");
        break;
    // Values of these types have no text form here and show the invalid-type message instead.
    case kelVoidType:
    case kelStyleType:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case kelBinaryType:
    case kelProbeObjectType:
    case kelBitArrayType:
    case kel32BitArrayType:
    case kelIncludeType:
    case kelDrawScriptType:
    case kelRootObjectType:
        fText = messageText(kInvalidTypeMessage);
        break;
    default:
        // Plain values are turned into text by the value's own conversion. A type found neither
        // here nor above leaves the text empty.
        if ((type >= kelCharType && type <= kelAtomType) || type == kelStringType)
            fText = value.transformToType(kelStringType);
        break;
    }
    return fText;
}

// ==== the view

IMPLEMENT_DYNAMIC(KelPropertyListView, KelListbox)

KelPropertyListView::KelPropertyListView()
    : fButton(this), fEdit(this), fDropDown(this)
{
    fDisabled.addProbe(static_cast<KelProbeCallback>(&KelPropertyListView::disabledProbe), this, 1024);
}

KelPropertyListView::KelPropertyListView(const KelPropertyListView& other)
    : KelListbox(other), fButton(this), fEdit(this), fDropDown(this)
{
    // The settings are copied before the probe is added, so setting fDisabled here does not call
    // disabledProbe on a view still being built. The child windows are made for this view in the
    // initialisers and are not copied.
    copyPropertySettings(other);
    fDisabled.addProbe(static_cast<KelProbeCallback>(&KelPropertyListView::disabledProbe), this, 1024);
}

KelPropertyListView& KelPropertyListView::operator=(const KelPropertyListView& other)
{
    if (this != &other) {
        KelProbeCompressor compress(*this, kelScopeDeep, true);
        KelListbox::operator=(other);
        copyPropertySettings(other);
    }
    return *this;
}

void KelPropertyListView::copyPropertySettings(const KelPropertyListView& other)
{
    fSeparatorPosition = other.fSeparatorPosition;
    fSeparatorArmed = other.fSeparatorArmed;
    fCommitting = other.fCommitting;
    fMouseDownTicks = other.fMouseDownTicks;
    fMouseDownTimed = other.fMouseDownTimed;
    fHasTreeRows = other.fHasTreeRows;
    fInterfaceType = other.fInterfaceType;
    fItemRect = other.fItemRect;
    fSelectedRect = other.fSelectedRect;
    fDrawnIndex = other.fDrawnIndex;
    fButtonWidth = other.fButtonWidth;
    for (const ColorKey& c : kColorKeys)
        this->*c.field = other.*c.field;
    fDropDownShown = other.fDropDownShown;
    fDropDownWasOpen = other.fDropDownWasOpen;
    fEditHasFocus = other.fEditHasFocus;
    fEditInvalid = other.fEditInvalid;
    fDrawingOffscreen = other.fDrawingOffscreen;
    fMouseDown = other.fMouseDown;
    fButtonActivating = other.fButtonActivating;
    fLeaveEditForView = other.fLeaveEditForView;
    fInPropertyChanged = other.fInPropertyChanged;
    fInChange = other.fInChange;
    fNameOnly = other.fNameOnly;
    // The cast passes on the plain flag alone, not the object that carries it with its probes.
    fDisabled = static_cast<bool>(other.fDisabled);
    fTableObject = other.fTableObject;
    // The rows and the tables belong to the view that built them: the copy
    // shows its table object afresh.
}

KelPropertyListView::~KelPropertyListView()
{
    markGoing();
    fDisabled.removeProbe(static_cast<KelProbeCallback>(&KelPropertyListView::disabledProbe), this);
    // The rows go before the tables, because they hold the addresses of elements inside them.
    fCurrentNode = nullptr;
    fDrawnNode = nullptr;
    fNodes.removeAll();
    // deleteDeadTables keeps back the table that is being shown. With no rows left nothing is
    // shown, and clearing this lets it delete that table too.
    fShownTable = nullptr;
    deleteDeadTables();
    // deleteDeadTables passes over the current table, so this is the only place that deletes it,
    // and only when its table object does not keep its tables itself.
    if (!fTablesKept)
        delete fTable;
    if (fEdit.GetSafeHwnd())
        fEdit.DestroyWindow();
    if (fButton.GetSafeHwnd())
        fButton.DestroyWindow();
    if (fDropDown.GetSafeHwnd())
        fDropDown.DestroyWindow();
}

void KelPropertyListView::disabledProbe(KelProbeObject*)
{
    disabledChanged();
}

KelPropertyNode* KelPropertyListView::nodeAt(long index)
{
    if (!GetSafeHwnd() || index < 0 || index >= getItemCount())
        return nullptr;
    // The list box holds bare pointers and no references; the rows stay alive through fNodes and
    // through their parents' child arrays. An item must therefore leave the list before its row is
    // released.
    const LRESULT data = send(LB_GETITEMDATA, WPARAM(index));
    if (data == LB_ERR || data == 0)
        return nullptr;
    return reinterpret_cast<KelPropertyNode*>(data);
}

DWORD KelPropertyListView::getHWNDStyle()
{
    // An owner-drawn list without LBS_HASSTRINGS stores the pointer given to LB_INSERTSTRING as
    // the item's data, and nodeAt reads it back from there.
    return KelListbox::getHWNDStyle() | LBS_OWNERDRAWFIXED;
}

// ==== showing a table object

bool KelPropertyListView::invalidateBlocked()
{
    // Blocked while a change runs, and also while the edit field counts as focused although
    // Windows has the focus elsewhere. When the field really has the focus the rebuild may go
    // ahead, since invalidatePropertyTable commits the field first.
    return fInChange || (fEditHasFocus && ::GetFocus() != fEdit.GetSafeHwnd());
}

void KelPropertyListView::invalidatePropertyTable(KelTableObject* tableObject)
{
    // Remembered before the fields are overwritten, as the old table may have to be deleted. With
    // a null table object the table fields keep their values, so the old table stays with the view
    // and is dealt with by the next table object or by the destructor.
    KelTable* old = fTable;
    const bool oldKept = fTablesKept;
    fTableObject = tableObject;
    if (fTableObject) {
        fTable = fTableObject->getTable();
        fTablesKept = fTableObject->keepsItsTables();
    }
    if (invalidateBlocked()) {
        // Carried out once the running change ends (or the edit commits);
        // one message at most waits for it.
        fInvalidatePending = true;
        if (!fInvalidatePosted && GetSafeHwnd()) {
            fInvalidatePosted = true;
            PostMessage(KEL_PROPERTYSHEET_INVALIDATE);
        }
    } else {
        fInvalidatePending = false;
        // The field is committed while the row it edits still exists; the rebuild below removes
        // the rows.
        if (fEditHasFocus) {
            editControlKillFocus();
            fEditInvalid = false;
        }
        invalidatePropertyView(fTableObject, true);
    }
    // The table is only queued here, because a blocked rebuild leaves rows on screen that still
    // point into it. It is queued only if the view is to delete it and it is no longer the one in
    // use.
    if (old && !oldKept && fTableObject && fTableObject->getTable() != old) {
        fDeadTables.push(&old);
        fDeletePending = true;
        if (!fDeletePosted && GetSafeHwnd()) {
            fDeletePosted = true;
            PostMessage(KEL_PROPERTYSHEET_DELETE);
        }
    }
}

// Each queued table once; the current table, and the one the rows still
// show, stay (the latter queued until the rows are rebuilt).
void KelPropertyListView::deleteDeadTables()
{
    // Tables that cannot go yet are gathered here and become the new queue once the old one is
    // empty.
    KelSeq kept;
    while (fDeadTables.getLength() > 0) {
        KelTable* table = *static_cast<KelTable**>(fDeadTables.get(fDeadTables.getLength() - 1));
        fDeadTables.pop();
        // With T1, T2, T1 in the queue, the last T1 is passed over because it occurs again, then
        // T2 is deleted, then the remaining T1, once.
        bool queuedAgain = false;
        for (long i = 0; i < fDeadTables.getLength(); ++i)
            queuedAgain = queuedAgain || *static_cast<KelTable**>(fDeadTables.get(i)) == table;
        for (long i = 0; i < kept.getLength(); ++i)
            queuedAgain = queuedAgain || *static_cast<KelTable**>(kept.get(i)) == table;
        // A queued table that has become the current one again simply leaves the queue; from then
        // on fTable stands for it.
        if (queuedAgain || table == fTable)
            continue;
        if (table == fShownTable)
            kept.push(&table);
        else
            delete table;
    }
    fDeadTables = kept;
    // Still set when a table was kept back, so the next deferred run tries again after the rows
    // have been rebuilt.
    fDeletePending = fDeadTables.getLength() > 0;
}

void KelPropertyListView::runDeferredWork()
{
    if (fInChange)
        return;
    // The rebuild comes before the deletion: it moves the rows to the new table, after which the
    // old one is no longer held back and can go in the same pass.
    if (fInvalidatePending && !invalidateBlocked())
        invalidatePropertyTable(fTableObject);
    if (fDeletePending && !fInChange)
        deleteDeadTables();
}

void KelPropertyListView::beginChange()
{
    // A flag and not a count, so these pairs must not be nested: the first endChange clears it and
    // runs the deferred work even if an outer change is still going on.
    fInChange = true;
}

void KelPropertyListView::endChange()
{
    fInChange = false;
    runDeferredWork();
}

// ==== rebuilding and repainting

void KelPropertyListView::invalidatePropertyView(KelTableObject* tableObject, bool rebuild)
{
    if (!GetSafeHwnd())
        return;
    // Read before the rows are removed, so that the list can be scrolled back to the same place
    // below.
    const long top = getTopIndex();
    if (rebuild) {
        // Rows that already show this table are left alone, so a rebuild request for the same
        // table does not even repaint.
        if (tableObject && tableObject->getTable() == fShownTable)
            return;
        fShownTable = nullptr;
    }
    KelDC dc(*this, true);
    hideListControl();

    KelRef<KelPropertyNode> keptCurrent;
    std::unique_ptr<KelProbeCompressor> compress;
    long rows = 0;
    if (rebuild) {
        if (fTableObject) {
            // Keeps the row alive while fCurrentNode is cleared; it is let go just before the old
            // rows are removed.
            keptCurrent = fCurrentNode;
            fCurrentNode = nullptr;
            // Created before the flag is set and released only at the very end, once the rows are
            // in place and painted.
            compress = std::make_unique<KelProbeCompressor>(fDisabled, kelScopeDeep, true);
            fDisabled = TableObjectAccess::disabled(fTableObject);
            fShownTable = fTableObject->getTable();
        } else {
            fShownTable = nullptr;
        }
        rows = fShownTable ? fShownTable->getLength() : 0;
    }
    // Has to be read before LB_RESETCONTENT, which drops the list's selection.
    const long selection = static_cast<long>(send(LB_GETCURSEL));

    if (rebuild) {
        setRedraw(false);
        // The recorded expansions serve this one rebuild; they are emptied here and again when the
        // rows are done.
        fExpansions.setLength(0);
        KelTypedSeq path(kelAtomType, 4, false);
        KelAtom selectedTop;
        bool haveSelected = false;
        if (fShownTable) {
            // The selected row's names from its top-level row down (a
            // reported path stops at an object tree; this one must not).
            if (KelPropertyNode* selected = nodeAt(selection)) {
                for (KelPropertyNode* n = selected; n; n = n->fParent)
                    path.insertValue(0, KelData(n->getName()));
                selectedTop = firstName(path);
                haveSelected = true;
            }
            // Only the top-level rows are visited here; getExpandedNode goes down into the
            // expanded rows below each.
            for (long i = 0; i < fNodes.length(); ++i) {
                KelPropertyNode* node = nodeIn(fNodes, i);
                if (node && node->fExpanded)
                    getExpandedNode(node, node->getName());
            }
        }
        keptCurrent = nullptr;
        fDrawnNode = nullptr;
        KelListbox::removeAll();
        // The list is emptied before fNodes releases the rows, so that no item is left pointing at
        // a row that is gone.
        send(LB_RESETCONTENT);
        fNodes.removeAll();
        hideWindows();
        KelRef<KelPropertyNode> toSelect;
        long toSelectRow = -1;
        if (fShownTable) {
            if (rows == 0)
                fCurrentNode = nullptr;
            fHasTreeRows = false;
            for (long i = 0; i < rows; ++i) {
                KelRef<KelPropertyNode> node(new KelPropertyNode(fShownTable->getElementAddress(i), 0, nullptr));
                if (node->isTree())
                    fHasTreeRows = true;
                fNodes.addData(KelData(static_cast<KelProbeObject*>(node)));
                // The item count and not i, since a row reopened earlier has put its children in
                // between. If the first row shows two children again, the second one goes in at 3.
                const long row = getItemCount();
                send(LB_INSERTSTRING, WPARAM(row), reinterpret_cast<LPARAM>(static_cast<KelPropertyNode*>(node)));
                // The match is by name, so a renamed row is not found and with equal names the
                // last one wins. The row number stays right, because everything inserted
                // afterwards comes below it.
                if (haveSelected && node->getName() == selectedTop) {
                    toSelect = node;
                    toSelectRow = row;
                }
                resolvePathList(node, row);
            }
        } else {
            fCurrentNode = nullptr;
        }
        if (rows > 0) {
            // Stays at -1 if the selected path no longer leads to a row; the first row is then
            // selected further down.
            fCurrentSelected = -1L;
            if (haveSelected && toSelect)
                setPath(&path, toSelect, toSelectRow, true);
        }
        fExpansions.setLength(0);
    }

    // Every visible row paints itself into one image, copied at once.
    const long count = getItemCount();
    KelRect bounds;
    {
        RECT client {};
        ::GetClientRect(GetSafeHwnd(), &client);
        bounds = KelRect(client);
    }
    // A view without width or height still gets an image of one pixel.
    KelDC image(dc, KelPoint(std::max<long>(bounds.width(), 1), std::max<long>(bounds.height(), 1)));
    // While this is set WindowProc answers WM_ERASEBKGND without erasing. fDC points at a local
    // image, so both must be reset before this method returns.
    fDrawingOffscreen = true;
    fDC = &image;
    KelColor fill = getStyle() ? getStyle()->getCtrlFilledColor() : KelColor(255, 255, 255);
    image.setLineColor(fill);
    image.setFilledColor(fill);
    image.setDisplayFilled(true);
    image.drawRect(KelRect(0, 0, bounds.width(), bounds.height()));
    image.setLineColor(fSeparatorLineColor);
    image.setLineThickness(1);
    if (!rebuild)
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    // The list must be allowed to redraw again before UpdateWindow below, or no row would paint
    // into the image.
    setRedraw(true);
    if (count == 0) {
        fDrawingOffscreen = false;
        // An empty list has no row to edit, so the field is cleared, hidden and disabled.
        if (fEdit.GetSafeHwnd()) {
            fEdit.SetWindowText("");
            fEdit.ShowWindow(SW_HIDE);
            fEdit.EnableWindow(FALSE);
        }
    } else {
        // UpdateWindow further down sends WM_PAINT at once, so the rows are in the image by the
        // time it is copied to the window. The scroll position has to be set before that.
        setTopIndex(top);
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
        ::UpdateWindow(GetSafeHwnd());
        dc.drawDC(KelRect(0, 0, bounds.width(), bounds.height()), image, KelPoint(0, 0), SRCCOPY);
        fDrawingOffscreen = false;
        if (rebuild) {
            // Nothing was selected before, or its row is gone, so the first row is taken.
            if (fCurrentSelected < 0)
                fCurrentSelected = 0L;
            send(LB_SETCURSEL, WPARAM(static_cast<long>(fCurrentSelected)));
        }
        // The field and the button lie over the list and are painted again after the image has
        // been copied.
        if (fCurrentNode) {
            if (fEdit.GetSafeHwnd()) {
                ::InvalidateRect(fEdit.GetSafeHwnd(), nullptr, FALSE);
                ::UpdateWindow(fEdit.GetSafeHwnd());
            }
            if (fButton.GetSafeHwnd()) {
                ::InvalidateRect(fButton.GetSafeHwnd(), nullptr, FALSE);
                ::UpdateWindow(fButton.GetSafeHwnd());
            }
        }
        if (fEdit.GetSafeHwnd() && ::GetFocus() == fEdit.GetSafeHwnd())
            fEdit.SetSel(0, -1);
    }
    fDC = nullptr;
    compress.reset();
}

// ==== expanding and collapsing

namespace {

// The rows a row shows below itself: its children and theirs when expanded.
long shownBelow(KelPropertyNode* node)
{
    // A collapsed row counts as showing nothing, even if it still holds child rows from an earlier
    // expansion. An expanded row with three children, one of which shows two rows, gives 5.
    if (!node->fExpanded)
        return 0;
    long shown = 0;
    for (long i = 0; i < node->childCount(); ++i) {
        ++shown;
        shown += shownBelow(node->childAt(i));
    }
    return shown;
}

} // namespace

// Without a path this toggles the row and repaints. With one it only ever expands, following the
// names downwards, and leaves the repainting to the rebuild that called it. On entry row is the
// place of the node itself; after expanding it is the last row shown below it.
void KelPropertyListView::changeTreeNode(KelRef<KelPropertyNode>& node, long& row, KelTypedSeq* path, bool select)
{
    ++row;
    if (!path)
        setRedraw(false);
    if (!node->fExpanded || path) {
        const bool wasExpanded = node->fExpanded;
        // Child rows are made anew only when the row was collapsed. An expanded row keeps its own,
        // because the list points at them, and is merely walked through.
        if (!wasExpanded)
            node->computeList();
        // Each child's place follows the rows its earlier siblings show.
        long place = row;
        for (long i = 0; i < node->childCount(); ++i) {
            KelRef<KelPropertyNode> child(node->childAt(i));
            const long position = place;
            if (!wasExpanded)
                send(LB_INSERTSTRING, WPARAM(position),
                     reinterpret_cast<LPARAM>(static_cast<KelPropertyNode*>(child)));
            // A matching name is used up here, so the path always starts with the name sought at
            // the level now being walked.
            if (path && path->getLength() > 0 && child->getName() == firstName(*path)) {
                path->deleteValue(0);
                if (child->isTree() && path->getLength() > 0) {
                    long childRow = position;
                    // Comes before the next place is worked out, because the rows it inserts are
                    // counted by shownBelow.
                    changeTreeNode(child, childRow, path, select);
                } else if (select) {
                    fCurrentSelected = position;
                }
            }
            // With the node at row 4 its first child is at 5. If that child shows two rows, the
            // next goes to 5 + 1 + 2 = 8.
            place = position + 1 + shownBelow(child);
        }
        row = place - 1;
        node->fExpanded = true;
    } else {
        clearChildNodes(node, row);
    }
    if (!path) {
        setRedraw(true);
        invalidatePropertyView(nullptr, false);
    }
}

void KelPropertyListView::clearChildNodes(KelRef<KelPropertyNode>& node, long row)
{
    for (long i = 0; i < node->childCount(); ++i) {
        KelRef<KelPropertyNode> child(node->childAt(i));
        // The child still stands at row, so its own children start one below. They are removed
        // first, and then the child itself.
        if (child->isTree() && child->fExpanded)
            clearChildNodes(child, row + 1);
        // The same index each time, as the rows below move up after a deletion. A child at 5 with
        // two rows below it is removed by deleting 6 twice and then 5.
        send(LB_DELETESTRING, WPARAM(row));
    }
    node->fExpanded = false;
}

// ==== keeping expansions and the selection across a rebuild

// A row's expansion is recorded as the full path, from its top-level row,
// of its first child (a nil name when it has none): walking that path
// expands the row and every row above it.
void KelPropertyListView::getExpandedNode(KelPropertyNode* node, KelAtom key)
{
    if (!node)
        return;
    // The paths are grouped under the name of the top-level row, which the recursion passes on
    // unchanged, so resolvePathList finds all of them with that one name.
    KelTable* paths = fExpansions.entryExists(key) ? static_cast<KelTable*>(fExpansions.get(key)) : nullptr;
    if (!paths) {
        paths = new KelTable;
        fExpansions.set(key, KelData(paths));
    }
    auto* path = new KelTypedSeq(kelAtomType, 4, true);
    for (KelPropertyNode* n = node; n; n = n->fParent)
        path->insertValue(0, KelData(n->getName()));
    KelPropertyNode* first = node->childAt(0);
    path->pushValue(KelData(first ? first->getName() : KelAtom()));
    char number[16];
    // The number of paths so far serves as the key. If A shows B first and B shows C first, with
    // both expanded, A, B is stored as "0" and A, B, C as "1", the outer row before the inner.
    std::snprintf(number, sizeof number, "%ld", paths->getLength());
    paths->set(KelAtom(number), KelData(path));
    for (long i = 0; i < node->childCount(); ++i) {
        KelPropertyNode* child = node->childAt(i);
        if (child && child->fExpanded)
            getExpandedNode(child, key);
    }
}

void KelPropertyListView::resolvePathList(KelRef<KelPropertyNode>& node, long row)
{
    const KelAtom name = node->getName();
    if (!fExpansions.entryExists(name))
        return;
    KelTable* paths = fExpansions.get(name);
    if (!paths)
        return;
    for (long i = 0; i < paths->getLength(); ++i) {
        KelTypedSeq* recorded = paths->get(i);
        if (!recorded)
            continue;
        // setPath and changeTreeNode take names off the path as they go, so they work on a copy.
        KelTypedSeq path(*recorded);
        setPath(&path, node, row, false);
    }
}

void KelPropertyListView::setPath(KelTypedSeq* path, KelRef<KelPropertyNode>& node, long row, bool select)
{
    // The first name is that of the node itself. If more follow, it is removed and the walk goes
    // on below; otherwise the node's own row is the one to select.
    if (path && path->getLength() > 1 && node) {
        path->deleteValue(0);
        changeTreeNode(node, row, path, select);
    } else if (select) {
        fCurrentSelected = row;
    }
}

// ==== reporting a changed value

bool KelPropertyListView::propertyChanged()
{
    // The first test stops a report made from within a report, which the calls below could
    // otherwise set off.
    if (fInPropertyChanged || !fTableObject || !fCurrentNode)
        return false;
    fInPropertyChanged = true;
    // Holds the row for the whole report, as fCurrentNode may change before it ends.
    KelRef<KelPropertyNode> node(fCurrentNode);
    KelTypedSeq path(kelAtomType, 4, false);
    node->getPath(path);
    // A new value settles an undetermined row. fNameOnly is set only for the updateSelect call in
    // between.
    if (node->undetermined()) {
        node->undetermined(false);
        fNameOnly = true;
        updateSelect();
        fNameOnly = false;
    }
    bool accepted = false;
    // Only a top-level row has a path of one name, and it is reported by name and value alone.
    // Deeper rows also pass on their path and the value of their top-level row.
    if (path.getLength() < 2) {
        accepted = fTableObject->propertyChanged(node->getName(), node->getData());
    } else {
        KelPropertyNode* root = node->getRootNode();
        if (root && root->isObjectTree()) {
            // The object's own name comes off, so the path starts inside its child table: B, C, D
            // becomes C, D. getPath and getRootNode stop at the same object tree, so the name
            // removed is the root's.
            path.deleteValue(0);
            root->getPropertyObject()->childTableChanged(path, root->getChildTable());
        }
        accepted = fTableObject->propertyChanged(path, node->getRootData(), node->getName(), node->getData());
    }
    fInPropertyChanged = false;
    return accepted;
}

// ==== properties

void KelPropertyListView::setProperties(KelTable& local, KelTable& parent, bool editing)
{
    KelListbox::setProperties(local, parent, editing);
    // The widths in characters are raised to at least 20: 5 becomes 20, while 30 stays.
    fMinChars = std::max<long>(fMinChars, 20);
    fDesiredChars = std::max<long>(fDesiredChars, 20);
    fMaxChars = std::max<long>(fMaxChars, 20);
    KelTable* colors = &local;
    // When editing, the colours sit in a table of their own under "Colors"; otherwise they lie
    // directly among the properties. If that table is missing or is no table, the fields keep
    // their values.
    if (editing)
        colors = local.entryExists(kColors) && local.get(kColors).getType() == kelTableType
            ? static_cast<KelTable*>(local.get(kColors))
            : nullptr;
    if (!colors)
        return;
    for (const ColorKey& c : kColorKeys) {
        const KelData& value = colors->getOrDefault(c.key, KelData(c.fallback));
        // An entry of another type than a colour gives the default rather than being converted.
        this->*c.field = value.getType() == kelColorType ? KelColor(static_cast<unsigned long>(value)) : c.fallback;
    }
}

KelTable& KelPropertyListView::getProperties(bool editing)
{
    KelTable& table = KelListbox::getProperties(editing);
    if (editing) {
        // Mirrors setProperties: grouped in their own table when editing, directly in the view's
        // table otherwise. The two have to keep to the same layout.
        auto* colors = new KelTable;
        for (const ColorKey& c : kColorKeys)
            colors->set(c.key, KelData(this->*c.field));
        table.set(kColors, KelData(colors));
        return table;
    }
    for (const ColorKey& c : kColorKeys)
        table.setOrDefault(c.key, KelData(this->*c.field), KelData(c.fallback), false);
    return table;
}

// ==== the windows

void KelPropertyListView::mapListParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    // The list box makes the list window from getHWNDStyle, with its
    // class, edges and font.
    KelListbox::mapParent(parent, tabList, environment);
}

void KelPropertyListView::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    mapListParent(parent, tabList, environment);
    // The class style set below includes CS_DBLCLKS, without which Windows sends a second
    // WM_LBUTTONDOWN in place of the WM_LBUTTONDBLCLK that WindowProc handles.
    HWND list = GetSafeHwnd();
    if (!list)
        return;
    ::SetClassLong(list, GCL_STYLE, CS_DBLCLKS);
    HFONT font = nullptr;
    if (KelStyle* style = getStyle())
        if (KelRef<KelFont> f = style->getFont())
            font = static_cast<HFONT>(f->getResourceHandle());
    // A window that already exists is kept, so mapping the view again does not make a second one.
    if (!fButton.GetSafeHwnd()) {
        fButton.Create("", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, 101);
        fButton.LoadBitmaps("POPUPUP", "POPUPDW");
        // Takes the size from the bitmaps, so they have to be loaded first; the width is measured
        // afterwards.
        fButton.SizeToContent();
        ::SetClassLong(fButton.GetSafeHwnd(), GCL_STYLE, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
        RECT r {};
        ::GetWindowRect(fButton.GetSafeHwnd(), &r);
        fButtonWidth = r.right - r.left;
        // Without its bitmaps the button is as wide as a scroll bar, so
        // that it and a colour's swatch still show.
        if (fButtonWidth <= 0)
            fButtonWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    }
    if (!fDropDown.GetSafeHwnd()) {
        // A popup window without an owner, so that it can reach beyond the view's edges. It does
        // not go away with the view's window, hence the destructor destroys it.
        fDropDown.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "LISTBOX", "", WS_POPUP | WS_BORDER | WS_VSCROLL,
                           CRect(0, 0, 0, 0), nullptr, 0);
        if (font)
            fDropDown.SendMessage(WM_SETFONT, WPARAM(font), 0);
    }
    createEditControl(false);
}

// ==== messages

LRESULT KelPropertyListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == KEL_PROPERTYSHEET_DELETE) {
        // Cleared first, so that work queued while this message is handled can post a new one.
        fDeletePosted = false;
        // While a change runs, its end deletes them; no message goes round.
        if (!fInChange)
            deleteDeadTables();
        return 0;
    }
    if (message == KEL_PROPERTYSHEET_INVALIDATE) {
        fInvalidatePosted = false;
        // If the rebuild is still blocked the request stays pending, and endChange picks it up
        // through runDeferredWork.
        if (fInvalidatePending && !invalidateBlocked())
            invalidatePropertyTable(fTableObject);
        if (fDeletePending && !fInChange)
            deleteDeadTables();
        return 0;
    }
    // Reports the background as erased, so the window is not blanked while the rows paint into the
    // image.
    if (message == WM_ERASEBKGND && fDrawingOffscreen)
        return 1;
    if (message == WM_VSCROLL) {
        // The list scrolls first, so that the top index read next is the new one.
        const LRESULT result = KelListbox::WindowProc(message, wParam, lParam);
        const long top = getTopIndex();
        if (fCurrentNode && (fCurrentSelected == top || fCurrentSelected == top + 1)) {
            updateSelect();
            if (fEdit.GetSafeHwnd()) {
                char text[1024] = {};
                fEdit.GetWindowText(text, sizeof text);
                fEdit.SetWindowText(text);
            }
        }
        return result;
    }
    // While a drag is being tracked the mouse messages skip the handling here and go to the
    // framework, which runs the drag.
    const bool tracking = KelMouseCommand::mouseIsBeingTracked();
    if (!tracking && (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE || message == WM_LBUTTONDBLCLK)) {
        // The casts keep the sign: a point left of the window arrives as 0xFFFF and must become
        // -1, not 65535.
        KelPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (message != WM_MOUSEMOVE || pointInSeparator(point))
            KelView::fCurrentView = this;
        if (pointInSeparator(point)) {
            if (message == WM_MOUSEMOVE) {
                separatorCursor();
                return 0;
            }
            if (message == WM_LBUTTONDOWN) {
                // The field's text is committed as by any press on the
                // list; a refused value's message leaves this press only
                // re-arming the drag.
                if (fEditHasFocus) {
                    editControlKillFocus();
                    fEditInvalid = false;
                }
                SetFocus();
                if (fSeparatorArmed) {
                    // A bar two pixels wide over the full height: a press at 100 gives 99 to 101.
                    KelRect bar(point.x - 1, 0, point.x + 1, getBounds().height());
                    (new KelDragPropertyPaneCommand(bar, this, point))->process();
                } else {
                    fSeparatorArmed = true;
                }
                return 0;
            }
            // A double click fits the separator to the names.
            const int fitted = getStringSeparatorPos();
            // If the separator already fits, the double click goes on to the ordinary handling
            // below.
            if (fitted != fSeparatorPosition) {
                saveSeparatorPostion(fitted);
                invalidatePropertyView(nullptr, false);
                return 0;
            }
        }
        if (message == WM_MOUSEMOVE) {
            if (!viewIsRearranging())
                if (KelCursor* arrow = KelCursor::getResource(KEL_ARROW))
                    KelView::setCursor(KelRef<KelCursor>(arrow));
            const LRESULT result = KelListbox::WindowProc(message, wParam, lParam);
            // With the button held the list box moves the selection by itself, and the view's own
            // index follows it here.
            if (fMouseDown)
                fCurrentSelected = static_cast<long>(send(LB_GETCURSEL));
            return result;
        }
        if (message == WM_LBUTTONDOWN) {
            // The edit commits first; a refused value takes the press.
            if (handleMouseDown(static_cast<UINT>(wParam), CPoint(point.x, point.y)))
                return 0;
            const LRESULT result = KelListbox::WindowProc(message, wParam, lParam);
            BOOL outside = TRUE;
            const long index = static_cast<long>(ItemFromPoint(CPoint(point.x, point.y), outside));
            // The reference keeps the row alive while it is toggled. The row is looked up only
            // after the list has handled the press, as that may have changed the rows.
            KelRef<KelPropertyNode> node(nodeAt(index));
            if (!outside && node && node->isTree()) {
                KelRect item;
                getItemRect(index, item);
                if (node->pointInRect(point, item)) {
                    long row = index;
                    changeTreeNode(node, row, nullptr, false);
                }
            }
            return result;
        }
        if (message == WM_LBUTTONDBLCLK) {
            const long itemHeight = std::max<long>(getItemHeight(0), 1);
            // A double click below the last visible row is not taken here. With five visible rows
            // 16 high, only points above 80 count.
            if (point.y < getNumVisibleChildren() * itemHeight) {
                BOOL outside = TRUE;
                const long index = static_cast<long>(ItemFromPoint(CPoint(point.x, point.y), outside));
                // Outside the items the index passed is one past the last row, for which nodeAt
                // gives null.
                doubleClick(outside ? getItemCount() : index);
                return 0;
            }
        }
    }
    if (message == WM_LBUTTONUP) {
        const LRESULT result = KelListbox::WindowProc(message, wParam, lParam);
        handleMouseUp(static_cast<UINT>(wParam),
                      CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return result;
    }
    if ((message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR || message == WM_SYSKEYDOWN
         || message == WM_SYSKEYUP)
        && !fMouseDown && fCurrentNode) {
        const UINT key = static_cast<UINT>(wParam);
        bool taken = false;
        if (message == WM_KEYDOWN)
            taken = handleKeyDown(key);
        else if (message == WM_KEYUP)
            taken = handleKeyUp(key);
        else if (message == WM_CHAR)
            taken = handleChar(key);
        else
            taken = handleSysKey(message == WM_SYSKEYDOWN, key);
        if (taken)
            return 0;
    }
    if (message == WM_NCLBUTTONDOWN) {
        // The press is on the frame or scroll bar and SetFocus below takes the focus from the
        // field; the flag is set just for that time, to mark the loss as going to the view itself.
        if (fEdit.GetSafeHwnd() && ::GetFocus() == fEdit.GetSafeHwnd())
            fLeaveEditForView = true;
        hideListControl();
        SetFocus();
        fLeaveEditForView = false;
    }
    if (message == WM_GETDLGCODE)
        return DLGC_WANTTAB | DLGC_WANTALLKEYS;
    if (message == WM_QUERY3DCONTROLS)
        return 0;
    if (message == CB_SHOWDROPDOWN)
        return hideCurrentDropDown() ? TRUE : FALSE;
    if (message == WM_DESTROY && GetSafeHwnd() && KelCombobox::getCurrentPopdownWindow() == GetSafeHwnd())
        KelCombobox::setCurrentPopdownWindow(nullptr);
    if (message == WM_CTLCOLOREDIT && fEdit.GetSafeHwnd() && ::IsWindowEnabled(fEdit.GetSafeHwnd()))
        return KelListbox::WindowProc(message, wParam, lParam);
    // The framework's window procedure first (it tracks the mouse for a
    // running drag), then the list's own handling.
    return KelListbox::WindowProc(message, wParam, lParam);
}

// ==== class glue: the one function the table object's mapper calls

KEL_FNOFT_H(KelPropertyListView)
KEL_FNOFT_V(KelPropertyListView, void, (KelTableObject*), 0)
KEL_FNOFT_T(KelPropertyListView)
KEL_FNOFT_E(KelPropertyListView, invalidatePropertyTable, kelAdapter)
KEL_FNOFT_ET(KelPropertyListView)
KEL_FNOPT_H(KelPropertyListView, KelListbox, 1)
KEL_FNOPT_E(KelPropertyListView, 0)
KEL_FNOPT_T(KelPropertyListView)
KEL_FIOFT_H(KelPropertyListView)
KEL_FIOFT_T(KelPropertyListView)
KEL_FIOFT_ET(KelPropertyListView)
KEL_FIOPT_H(KelPropertyListView, KelListbox, 0)
KEL_FIOPT_T(KelPropertyListView)

KEL_CTC(KelPropertyListView, 0, KEL_VIEWS)
KEL_CREATE(KelPropertyListView)
KEL_GET_MO(KelPropertyListView)
