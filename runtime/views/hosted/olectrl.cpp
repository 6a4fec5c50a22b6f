// KelOleControl: the hosted control's properties as fields by member id, its
// methods as functions, its stock events as the view's window messages and
// its change notices as field probes. KelOleObject, the automation object
// the control hands out for its object properties, and the value hooks that
// carry both as dispatch interfaces, live here too: each makes the other.
#include <olectrl.hpp>
#include <oleobj.hpp>
#include <style.hpp>
#include "glue/viewsatomlist.hpp"

#include <viewsregister.hpp>

#include <arglist.hpp>
#include <bitmap.hpp>
#include <calladapter.hpp>
#include <font.hpp>
#include <icon.hpp>
#include <kelenum.hpp>
#include <metaobj.hpp>
#include <olecall.hpp>
#include <table.hpp>
#include <seq.hpp>

#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/olegraphics.hpp>

#include <cstdint>
#include <cstdlib>

namespace {

// Presents a hosted control and its automation objects as class library objects whose fields and
// functions are found by index. A metaobject gives each index its member id and type, and calls
// then go through the object's IDispatch. A KelOleControl has an interface only while its window
// exists: until then values wait in fPending, and mapParent creates the control and replays them.
// Events come back through OnCmdMsg as window messages or field probes. Two hooks, installed when
// the library loads, carry both kinds of object in and out of VARIANTs.
const KelAtom kStretchX("Stretchable In X");
const KelAtom kStretchY("Stretchable In Y");
// The older spelling differs in the small "in". It is read when the newer key is missing, and
// getProperties writes the newer one.
const KelAtom kOldStretchX("Stretchable in X");
const KelAtom kOldStretchY("Stretchable in Y");

// Copies of the interface ids with internal linkage: referring to the
// platform's inline ones would give the library unique symbols, which keep it
// from ever unloading.
constexpr IID kIidDispatch = IID_IDispatch;
constexpr IID kIidFont = IID_IFont;
constexpr IID kIidPicture = IID_IPicture;
constexpr IID kIidClassInfo = IID_IProvideClassInfo;

// A field with this variable type holds an object and is handled by its class name; a field with
// another type travels as a plain VARIANT value.
constexpr int kPointerType = 26;
constexpr int kPictureSide = 100;
// Passed to each addProbe here in place of the mask the caller gives.
constexpr unsigned short kFieldProbeMask = 1024;

// The width flag picks fWidth or fHeight and the member pointer picks the number in it: "Max
// Height" with 800 stands for fHeight.fMaximum. Both getProperties and setProperties walk the same
// rows, so their fallbacks cannot drift apart.
struct SizeKey {
    const char* key;
    long fallback;
    bool width;
    long KelGeometry::*field;
};
const SizeKey kSizeKeys[] = {
    { "Min Width", 50, true, &KelGeometry::fMinimum },     { "Desired Width", 150, true, &KelGeometry::fDesired },
    { "Max Width", 800, true, &KelGeometry::fMaximum },    { "Min Height", 50, false, &KelGeometry::fMinimum },
    { "Desired Height", 150, false, &KelGeometry::fDesired }, { "Max Height", 800, false, &KelGeometry::fMaximum },
};

// A pretty tag's text read as a decimal number.
long tagNumber(const KelData& tag)
{
    // The string holds the text while it is read.
    const KelString string(tag);
    const char* text = static_cast<const char*>(string);
    // strtol stops at the first character that is not part of the number, so "2 - Raised" reads as
    // 2. A text that does not start with a number reads as 0, the same as no text.
    return text ? std::strtol(text, nullptr, 10) : 0;
}

// A 100 x 100 copy of the bitmap: what the control's pictures hold.
HBITMAP pictureCopy(HBITMAP source)
{
    // With LR_COPYRETURNORG a bitmap that already has this size comes back as itself, not as a
    // copy. A caller must compare the two handles before it deletes the result.
    return static_cast<HBITMAP>(CopyImage(source, IMAGE_BITMAP, kPictureSide, kPictureSide, LR_COPYRETURNORG));
}

// A failure of the class library is shown as the automation calls show
// theirs.
void report(CException* failure)
{
    // The exception is deleted once shown, so a catch block must not touch it after calling this.
    kelReportOleException(failure);
    failure->Delete();
}

} // namespace

IMPLEMENT_DYNAMIC(KelOleControl, CWnd)

WNDPROC KelOleControl::fFunc = nullptr;

KelOleControl::KelOleControl()
{
    setEditorView(true);
    isOwnWindow(true);
    borderIsShowing(true);
    marginIsShowing(false);
    titleIsShowing(false);
}

// A CWnd cannot be copied, so the new object starts with a fresh one and has no hosted control
// until it is mapped.
KelOleControl::KelOleControl(const KelOleControl& other)
    : KelView(other), KelBridge(), CWnd(), fWidth(other.fWidth), fHeight(other.fHeight), fStretchX(other.fStretchX),
      fStretchY(other.fStretchY)
{
}

KelOleControl& KelOleControl::operator=(const KelOleControl& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelView::operator=(other);
    fWidth = other.fWidth;
    fHeight = other.fHeight;
    fStretchX = other.fStretchX;
    fStretchY = other.fStretchY;
    return *this;
}

// The loop starts at 1 because probes on field 0 belong to the view itself and are not in fProbes.
// The window has to go here, while its messages can still reach this class's WindowProc.
KelOleControl::~KelOleControl()
{
    markGoing();
    for (long i = 1; i < fProbeCount; ++i)
        fProbes.removeAllProbes(i);
    if (GetSafeHwnd())
        DestroyWindow();
    delete fPending;
}

// Takes a class that derives from KelOleControl and ignores another one or null, leaving the
// former class in place. The other methods rely on fOleClass being null or of that kind.
void KelOleControl::setMetaObject(KelMetaObject* meta)
{
    if (meta && meta->isA(KelAtom("KelOleControl")))
        fOleClass = meta;
}

// ==== members by member id

bool KelOleControl::ownField(long index)
{
    // The control's own fields run from the base index up to, but not including, the count. With a
    // base of 40 and a count of 45, 40 to 44 are its own, and 39 is looked up in KelOleControl's
    // metaobject instead.
    return fOleClass && index >= fOleClass->getFieldBaseIndex() && index < fOleClass->getFieldCount();
}

namespace {

// The enumeration a field's "Enum Name" names; nil for none (an int there).
KelAtom enumerationOf(KelTable* list)
{
    if (!list)
        return KelAtom();
    const KelData& name = list->getIfExists(kelAtomEnumName);
    // The name may be stored as an atom or as a string; a value of another type counts as no
    // enumeration.
    return name.getType() == kelAtomType || name.getType() == kelStringType ? KelAtom(name) : KelAtom();
}

// Answers -1 when there is no list or no such entry. The number lookups below pass this on, so -1
// means "not given" for a member id, a variable type and the bindable entry alike.
long listEntry(KelTable* list, const KelAtom& key)
{
    if (!list)
        return -1;
    KelData& value = list->getIfExists(key);
    return value.getType() == kelVoidType ? -1 : static_cast<long>(value);
}

} // namespace

long KelOleControl::getFieldMemid(long index)
{
    return fOleClass ? listEntry(fOleClass->getFieldPropertyList(index), kelAtomOLEMemid) : -1;
}

long KelOleControl::getFunctionMemid(long index)
{
    return fOleClass ? listEntry(fOleClass->getFunctionPropertyList(index), kelAtomOLEMemid) : -1;
}

int KelOleControl::getFieldVarType(long index)
{
    return fOleClass ? static_cast<int>(listEntry(fOleClass->getFieldPropertyList(index), kelAtomOLEVARTYPE)) : -1;
}

int KelOleControl::getFieldBindable(long index)
{
    return fOleClass ? static_cast<int>(listEntry(fOleClass->getFieldPropertyList(index), kelAtomOLEBindable)) : -1;
}

// The result refers to one static id shared by all controls, so a later call overwrites it. It is
// cleared first, which keeps the id of an earlier control from showing through when this class
// names none.
const GUID& KelOleControl::GetClsid()
{
    static GUID clsid;
    clsid = GUID {};
    KelString text;
    if (fOleClass) {
        if (KelTable* list = fOleClass->getClassPropertyList())
            text = KelString(list->getIfExists(kelAtomOLEGUID));
    }
    const char* chars = text;
    if (chars && *chars)
        AfxGetClassIDFromString(chars, &clsid);
    return clsid;
}

// The pointer is borrowed from the control site: no reference is added, and callers must not
// release it. Null means that the control does not exist yet or no longer, and the field and
// function methods choose their path by that.
IDispatch* KelOleControl::getIDispatch()
{
    return m_pCtrlSite && m_hWnd ? m_pCtrlSite->m_pDispatch : nullptr;
}

KelProbeObject* KelOleControl::getMemberFromIndex(long)
{
    return nullptr;
}

// Signals, automation objects and nested controls are left out when properties are read or written
// as a table. It uses fOleClass without a test, so the class must be known before the call.
bool KelOleControl::skippedType(long index)
{
    KelMetaObject* type = KelMetaObject::getMetaObject(fOleClass->getFieldTypeName(index), true);
    return type &&
           (type->isA(KelAtom("KelSignal")) || type->isA(kelAtomKelOleObject) || type->isA(kelAtomKelOleControl));
}

// Fetches an object property and asks it for one interface. The reference from GetProperty is
// released here; the one from QueryInterface passes to the caller, who must release it after a
// true answer. A property that holds nothing gives false without a message, while a failing read
// is reported first.
bool KelOleControl::readInterface(long memid, REFIID iid, void** object)
{
    *object = nullptr;
    IDispatch* held = nullptr;
    try {
        GetProperty(memid, VT_DISPATCH, &held);
    } catch (CException* failure) {
        report(failure);
        return false;
    }
    if (!held)
        return false;
    const bool found = SUCCEEDED(held->QueryInterface(iid, object)) && *object;
    held->Release();
    return found;
}

// Changes the font object the control already has, then sets it again as the property so that the
// control takes notice. When the property holds no font there is nothing to change, and the value
// is not used.
void KelOleControl::writeFont(long memid, const KelData& value)
{
    IFont* font = nullptr;
    if (!readInterface(memid, kIidFont, reinterpret_cast<void**>(&font)))
        return;
    // The value's own font when it holds one, else the font it names.
    KelFontInfo info;
    if (auto* held = dynamic_cast<KelFont*>(static_cast<KelProbeObject*>(value)))
        held->getFontInfo(&info);
    else
        KelFont(value).getFontInfo(&info);
    const char* face = info.name;
    std::u16string name;
    // Widens the name byte by byte. The step through unsigned char matters where char is signed:
    // 0xE9 becomes 0x00E9, but would turn into 0xFFE9 without it.
    for (const char* c = face ? face : ""; *c; ++c)
        name.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    BSTR faceName = SysAllocString(name.c_str());
    font->put_Name(faceName);
    // SysAllocString made this copy for the call, and the caller of put_Name still owns it.
    SysFreeString(faceName);
    font->put_Strikethrough(static_cast<bool>(info.strikeout) ? TRUE : FALSE);
    font->put_Underline(static_cast<bool>(info.underline) ? TRUE : FALSE);
    // Bit 2 of the style is bold and bit 1 italic, so a style of 3 sets both.
    font->put_Bold((static_cast<int>(info.style) & 2) ? TRUE : FALSE);
    font->put_Italic((static_cast<int>(info.style) & 1) ? TRUE : FALSE);
    // The stored point size serves when no device context can be had.
    long points = static_cast<int>(info.pointSize);
    if (HDC dc = ::GetDC(m_hWnd)) {
        const int perInch = GetDeviceCaps(dc, LOGPIXELSY);
        // Turns the height in pixels into points; the sign is dropped because a font height may be
        // negative. A height of -16 at 96 pixels per inch gives 16 * 72 / 96 = 12. The test for
        // zero guards the division.
        if (perInch > 0)
            points = std::labs(static_cast<long>(static_cast<int>(info.size))) * 72 / perInch;
        ::ReleaseDC(m_hWnd, dc);
    }
    CY size {};
    // A CY holds its number times 10000, so 12 points are stored as 120000; assigning the plain
    // number would give a tiny font.
    VarCyFromI4(points, &size);
    font->put_Size(size);
    font->put_Charset(static_cast<SHORT>(static_cast<int>(info.charSet)));
    IDispatch* written = nullptr;
    // SetProperty wants an IDispatch for VT_DISPATCH, and an IFont pointer is not one. This second
    // reference is released separately from the font's.
    if (SUCCEEDED(font->QueryInterface(kIidDispatch, reinterpret_cast<void**>(&written))) && written) {
        try {
            SetProperty(memid, VT_DISPATCH, written);
        } catch (CException* failure) {
            report(failure);
        }
        written->Release();
    }
    font->Release();
}

// Replaces the control's picture with a new one made from the value's bitmap. The value may hold a
// bitmap object or something a KelBitmap can be assigned from, such as a name.
void KelOleControl::writePicture(long memid, const KelData& value)
{
    IPicture* picture = nullptr;
    if (!readInterface(memid, kIidPicture, reinterpret_cast<void**>(&picture)))
        return;
    // The present picture was fetched just to find out that the property holds one, and it is not
    // changed.
    picture->Release();
    auto* held = dynamic_cast<KelBitmap*>(static_cast<KelProbeObject*>(value));
    // Declared outside the branch because held may point at it until the function ends.
    KelBitmap named;
    if (!held) {
        named = value;
        held = &named;
    }
    auto* source = static_cast<HBITMAP>(held->getResourceHandle());
    if (!source)
        return;
    HBITMAP copy = pictureCopy(source);
    if (!copy)
        return;
    PICTDESC description {};
    description.cbSizeofstruct = sizeof description;
    description.picType = PICTYPE_BITMAP;
    description.bmp.hbitmap = copy;
    IDispatch* made = nullptr;
    if (FAILED(OleCreatePictureIndirect(&description, kIidDispatch, TRUE, reinterpret_cast<void**>(&made))) ||
        !made) {
        // The copy may be the source handle itself, and that one is still in use by the bitmap it
        // came from.
        if (copy != source)
            DeleteObject(copy);
        return;
    }
    try {
        SetProperty(memid, VT_DISPATCH, made);
    } catch (CException* failure) {
        report(failure);
    }
    made->Release();
}

// A value can go three ways. A field below the control's own range is set on the member object the
// class library finds for it. An own field goes into fPending while there is no control, and
// straight to the control once there is one. Probes fire on the last way alone, and then only
// under the test at the end.
void KelOleControl::setField(long index, const KelData& value)
{
    if (!ownField(index)) {
        if (KelProbeObject* member = kelGetMemberFromIndex(this, &KelOleControl::_kelMO, index))
            member->setKelData(value);
        return;
    }
    IDispatch* dispatch = getIDispatch();
    if (!dispatch) {
        // No control yet: the value waits for it.
        if (!fPending)
            fPending = new KelTable(4);
        // Kept under the field's name, which is how mapParent, getField and getProperties look it
        // up.
        fPending->set(fOleClass->getFieldName(index), value);
        return;
    }
    const long memid = getFieldMemid(index);
    bool written = true;
    if (getFieldVarType(index) == kPointerType) {
        const KelAtom type = fOleClass->getFieldTypeName(index);
        if (type == kelAtomKelFont) {
            writeFont(memid, value);
        } else if (type == kelAtomKelBitmap) {
            writePicture(memid, value);
        } else if (type == kelAtomKelIcon) {
            // Icons are not sent to the control, and clearing the flag keeps a probe from
            // announcing a change.
            written = false;
        } else if (type == kelAtomKelObject) {
            // The interface comes borrowed from the automation object or control in the value, so
            // it is not released here. An object of another kind, or one without an interface,
            // sends nothing.
            KelProbeObject* object = static_cast<KelProbeObject*>(value);
            IDispatch* held = nullptr;
            if (auto* automation = dynamic_cast<KelOleObject*>(object))
                held = automation->getIDispatch();
            else if (auto* control = dynamic_cast<KelOleControl*>(object))
                held = control->getIDispatch();
            if (held) {
                try {
                    SetProperty(memid, VT_DISPATCH, held);
                } catch (CException* failure) {
                    report(failure);
                    written = false;
                }
            }
        }
    } else {
        VARIANT argument;
        VariantInit(&argument);
        value.transformToVariant(argument);
        // A property put has to name its one argument DISPID_PROPERTYPUT, or the automation rules
        // do not accept it as the new value.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params { &argument, &named, 1, 1 };
        written = kelOleInvoke(dispatch, memid, DISPATCH_PROPERTYPUT, &params, nullptr);
        // Frees what the conversion put into the VARIANT, including the reference an object value
        // carries.
        VariantClear(&argument);
    }
    // Fires here just for a field marked 0, not bindable. A bindable control announces the change
    // itself, and that arrives as propChanged in OnCmdMsg; firing here too would tell listeners
    // twice. A field without the entry answers -1 and is not fired either.
    if (written && getFieldBindable(index) == 0)
        fireFieldProbe(index);
}

// Makes a new object for the kind of picture found: a bitmap for a bitmap or for none, an icon for
// an icon, and the number 0 for other kinds. If no picture can be read the value is left as it
// was, which is why getField sets it to 0 beforehand.
void KelOleControl::readPicture(long memid, KelData& value)
{
    IPicture* picture = nullptr;
    if (!readInterface(memid, kIidPicture, reinterpret_cast<void**>(&picture)))
        return;
    SHORT type = PICTYPE_UNINITIALIZED;
    OLE_HANDLE handle = 0;
    picture->get_Type(&type);
    picture->get_Handle(&handle);
    void* raw = reinterpret_cast<void*>(static_cast<std::uintptr_t>(handle));
    switch (type) {
    case PICTYPE_NONE: {
        KelBitmap* bitmap = new KelBitmap;
        value = KelData(static_cast<KelProbeObject*>(bitmap));
        break;
    }
    case PICTYPE_BITMAP: {
        KelBitmap* bitmap = new KelBitmap;
        // The flags are 0 here, so the result is a real copy even at 100 x 100. The picture keeps
        // its own handle, which may go away with the Release below.
        HBITMAP copy = raw ? static_cast<HBITMAP>(CopyImage(raw, IMAGE_BITMAP, kPictureSide, kPictureSide, 0)) : nullptr;
        if (copy)
            bitmap->setResourceHandle(copy);
        value = KelData(static_cast<KelProbeObject*>(bitmap));
        break;
    }
    case PICTYPE_ICON: {
        // The picture keeps its own icon: the object gets a copy it owns.
        KelIcon* icon = new KelIcon;
        if (HICON copy = raw ? CopyIcon(static_cast<HICON>(raw)) : nullptr)
            icon->setResourceHandle(copy);
        value = KelData(static_cast<KelProbeObject*>(icon));
        break;
    }
    default:
        value = KelData(0L);
        break;
    }
    picture->Release();
}

// The counterpart of setField: inherited members answer for themselves, object fields are wrapped
// by class name, and the rest is asked of the control or looked up among the waiting values.
KelProbeObject* KelOleControl::getField(long index, KelData& value)
{
    if (!ownField(index)) {
        KelProbeObject* member = kelGetMemberFromIndex(this, &KelOleControl::_kelMO, index);
        if (member)
            member->getKelData(value);
        return member;
    }
    IDispatch* dispatch = getIDispatch();
    const long memid = getFieldMemid(index);
    if (getFieldVarType(index) == kPointerType) {
        const KelAtom type = fOleClass->getFieldTypeName(index);
        if (type == kelAtomKelFont) {
            value = KelData(static_cast<KelProbeObject*>(new KelFont));
        } else if (type == kelAtomKelBitmap) {
            value = KelData(0L);
            if (dispatch)
                readPicture(memid, value);
        } else {
            value = KelData(0L);
            KelMetaObject* meta = KelMetaObject::getMetaObject(type, true);
            if (meta && meta->isA(kelAtomKelOleObject)) {
                // The wrapper is handed out even when there is no control or the read fails; it
                // then holds no interface.
                auto* object = new KelOleObject;
                object->setMetaObject(meta);
                IDispatch* held = nullptr;
                if (dispatch) {
                    try {
                        GetProperty(memid, VT_DISPATCH, &held);
                    } catch (CException* failure) {
                        report(failure);
                    }
                }
                object->attach(held);
                // GetProperty gave one reference and attach added its own. Releasing the first
                // leaves the wrapper as the one holder on this side.
                if (held)
                    held->Release();
                value = KelData(static_cast<KelProbeObject*>(object));
            } else if (meta && meta->isA(kelAtomKelOleControl)) {
                auto* control = new KelOleControl;
                control->setMetaObject(meta);
                value = KelData(static_cast<KelProbeObject*>(control));
            }
        }
    } else if (dispatch) {
        DISPPARAMS none { nullptr, nullptr, 0, 0 };
        KelData read;
        // Reads into a separate value, so that a failed call yields an empty result and not a
        // half-written one.
        if (kelOleInvoke(dispatch, memid, DISPATCH_PROPERTYGET, &none, &read))
            value = read;
        else
            value = KelData();
    } else {
        // No control yet: what waits for it.
        value = fPending ? fPending->getIfExists(fOleClass->getFieldName(index)) : KelData();
    }
    return static_cast<KelProbeObject*>(value);
}

bool KelOleControl::functionInvoke(long index, KelParameterList& list)
{
    // Functions below the base index are the class library's own and run without a control. The
    // others need a live interface and answer false without one.
    if (!fOleClass || index < fOleClass->getFunctionBaseIndex())
        return kelInvokeFunctionByIndex(this, &KelOleControl::_kelMO, index, list);
    IDispatch* dispatch = getIDispatch();
    if (!dispatch)
        return false;
    return kelOleFunctionInvoke(dispatch, getFunctionMemid(index), fOleClass, index, list);
}

// ==== probes

long KelOleControl::addFieldProbe(long field, KelProbeCallback method, KelProbeObject* listener, unsigned short)
{
    // Field 0 stands for the whole object, whose probes the view keeps; fProbes serves the fields
    // from 1 up. The other probe methods split the work in the same way.
    if (field == 0)
        return addProbe(method, listener, kFieldProbeMask);
    // fProbeCount is set when setProperties finds the class, and an index outside it is refused
    // with -1.
    if (field < 0 || field >= fProbeCount)
        return -1;
    return fProbes.addProbe(field, method, listener, kFieldProbeMask);
}

bool KelOleControl::removeFieldProbe(long field, KelProbeCallback method, KelProbeObject* listener)
{
    if (field == 0)
        return removeProbe(method, listener);
    return field > 0 && field < fProbeCount && fProbes.removeProbe(field, method, listener);
}

void KelOleControl::removeFieldProbe(long field, long probeId)
{
    if (field == 0)
        removeProbe(probeId);
    else if (field > 0 && field < fProbeCount)
        fProbes.removeProbe(field, probeId);
}

// Called by setField for fields that are not bindable and by OnCmdMsg for those the control
// announces. An index out of range is ignored.
void KelOleControl::fireFieldProbe(long field)
{
    if (field == 0)
        fireProbes();
    else if (field > 0 && field < fProbeCount)
        fProbes.fireProbes(field, this);
}

long KelOleControl::getProbeID(long field) const
{
    if (field == 0)
        return KelView::getProbeID(0);
    return field > 0 && field < fProbeCount ? fProbes.getProbeID(field) : -1;
}

// ==== properties

void KelOleControl::setProperties(KelTable& table, KelTable& parent, bool forSheet)
{
    KelView::setProperties(table, parent, forSheet);
    setBridgeProperties(table, parent, forSheet);
    // The class is looked up once, by the type name in the parent table, and a property sheet does
    // not set it. It must be known before the control's own fields are read further down.
    if (!forSheet && !fOleClass) {
        KelData& name = parent.getIfExists(kelAtomOLETypeName);
        if (name.getType() != kelVoidType) {
            setMetaObject(KelMetaObject::getMetaObject(KelAtom(name), true));
            if (fOleClass) {
                fProbeCount = fOleClass->getFieldCount();
                // Probes are stored by field index, so the table has to span the whole field
                // count, inherited fields included: with 45 fields, 1 to 44 are valid.
                fProbes.initialize(static_cast<int>(fProbeCount));
            }
        }
    }
    // The newer key wins, then the older spelling, then true. A table with just "Stretchable in X"
    // set to false therefore still gives false.
    auto flag = [&table](const KelAtom& key, const KelAtom& older) {
        KelData& value = table.getIfExists(key);
        if (value.getType() != kelVoidType)
            return static_cast<bool>(value);
        return static_cast<bool>(table.getOrDefault(older, KelData(true)));
    };
    fStretchX = flag(kStretchX, kOldStretchX);
    fStretchY = flag(kStretchY, kOldStretchY);
    for (const SizeKey& s : kSizeKeys) {
        KelGeometry& sizes = s.width ? fWidth : fHeight;
        const long given = static_cast<long>(table.getOrDefault(KelAtom(s.key), KelData(s.fallback)));
        sizes.*s.field = given;
    }
    if (fOleClass) {
        const long count = fOleClass->getFieldCount();
        for (long i = fOleClass->getFieldBaseIndex(); i < count; ++i) {
            if (skippedType(i))
                continue;
            const KelAtom name = fOleClass->getFieldName(i);
            KelData& entry = table.getIfExists(name);
            // A field the table does not mention keeps the value it has.
            if (entry.getType() == kelVoidType)
                continue;
            // A copy, because the enumeration step below replaces it and the table's entry should
            // stay as it was.
            KelData given = entry;
            if (enumerationOf(fOleClass->getFieldPropertyList(i)) != KelAtom()) {
                // The control takes the number the pretty tag reads as.
                const KelEnum e = static_cast<KelEnum>(given);
                // The enumeration value is a position in the tag list, not the number the control
                // wants. With the tags "0 - Flat" and "2 - Raised", position 1 becomes 2. A
                // position outside the list, or a missing list, gives 0.
                KelTypedSeq* tags = KelEnumeration::getEnumerationPrettyTags(KelAtom(e.type(), 0));
                given = KelData(tags && e.value() >= 0 && e.value() < tags->getLength() ? tagNumber(tags->get(e.value()))
                                                                                       : 0L);
            }
            if (getIDispatch()) {
                // Compares with what the control holds first, because an equal value written again
                // would still reach the control and could fire probes.
                KelData current;
                getField(i, current);
                if (!(current == given))
                    setField(i, given);
            } else {
                if (!fPending)
                    fPending = new KelTable(4);
                fPending->set(name, given);
            }
        }
    }
    requestNewBounds(this, false);
}

KelTable& KelOleControl::getProperties(bool forSheet)
{
    KelTable& table = KelView::getProperties(forSheet);
    getBridgeProperties(table, forSheet);
    table.setOrDefault(kStretchX, KelData(fStretchX), KelData(true), forSheet);
    table.setOrDefault(kStretchY, KelData(fStretchY), KelData(true), forSheet);
    for (const SizeKey& s : kSizeKeys)
        table.setOrDefault(KelAtom(s.key), KelData((s.width ? fWidth : fHeight).*s.field), KelData(s.fallback), forSheet);
    // The control's own fields appear in the table only while it is live; before that the table
    // holds the view's part, the stretch flags and the sizes.
    if (fOleClass && getIDispatch()) {
        const long count = fOleClass->getFieldCount();
        for (long i = fOleClass->getFieldBaseIndex(); i < count; ++i) {
            if (skippedType(i))
                continue;
            const KelAtom name = fOleClass->getFieldName(i);
            KelData value;
            if (fOleClass->getFieldTypeName(i) == kelAtomKelBitmap) {
                // A picture is taken from the values that waited for the control, or given as an
                // empty bitmap; it is not read back from the control.
                KelData waiting = fPending ? fPending->getIfExists(name) : KelData();
                value = waiting.getType() != kelVoidType ? waiting
                                                         : KelData(static_cast<KelProbeObject*>(new KelBitmap));
            } else {
                getField(i, value);
            }
            const KelAtom enumeration = enumerationOf(fOleClass->getFieldPropertyList(i));
            if (enumeration == KelAtom()) {
                table.set(name, value);
                continue;
            }
            // The first pretty tag that reads as the control's number.
            KelEnum written;
            // The reverse of the step in setProperties: the control's 2 matches the tag "2 -
            // Raised" at position 1, and the table gets position 1. If no tag matches, written
            // keeps its default.
            const long number = static_cast<long>(value);
            if (KelTypedSeq* tags = KelEnumeration::getEnumerationPrettyTags(enumeration)) {
                for (long t = 0; t < tags->getLength(); ++t) {
                    if (tagNumber(tags->get(t)) == number) {
                        written = KelEnum(enumeration, t);
                        break;
                    }
                }
            }
            table.set(name, KelData(written));
        }
    }
    return table;
}

// ==== the control window

void KelOleControl::mapParent(KelContainer* parent, KelTypedSeq* first, KelTypedSeq* second)
{
    KelView::mapParent(parent, first, second);
    // A second mapping finds the window already made and leaves the control and its values alone.
    if (GetSafeHwnd())
        return;
    KelContainer* container = getParentContainer();
    CWnd* parentWindow = container ? container->getCWnd() : nullptr;
    // Without a parent window or a class the control cannot be made, and the values go on waiting
    // in fPending.
    if (!parentWindow || !fOleClass)
        return;
    DWORD style = WS_CHILD;
    // Visible from the start only when both the view and its container are showing.
    if (viewIsShowing() && container->viewIsShowing())
        style |= WS_VISIBLE;
    const KelRect& bounds = getBounds();
    const RECT rect { static_cast<LONG>(bounds.left), static_cast<LONG>(bounds.top), static_cast<LONG>(bounds.right),
                      static_cast<LONG>(bounds.bottom) };
    // The shell's window (a frame view's, when the shell is one) hosts the
    // tree's controls; a parent window of its own gets a container at Create.
    container->initControlContainer();
    // Set before Create, so that messages sent during creation already find the window; it is
    // taken back if creation fails.
    setCWnd(this);
    {
        KelView::CreateScope creating(this);
        const char* title = getTitle();
        if (!Create(nullptr, title, style, rect, parentWindow, 0)) {
            setCWnd(nullptr);
            return;
        }
    }
    if (KelStyle* style = getStyle()) {
        if (KelRef<KelFont> font = style->getFont())
            SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->getResourceHandle()), FALSE);
    }
    // The interface exists now, so setField sends each waiting value to the control instead of
    // storing it again. Values go in field order, not in the order they were set.
    if (fPending) {
        const long count = fOleClass->getFieldCount();
        for (long i = fOleClass->getFieldBaseIndex(); i < count; ++i) {
            KelData& entry = fPending->getIfExists(fOleClass->getFieldName(i));
            if (entry.getType() != kelVoidType)
                setField(i, KelData(entry));
        }
    } else {
        // Nothing was waiting. The properties are read from the new control and given back, and
        // setProperties writes those that differ. The empty parent table does no harm because the
        // class is already known.
        fPending = new KelTable(4);
        KelTable empty;
        KelTable& current = getProperties(false);
        setProperties(current, empty, false);
        // The caller owns the table that getProperties returns.
        delete &current;
    }
}

// The window goes first, while it is still registered with the view. From then on getIDispatch
// answers null, so values set later wait in fPending for the next mapParent.
void KelOleControl::unmapParent()
{
    if (GetSafeHwnd())
        DestroyWindow();
    setCWnd(nullptr);
    KelView::unmapParent();
}

BOOL KelOleControl::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                           CCreateContext*)
{
    // The hosted control is made in the container of the parent's window
    // (made once; usually the shell's, which mapping has prepared).
    if (!pParentWnd)
        return FALSE;
    // CreateControl needs the parent window to have a control container, so this has to come
    // first.
    pParentWnd->InitControlContainer();
    // The class and window names passed in are not used; the class id from the metaobject decides
    // which control is made.
    return CreateControl(GetClsid(), nullptr, dwStyle, rect, pParentWnd, nID);
}

LRESULT KelOleControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // With a count of zero nobody holds the view, as while it is being built or destroyed. Taking
    // and dropping a reference then could end its life, so the message goes straight to CWnd.
    if (getRefCount() == 0)
        return CWnd::WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    // Holds the view during the call, since a handler may drop the last outside reference to it.
    KelRef<KelView> view(this);
    if (KelView::kelWinProc(result, GetSafeHwnd(), message, wParam, lParam, view))
        return result;
    return CWnd::WindowProc(message, wParam, lParam);
}

// ==== events

void KelOleControl::fireMouse(DISPID id, AFX_EVENT& event, bool& handled)
{
    VARIANT button, shift, x, y;
    VariantInit(&button);
    VariantInit(&shift);
    VariantInit(&x);
    VariantInit(&y);
    DISPPARAMS* params = event.m_pDispParams;
    // The event's arguments are button, shift state, x and y. DispGetParam counts from the left,
    // although the array stores them the other way round, and converts each to the type asked for.
    const bool read = params && SUCCEEDED(DispGetParam(params, 0, VT_I2, &button, nullptr)) &&
                      SUCCEEDED(DispGetParam(params, 1, VT_I2, &shift, nullptr)) &&
                      SUCCEEDED(DispGetParam(params, 2, VT_I4, &x, nullptr)) &&
                      SUCCEEDED(DispGetParam(params, 3, VT_I4, &y, nullptr));
    // Arguments that cannot be read still let the view see a bare mouse move, but the event counts
    // as not handled.
    if (!read) {
        WindowProc(WM_MOUSEMOVE, 0, 0);
        handled = false;
        return;
    }
    // Left, right, middle: the first message of each event's three.
    UINT first = 0;
    if (id == DISPID_MOUSEDOWN)
        first = WM_LBUTTONDOWN;
    else if (id == DISPID_MOUSEUP)
        first = WM_LBUTTONUP;
    else if (id == DISPID_DBLCLICK)
        first = WM_LBUTTONDBLCLK;
    UINT message = WM_MOUSEMOVE;
    WPARAM flags = 0;
    // Each row has the control's button bit, the window flag and the distance from the left
    // button's message. A right button down has bit 2, so it gives MK_RBUTTON and WM_LBUTTONDOWN +
    // 3, which is WM_RBUTTONDOWN.
    const struct {
        int bit;
        WPARAM flag;
        UINT offset;
    } buttons[] = { { 1, MK_LBUTTON, 0 }, { 2, MK_RBUTTON, 3 }, { 4, MK_MBUTTON, 6 } };
    for (const auto& b : buttons) {
        // Several buttons at once collect all their flags, but the message is that of the last row
        // that matches: 3, left and right, ends as the right button's. A move has no first message
        // and stays WM_MOUSEMOVE.
        if (button.iVal & b.bit) {
            flags |= b.flag;
            if (first)
                message = first + b.offset;
        }
    }
    if (shift.iVal & 1)
        flags |= MK_SHIFT;
    if (shift.iVal & 2)
        flags |= MK_CONTROL;
    // Each coordinate keeps its low 16 bits, so -5 is packed as 0xFFFB, and a reader must take it
    // as signed to get -5 back.
    const LPARAM position = MAKELPARAM(static_cast<WORD>(x.lVal), static_cast<WORD>(y.lVal));
    WindowProc(message, flags, position);
    handled = true;
}

// Takes control events and leaves other commands alone by answering FALSE. Mouse events with
// readable arguments are the one case answered TRUE; key events pass to the view as bare messages
// and still count as not handled.
BOOL KelOleControl::OnCmdMsg(UINT, int nCode, void* pExtra, AFX_CMDHANDLERINFO*)
{
    if (nCode != CN_EVENT || !pExtra)
        return FALSE;
    auto& event = *static_cast<AFX_EVENT*>(pExtra);
    switch (event.m_eventKind) {
    case AFX_EVENT::event:
        switch (event.m_dispid) {
        case DISPID_KEYDOWN:
            WindowProc(WM_KEYDOWN, 0, 0);
            return FALSE;
        case DISPID_KEYPRESS:
            WindowProc(WM_CHAR, 0, 0);
            return FALSE;
        case DISPID_KEYUP:
            WindowProc(WM_KEYUP, 0, 0);
            return FALSE;
        case DISPID_MOUSEDOWN:
        case DISPID_MOUSEUP:
        case DISPID_DBLCLICK:
        case DISPID_MOUSEMOVE: {
            bool handled = false;
            fireMouse(event.m_dispid, event, handled);
            return handled ? TRUE : FALSE;
        }
        default:
            return FALSE;
        }
    case AFX_EVENT::propChanged:
        if (fOleClass) {
            const long count = fOleClass->getFieldCount();
            for (long i = fOleClass->getFieldBaseIndex(); i < count; ++i) {
                // The notice names a member id, while probes are kept by field index, so the first
                // own field with that id is the one that fires.
                if (getFieldMemid(i) == event.m_dispid) {
                    fireFieldProbe(i);
                    break;
                }
            }
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// ==== KelOleObject

namespace {

// The hooks installed before this library's; the values they know go on to
// them.
KelData::VariantHook gPreviousToVariant = nullptr;
KelData::VariantHook gPreviousToData = nullptr;

} // namespace

KelOleObject::KelOleObject(const KelOleObject& other) : KelObject(other), fOleClass(other.fOleClass)
{
    // Both objects now use the same interface, and each holds its own reference to it.
    attach(other.fDispatch);
}

KelOleObject& KelOleObject::operator=(const KelOleObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelObject::operator=(other);
    // The source's reference is taken before this one's goes, so that an
    // object sharing the interface never drops it to nothing.
    IDispatch* kept = other.fDispatch;
    if (kept)
        kept->AddRef();
    detach();
    fDispatch = kept;
    return *this;
}

KelOleObject::~KelOleObject()
{
    // Field 0 is left out, as its probes belong to the object itself and not to fProbes.
    for (long i = 1; i < fProbeCount; ++i)
        fProbes.removeAllProbes(i);
    detach();
}

// Adds the new reference before dropping the old one, so attaching the same interface again is
// harmless: a count of 1 goes to 2 and back, not to 0. Null just lets go of the present one. The
// caller keeps its own reference.
void KelOleObject::attach(IDispatch* dispatch)
{
    if (dispatch)
        dispatch->AddRef();
    if (fDispatch)
        fDispatch->Release();
    fDispatch = dispatch;
}

void KelOleObject::detach()
{
    if (fDispatch)
        fDispatch->Release();
    fDispatch = nullptr;
}

// Ignores null and classes that do not derive from KelOleObject, so fOleClass stays null or of
// that kind.
void KelOleObject::setMetaObject(KelMetaObject* meta)
{
    if (meta && meta->isA(kelAtomKelOleObject))
        fOleClass = meta;
}

long KelOleObject::getFieldMemid(long index)
{
    return fOleClass ? listEntry(fOleClass->getFieldPropertyList(index), kelAtomOLEMemid) : -1;
}

long KelOleObject::getFunctionMemid(long index)
{
    return fOleClass ? listEntry(fOleClass->getFunctionPropertyList(index), kelAtomOLEMemid) : -1;
}

bool KelOleObject::ownField(long index)
{
    return fOleClass && index >= fOleClass->getFieldBaseIndex() && index < fOleClass->getFieldCount();
}

KelProbeObject* KelOleObject::getMemberFromIndex(long)
{
    return nullptr;
}

void KelOleObject::setField(long index, const KelData& value)
{
    if (!ownField(index)) {
        if (KelProbeObject* member = kelGetMemberFromIndex(this, &KelOleObject::_kelMO, index))
            member->setKelData(value);
        return;
    }
    // There is no table of waiting values as the control has, so without an interface the value is
    // not kept.
    if (!fDispatch)
        return;
    VARIANT argument;
    VariantInit(&argument);
    value.transformToVariant(argument);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params { &argument, &named, 1, 1 };
    kelOleInvoke(fDispatch, getFieldMemid(index), DISPATCH_PROPERTYPUT, &params, nullptr);
    VariantClear(&argument);
}

// For the object's own fields the result is in value and the returned pointer is null even on
// success. Without an interface value is left untouched; a failed call empties it.
KelProbeObject* KelOleObject::getField(long index, KelData& value)
{
    if (!ownField(index)) {
        KelProbeObject* member = kelGetMemberFromIndex(this, &KelOleObject::_kelMO, index);
        if (member)
            member->getKelData(value);
        return member;
    }
    if (!fDispatch)
        return nullptr;
    DISPPARAMS none { nullptr, nullptr, 0, 0 };
    KelData read;
    value = kelOleInvoke(fDispatch, getFieldMemid(index), DISPATCH_PROPERTYGET, &none, &read) ? read : KelData();
    return nullptr;
}

bool KelOleObject::functionInvoke(long index, KelParameterList& list)
{
    // Inherited functions run without an interface, while the object's own need one and answer
    // false without it.
    if (!fOleClass || index < fOleClass->getFunctionBaseIndex())
        return kelInvokeFunctionByIndex(this, &KelObject::_kelMO, index, list);
    if (!fDispatch)
        return false;
    return kelOleFunctionInvoke(fDispatch, getFunctionMemid(index), fOleClass, index, list);
}

// Sets up the probe table on first use, once the class is known, and then tells whether the index
// has a place in it. With no class the count stays as it is and the next call tries again. Index 0
// is refused because the callers handle it before.
bool KelOleObject::probeIndex(long index)
{
    if (!fProbeCount && fOleClass) {
        fProbeCount = fOleClass->getFieldCount();
        fProbes.initialize(static_cast<int>(fProbeCount));
    }
    return index > 0 && index < fProbeCount;
}

long KelOleObject::addFieldProbe(long field, KelProbeCallback method, KelProbeObject* listener, unsigned short)
{
    if (field == 0)
        return addProbe(method, listener, kFieldProbeMask);
    return probeIndex(field) ? fProbes.addProbe(field, method, listener, kFieldProbeMask) : -1;
}

bool KelOleObject::removeFieldProbe(long field, KelProbeCallback method, KelProbeObject* listener)
{
    if (field == 0)
        return removeProbe(method, listener);
    return probeIndex(field) && fProbes.removeProbe(field, method, listener);
}

void KelOleObject::removeFieldProbe(long field, long probeId)
{
    if (field == 0)
        removeProbe(probeId);
    else if (probeIndex(field))
        fProbes.removeProbe(field, probeId);
}

void KelOleObject::fireFieldProbe(long field)
{
    if (field == 0)
        fireProbes();
    else if (probeIndex(field))
        fProbes.fireProbes(field, this);
}

long KelOleObject::getProbeID(long field) const
{
    if (field == 0)
        return KelObject::getProbeID(0);
    // A const method cannot set up the table through probeIndex, so it works with the count that
    // is there; before the first probe it answers -1.
    return field > 0 && field < fProbeCount ? fProbes.getProbeID(field) : -1;
}

// ==== values

void KelOleObject::kelTransformDataToVariant(KelData& value, tagVARIANT& variant)
{
    // An object of neither kind, null included, goes on to the hook that was installed before, if
    // there was one.
    KelProbeObject* object = static_cast<KelProbeObject*>(value);
    IDispatch* dispatch = nullptr;
    if (auto* automation = dynamic_cast<KelOleObject*>(object)) {
        dispatch = automation->getIDispatch();
    } else if (auto* control = dynamic_cast<KelOleControl*>(object)) {
        dispatch = control->getIDispatch();
    } else {
        if (gPreviousToVariant)
            gPreviousToVariant(value, variant);
        return;
    }
    // The variant is marked as an object even when the interface is null, as for a control that is
    // not mapped.
    variant.vt = VT_DISPATCH;
    variant.pdispVal = dispatch;
    // The variant owns a reference of its own, which VariantClear gives back in setField; without
    // this one the object's own reference would be lost there.
    if (dispatch)
        dispatch->AddRef();
}

void KelOleObject::kelTransformVariantToData(KelData& value, tagVARIANT& variant)
{
    // Just a real interface is handled here; other variants belong to the earlier hook.
    if (variant.vt != VT_DISPATCH || !variant.pdispVal) {
        if (gPreviousToData)
            gPreviousToData(value, variant);
        return;
    }
    // The object is asked for its class information, and the type's name picks the metaobject. If
    // one of these steps fails the value is left unchanged.
    IProvideClassInfo* provider = nullptr;
    if (FAILED(variant.pdispVal->QueryInterface(kIidClassInfo, reinterpret_cast<void**>(&provider))) ||
        !provider)
        return;
    ITypeInfo* info = nullptr;
    BSTR name = nullptr;
    // MEMBERID_NIL asks for the name of the type itself and not of one of its members.
    if (SUCCEEDED(provider->GetClassInfo(&info)) && info)
        info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
    if (info)
        info->Release();
    provider->Release();
    if (!name)
        return;
    std::string text;
    // Keeps the low byte of each character, which is enough for a type name in plain ASCII.
    for (UINT i = 0; i < SysStringLen(name); ++i)
        text.push_back(static_cast<char>(name[i]));
    SysFreeString(name);
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(text.c_str()), true);
    if (meta && meta->isA(kelAtomKelOleObject)) {
        auto* object = new KelOleObject;
        object->setMetaObject(meta);
        // Adds the object's own reference; the variant keeps the one it has, and its owner still
        // clears it.
        object->attach(variant.pdispVal);
        value = KelData(static_cast<KelProbeObject*>(object));
    } else if (meta && meta->isA(kelAtomKelOleControl)) {
        auto* control = new KelOleControl;
        control->setMetaObject(meta);
        value = KelData(static_cast<KelProbeObject*>(control));
    }
}

namespace {

// The constant exists so that its initializer runs when the library loads and installs the hooks.
// The earlier hooks must be saved before they are replaced: in the other order the saved ones
// would be this library's own, and a value they do not know would be passed round without end.
const bool kOleValueHooks = [] {
    gPreviousToVariant = KelData::fTransformObjectToVariant;
    gPreviousToData = KelData::fVariantToDataFunc;
    KelData::fTransformObjectToVariant = KelOleObject::kelTransformDataToVariant;
    KelData::fVariantToDataFunc = KelOleObject::kelTransformVariantToData;
    return true;
}();

} // namespace


KEL_GLUE_WITHOUT_MEMBERS(KelOleControl, KelView, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelOleObject, KelObject, KEL_VIEWS)
