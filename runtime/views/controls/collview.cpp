// The combo box view: its settings, sizes and native window, the list
// protocol through which an array drives it, the typed text it adds to the
// array, and the notifications of its control.
#include <collview.hpp>

#include "glue/viewsatomlist.hpp"
#include "input/inputlinks.hpp"

#include <drawcontext.hpp>
#include <sizeprop.hpp>
#include <style.hpp>
#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <array.hpp>
#include <cursor.hpp>
#include <qryhandler.hpp>
#include <setcursr.hpp>

#include <kelconst.hpp>
#include <dataobject.hpp>
#include <enumvalue.hpp>
#include <kelenum.hpp>
#include <kelsystem.hpp>
#include <kelvaluenames.hpp>
#include <metaobj.hpp>
#include <nslist.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/afx_app.hpp>
#include <platform/controls.hpp>
#include <platform/crt.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <string>

namespace {

const KelAtom kUseHelpContextString("Use Help Context String");
const KelAtom kUseExactString("Use Exact String To Select");
const KelAtom kUseExactStringOld("Use Exact String to Select");
const KelAtom kSelectCurrentInputString("Select Current Input String");
const KelAtom kSelectionID("Selection ID");
const KelAtom kComboBoxStyle("ComboBox Style");
const KelAtom kPopdownTypeKey("Popdown Type");
const KelAtom kComboBoxStyleOld("Combo Box Style");
const KelAtom kStringFieldName("String Field Name");
const KelAtom kPopdownTypeName("KelPopdownType");
const KelAtom kEnumerationName("KelEnumeration");
const KelAtom kCaptionIsVisibleCurrent("Caption Is Visible");
const KelAtom kNone("(None)");
const KelAtom kPrettyName("ComboBox");
const KelAtom kPopdownTags[] = { KelAtom("Show List"), KelAtom("Popdown List"), KelAtom("Edit Popdown List") };

// Enter released in the edit field, sent by the edit's procedure.
constexpr UINT kEnterReleased = 0x0A11;
constexpr DWORD kEditPopdownStyleBit = 0x1000;

// The native style of each popdown type.
constexpr DWORD kNativeType[] = { CBS_SIMPLE, CBS_DROPDOWNLIST, CBS_DROPDOWN };

// The index of the item inserted last into any combo box, and whether typed
// text is being added (a second addition waits for none).
long sLastInsertedIndex = -1;
bool sAddingTypedText = false;
// The views' handler of WM_LBUTTONUP while a combo box that lost the focus
// keeps it out of the way.
KelView::MessageHandler sSavedButtonUp = nullptr;

// Set for one addition, also when a listener of the array throws.
class AddingTypedText {
public:
    AddingTypedText() { sAddingTypedText = true; }
    ~AddingTypedText() { sAddingTypedText = false; }
    AddingTypedText(const AddingTypedText&) = delete;
    AddingTypedText& operator=(const AddingTypedText&) = delete;
};

// A choice list's selected atom, or the value itself when it is no list.
KelAtom chosenAtom(const KelData& value)
{
    if (value.getType() != kelSeqType)
        return KelAtom(value);
    auto* seq = static_cast<KelTypedSeq*>(value);
    if (!seq || seq->selected() < 0 || seq->selected() >= seq->getLength())
        return KelAtom();
    return KelAtom(seq->get(seq->selected()));
}

long chosenNumber(const KelData& value)
{
    if (value.getType() != kelSeqType)
        return static_cast<long>(value);
    auto* seq = static_cast<KelTypedSeq*>(value);
    return seq ? seq->selected() : -1;
}

// A list of atoms with "(None)" first and `current` selected (the first
// entry when it is not there).
KelTypedSeq* choiceList(KelTypedSeq* names, const KelAtom& current, bool sorted)
{
    auto* list = names ? names : new KelTypedSeq(kelAtomType, 4, true);
    if (sorted)
        list->sort(false);
    list->insertValue(0, KelData(kNone));
    long chosen = 0;
    for (long i = 1; i < list->getLength(); ++i) {
        if (KelAtom(list->get(i)) == current)
            chosen = i;
    }
    list->select(chosen);
    return list;
}

KelCombobox* comboOfChild(HWND child)
{
    return dynamic_cast<KelCombobox*>(KelView::getViewFromWindow(GetParent(child)));
}

// What the edit and list children of a combo box pass on to it while it is
// rearranged: focus, hit tests and the mouse in the combo box's coordinates.
bool forwardWhileRearranging(KelCombobox* combo, HWND child, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT& answer)
{
    if (message == WM_LBUTTONDOWN)
        CWnd::CancelToolTips(FALSE);
    if (!combo->viewIsRearranging())
        return false;
    HWND window = combo->GetSafeHwnd();
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
        SendMessage(window, message, wParam, lParam);
        answer = 0;
        return true;
    }
    if (message == WM_NCHITTEST) {
        answer = SendMessage(window, message, wParam, lParam);
        return true;
    }
    if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) {
        POINT point { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
        MapWindowPoints(child, window, &point, 1);
        answer = SendMessage(window, message, wParam, MAKELPARAM(point.x, point.y));
        return true;
    }
    return false;
}

LRESULT editSubclass(WNDPROC previous, HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    KelCombobox* combo = comboOfChild(edit);
    LRESULT answer = 0;
    if (combo && forwardWhileRearranging(combo, edit, message, wParam, lParam, answer))
        return answer;
    if (combo) {
        HWND window = combo->GetSafeHwnd();
        if ((message == WM_KEYDOWN && wParam == VK_RETURN) || (message == WM_CHAR && wParam == 13))
            return 0;
        if (message == WM_KEYUP && wParam == VK_RETURN) {
            SendMessage(window, kEnterReleased, 0, 0);
            return 0;
        }
        if (message == WM_KEYUP && wParam == VK_F1) {
            SendMessage(window, WM_KEYUP, VK_F1, 0);
            return 0;
        }
    }
    return previous ? CallWindowProc(previous, edit, message, wParam, lParam)
                    : DefWindowProc(edit, message, wParam, lParam);
}

LRESULT CALLBACK editProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    return editSubclass(KelCombobox::fEditProc, edit, message, wParam, lParam);
}

LRESULT CALLBACK dropDownEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    return editSubclass(KelCombobox::fDropDownEditProc, edit, message, wParam, lParam);
}

LRESULT CALLBACK listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    KelCombobox* combo = comboOfChild(list);
    LRESULT answer = 0;
    if (combo && forwardWhileRearranging(combo, list, message, wParam, lParam, answer))
        return answer;
    WNDPROC previous = KelCombobox::fListProc;
    return previous ? CallWindowProc(previous, list, message, wParam, lParam)
                    : DefWindowProc(list, message, wParam, lParam);
}

// The procedure a child has now, kept in `saved` the first time only.
void replaceProc(HWND child, WNDPROC& saved, WNDPROC replacement)
{
    if (!child)
        return;
    if (!saved)
        saved = reinterpret_cast<WNDPROC>(GetWindowLong(child, GWL_WNDPROC));
    SetWindowLong(child, GWL_WNDPROC, reinterpret_cast<LONG>(replacement));
}

// A brush of a colour for the length of a paint.
class SolidBrush {
public:
    explicit SolidBrush(COLORREF colour) : fBrush(CreateSolidBrush(colour)) { }
    ~SolidBrush() { DeleteObject(fBrush); }
    SolidBrush(const SolidBrush&) = delete;
    SolidBrush& operator=(const SolidBrush&) = delete;
    HBRUSH get() const { return fBrush; }

private:
    HBRUSH fBrush;
};

class WindowDC {
public:
    explicit WindowDC(HWND window) : fWindow(window), fDC(GetDC(window)) { }
    ~WindowDC() { ReleaseDC(fWindow, fDC); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return fDC; }

private:
    HWND fWindow;
    HDC fDC;
};

} // namespace

IMPLEMENT_DYNAMIC(KelCombobox, CComboBox)

HWND KelCombobox::fCurrentPopdownWindow = nullptr;
WNDPROC KelCombobox::fFunc = nullptr;
WNDPROC KelCombobox::fEditProc = nullptr;
WNDPROC KelCombobox::fListProc = nullptr;
WNDPROC KelCombobox::fDropDownEditProc = nullptr;

KelCombobox::KelCombobox()
{
    setInteractorName(kelAtomPopdownBox);
    fViewClassCode = 20;
    isControlView(true);
    borderIsShowing(false);
    marginIsShowing(false);
    internalMarginIsShowing(false);
    isSystemControl(true);
    isOwnWindow(true);
    fStringList.init(kelStringType);
    computeSizes();
}

KelCombobox::KelCombobox(const KelCombobox& other) : KelView(other), KelBridge(other), CComboBox()
{
    copySettings(other);
}

KelCombobox& KelCombobox::operator=(const KelCombobox& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelView::operator=(other);
    KelBridge::operator=(other);
    copySettings(other);
    return *this;
}

void KelCombobox::copySettings(const KelCombobox& other)
{
    fSizeToVerticalData = other.fSizeToVerticalData;
    fSizeToHorizontalData = other.fSizeToHorizontalData;
    fCanInsertElements = other.fCanInsertElements;
    fCanDeleteElements = other.fCanDeleteElements;
    fUseHelpContextString = other.fUseHelpContextString;
    fUseExactStringToSelect = other.fUseExactStringToSelect;
    fSelectCurrentInputString = other.fSelectCurrentInputString;
    fEnumerationTags = other.fEnumerationTags;
    fStringMemberIsFunction = other.fStringMemberIsFunction;
    fPopdownType = other.fPopdownType;
    fSelectionID = other.fSelectionID;
    fMinLines = other.fMinLines;
    fDesiredLines = other.fDesiredLines;
    fMaxLines = other.fMaxLines;
    fMinChars = other.fMinChars;
    fDesiredChars = other.fDesiredChars;
    fMaxChars = other.fMaxChars;
    fMinWidth = other.fMinWidth;
    fDesiredWidth = other.fDesiredWidth;
    fMaxWidth = other.fMaxWidth;
    fEditHeight = other.fEditHeight;
    fMinHeight = other.fMinHeight;
    fDesiredHeight = other.fDesiredHeight;
    fMaxHeight = other.fMaxHeight;
    fCurrentIndex = other.fCurrentIndex;
    fStringList = other.fStringList;
    fStringMemberIndex = other.fStringMemberIndex;
    fStringFieldName = other.fStringFieldName;
    fElementType = other.fElementType;
    fCurrentSelected = -1L;
}

KelCombobox::~KelCombobox()
{
    markGoing();
    KelProbeClientActiveGuard guard(true);
    fQueryHandler = nullptr;
    if (GetSafeHwnd())
        DestroyWindow();
}

LRESULT KelCombobox::send(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = GetSafeHwnd();
    return window ? ::SendMessage(window, message, wParam, lParam) : CB_ERR;
}

// ==== sizes

KelStyle* KelCombobox::sizeStyle()
{
    return getStyle();
}

long KelCombobox::getComboEditControlHeight()
{
    KelStyle* style = sizeStyle();
    return (style ? style->textHeight() : 0) + 8;
}

void KelCombobox::computeSizes()
{
    KelStyle* style = sizeStyle();
    const long textHeight = style ? style->textHeight() : 0;
    const long charWidth = style ? style->averageCharWidth() : 0;
    fEditHeight = getComboEditControlHeight();
    fMinWidth = fMinChars * charWidth;
    fDesiredWidth = fDesiredChars * charWidth;
    fMaxWidth = fMaxChars * charWidth;
    if (fPopdownType == kelShowList) {
        fMinHeight = fEditHeight + 4 + fMinLines * textHeight;
        fDesiredHeight = fEditHeight + 4 + fDesiredLines * textHeight;
        fMaxHeight = fEditHeight + 4 + fMaxLines * textHeight;
        return;
    }
    fMinHeight = fDesiredHeight = fMaxHeight = fEditHeight;
}

KelTypedSeq* KelCombobox::strings()
{
    KelTypedSeq* seq = fStringList.isEmpty() ? nullptr : fStringList.getSeq();
    if (!seq && fEnumerationTags)
        seq = KelEnumeration::getEnumerationPrettyTags(fStringList.name());
    return seq;
}

long KelCombobox::itemCountForSize()
{
    if (fArray)
        return fArray->length();
    KelTypedSeq* seq = strings();
    return seq ? seq->getLength() : 0;
}

void KelCombobox::computeDesired()
{
    KelStyle* style = sizeStyle();
    const long textHeight = style ? style->textHeight() : 0;
    const long charWidth = style ? style->averageCharWidth() : 0;
    fEditHeight = getComboEditControlHeight();
    fMinHeight = fDesiredHeight = fMaxHeight = fEditHeight;
    if (charWidth > 0) {
        fDesiredChars = drawableWidth() / charWidth;
        if (fDesiredChars > fMaxChars) {
            fMaxChars = fDesiredChars;
            fMaxWidth = fMaxChars * charWidth;
        }
        fMinChars = fDesiredChars;
        fMinWidth = fMinChars * charWidth;
        fDesiredWidth = fDesiredChars * charWidth;
    }
    if (fPopdownType != kelShowList || textHeight <= 0)
        return;
    fDesiredLines = (drawableHeight() - fEditHeight - 4) / textHeight;
    if (fDesiredLines > fMaxLines) {
        fMaxLines = fDesiredLines;
        fMaxHeight = fEditHeight + 4 + fMaxLines * textHeight;
    }
    fMinLines = fDesiredLines;
    fDesiredHeight = fEditHeight + 4 + fDesiredLines * textHeight;
    fMinHeight = fEditHeight + 4 + fMinLines * textHeight;
}

void KelCombobox::requestNewBounds(KelView* requester, bool fromParent)
{
    KelStyle* style = sizeStyle();
    const long textHeight = style ? style->textHeight() : 0;
    const long charWidth = style ? style->averageCharWidth() : 0;
    fEditHeight = getComboEditControlHeight();
    fMinHeight = fDesiredHeight = fMaxHeight = fEditHeight;
    if (fPopdownType == kelShowList) {
        long minLines = fMinLines;
        long desiredLines = fDesiredLines;
        long maxLines = fMaxLines;
        if (fSizeToVerticalData) {
            const long count = std::max(std::min(itemCountForSize(), fMaxLines), fMinLines);
            minLines = desiredLines = maxLines = count;
        }
        fMinHeight = fEditHeight + 4 + minLines * textHeight;
        fDesiredHeight = fEditHeight + 4 + desiredLines * textHeight;
        fMaxHeight = fEditHeight + 4 + maxLines * textHeight;
    }
    fMinWidth = fMinChars * charWidth;
    fDesiredWidth = fDesiredChars * charWidth;
    fMaxWidth = fMaxChars * charWidth;
    KelView::requestNewBounds(requester, fromParent);
}

void KelCombobox::adjustSize(long width, long height)
{
    KelStyle* style = sizeStyle();
    const long textHeight = style ? style->textHeight() : 0;
    const long charWidth = style ? style->averageCharWidth() : 0;
    if (charWidth > 0)
        fDesiredChars = width / charWidth;
    if (textHeight > 0)
        fDesiredLines = (height - fEditHeight) / textHeight;
    KelView::adjustSize(width, height);
}

void KelCombobox::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    setBoundsValue(bounds);
    HWND window = GetSafeHwnd();
    KelContainer* parent = getParentContainer();
    if (window) {
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        if (parent) {
            ::SendMessage(window, WM_SETREDRAW, FALSE, 0);
            flags |= SWP_NOREDRAW;
        }
        if (fBoundsStruct) {
            fBoundsStruct = DeferWindowPos(fBoundsStruct, window, nullptr, static_cast<int>(bounds.left),
                                           static_cast<int>(bounds.top), static_cast<int>(bounds.width()),
                                           static_cast<int>(bounds.height()), 0);
        } else {
            SetWindowPos(nullptr, static_cast<int>(bounds.left), static_cast<int>(bounds.top),
                         static_cast<int>(bounds.width()), static_cast<int>(bounds.height()), flags);
        }
        if (parent) {
            if (static_cast<KelView*>(fCurrentFocusView) != this)
                setEditSelect(-1, -1);
            ::SendMessage(window, WM_SETREDRAW, TRUE, 0);
        }
    }
    invalidateView(!noInvalidate);
}

// ==== properties

bool KelCombobox::elementsAreObjects() const
{
    return kelElementsAreObjects(fElementType);
}

void KelCombobox::readStringMember(KelTable& instance)
{
    kelResolveElementMember(fElementType, fStringFieldName, fStringMemberIndex, fStringMemberIsFunction);
}

void KelCombobox::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelView::setProperties(instance, local, sheet);
    borderIsShowing(false);
    setBridgeProperties(instance, local, sheet);
    if (sheet) {
        readSizeProperty(instance);
    } else {
        fMinLines = kelLongEntry(instance, kelAtomMinLines, 10);
        fDesiredLines = kelLongEntry(instance, kelAtomDesiredLines, 10);
        fMaxLines = kelLongEntry(instance, kelAtomMaxLines, 100);
        fMinChars = kelLongEntry(instance, kelAtomMinChars, 20);
        fDesiredChars = kelLongEntry(instance, kelAtomDesiredChars, 20);
        fMaxChars = kelLongEntry(instance, kelAtomMaxChars, 300);
    }
    fSizeToVerticalData = kelBoolEntry(instance, kelAtomSizeToVerticalData, false);
    fSizeToHorizontalData = kelBoolEntry(instance, kelAtomSizeToHorizontalData, false);
    fUseHelpContextString = kelBoolEntry(instance, kUseHelpContextString, true);
    fUseExactStringToSelect =
        static_cast<bool>(propertyNameChanged(kUseExactStringOld, kUseExactString, instance, KelData(true)));
    fSelectCurrentInputString = kelBoolEntry(instance, kSelectCurrentInputString, false);
    fSelectionID = static_cast<short>(kelLongEntry(instance, kSelectionID, 0));
    const bool primitive = kelIsPrimitiveType(getDataType());
    fCanInsertElements = !primitive && kelBoolEntry(instance, kelAtomCanInsertElements, false);
    fCanDeleteElements = !primitive && kelBoolEntry(instance, kelAtomCanDeleteElements, false);

    KelData style = propertyNameChanged(kComboBoxStyleOld, kPopdownTypeKey, instance, KelData(1L));
    if (instance.entryExists(kComboBoxStyle))
        style = instance.get(kComboBoxStyle);
    const long type = chosenNumber(style);
    fPopdownType = type >= kelShowList && type <= kelEditPopdownList ? static_cast<KelPopdownType>(type) : kelPopdownList;
    if (fPopdownType == kelShowList)
        instance.delIfExists(kelAtomToolTipText);

    fStringList.init(kelStringType);
    fEnumerationTags = false;
    const KelType numeric = kelNumericKelTypeFromName(getDataType());
    if (numeric != kelVoidType && numeric != kelEnumType) {
        if (instance.entryExists(kelAtomStringList)) {
            KelData& value = instance.get(kelAtomStringList);
            if (!sheet && value.getType() == kelResourceSeqType) {
                fStringList = static_cast<KelResourceSeq>(value);
            } else if (sheet) {
                const KelAtom name = chosenAtom(value);
                if (name != KelAtom() && name != kNone)
                    fStringList.fName = name;
            }
        }
    } else if (KelEnumeration::getEnumerationMO(getDataType())) {
        fStringList.fName = getDataType();
        fStringList.fType = kelStringType;
        fEnumerationTags = true;
    }

    if (sheet) {
        fStringFieldName = KelAtom();
        if (elementsAreObjects() && instance.entryExists(kStringFieldName)) {
            KelData& value = instance.get(kStringFieldName);
            auto* seq = value.getType() == kelSeqType ? static_cast<KelTypedSeq*>(value) : nullptr;
            if (seq && seq->getLength() > 0 && seq->selected() > 0)
                fStringFieldName = KelAtom(seq->get(seq->selected()));
        }
    } else {
        fElementType = kelAtomEntry(instance, kelAtomElementType);
        fStringFieldName = kelAtomEntry(instance, kStringFieldName);
    }
    readStringMember(instance);

    if (GetSafeHwnd()) {
        createComboBox();
        if (!fStringList.isEmpty())
            invalidate(nullptr);
    }
    requestNewBounds(this, false);
}

KelTypedSeq* KelCombobox::memberChoices()
{
    KelTypedSeq* list = nullptr;
    for (const KelAtom* type : { &kelAtomKelString, &kelAtomKelAtomString, &kEnumerationName })
        list = kelGetFieldListFromType(fElementType, *type, fStringFieldName, list);
    for (const KelAtom* type : { &kelAtomKelString, &kelAtomKelAtomString, &kEnumerationName })
        list = kelGetFunctionListFromReturnType(fElementType, *type, fStringFieldName, list);
    return list;
}

KelTable& KelCombobox::getProperties(bool sheet)
{
    KelTable& table = KelView::getProperties(sheet);
    getBridgeProperties(table, sheet);
    table.delIfExists(kelAtomBorder);
    table.delIfExists(kelAtomCaptionIsVisible);
    table.delIfExists(kCaptionIsVisibleCurrent);
    table.delIfExists(kelAtomCaption);
    setupSizeProperty(table, sheet);
    table.setOrDefault(kelAtomSizeToVerticalData, KelData(fSizeToVerticalData), KelData(false), false);
    table.setOrDefault(kelAtomSizeToHorizontalData, KelData(fSizeToHorizontalData), KelData(false), false);
    table.setOrDefault(kUseHelpContextString, KelData(fUseHelpContextString), KelData(true), false);
    table.setOrDefault(kUseExactString, KelData(fUseExactStringToSelect), KelData(true), false);
    table.setOrDefault(kSelectCurrentInputString, KelData(fSelectCurrentInputString), KelData(false), false);
    table.setOrDefault(kSelectionID, KelData(fSelectionID), KelData(static_cast<short>(0)), false);
    const bool primitive = kelIsPrimitiveType(getDataType());
    table.setOrDefault(kelAtomCanInsertElements, KelData(!primitive && fCanInsertElements), KelData(false), false);
    table.setOrDefault(kelAtomCanDeleteElements, KelData(!primitive && fCanDeleteElements), KelData(false), false);
    if (sheet) {
        auto* choices = new KelTypedSeq(kelAtomType, 3, true);
        for (const KelAtom& tag : kPopdownTags)
            choices->pushValue(KelData(tag));
        choices->select(fPopdownType);
        table.set(kComboBoxStyle, KelData(choices));
    } else {
        table.setOrDefault(kComboBoxStyle, KelData(KelEnum(static_cast<_KelAtomRecord*>(kPopdownTypeName), fPopdownType)),
                           KelData(KelEnum(static_cast<_KelAtomRecord*>(kPopdownTypeName), kelPopdownList)), false);
    }
    const KelType numeric = kelNumericKelTypeFromName(getDataType());
    if (numeric != kelVoidType && numeric != kelEnumType) {
        if (sheet) {
            auto* names = new KelTypedSeq(kelAtomType, 4, true);
            kelGetResourceChoiceList(*names, kelResourceSeqType, kelStringType);
            table.set(kelAtomStringList, KelData(choiceList(names, fStringList.name(), true)));
        } else if (!fStringList.isEmpty()) {
            table.set(kelAtomStringList, KelData(fStringList));
        }
    }
    if (!sheet)
        table.setOrDefault(kelAtomElementType, KelData(fElementType), KelData(KelAtom()), false);
    const bool memberList = elementsAreObjects() && !KelEnumeration::getEnumerationMO(fElementType);
    if (sheet && memberList) {
        table.set(kStringFieldName, KelData(choiceList(memberChoices(), fStringFieldName, true)));
    } else if (!sheet) {
        KelAtom name = fStringFieldName;
        if (name == KelAtom() && memberList) {
            if (KelTypedSeq* members = memberChoices()) {
                if (members->selected() >= 0 && members->selected() < members->getLength())
                    name = KelAtom(members->get(members->selected()));
                delete members;
            }
        }
        table.setOrDefault(kStringFieldName, KelData(name), KelData(KelAtom()), false);
    }
    if (fPopdownType == kelShowList)
        table.delIfExists(kelAtomToolTipText);
    return table;
}

void KelCombobox::setupSizeProperty(KelTable& table, bool sheet)
{
    if (sheet) {
        listSizeProperty(table, new KelSizePropertyObject(true, this, &fMinChars, &fDesiredChars, &fMaxChars,
                                                          &fMinLines, &fDesiredLines, &fMaxLines));
        return;
    }
    table.setOrDefault(kelAtomMinLines, KelData(fMinLines), KelData(10L), false);
    table.setOrDefault(kelAtomDesiredLines, KelData(fDesiredLines), KelData(10L), false);
    table.setOrDefault(kelAtomMaxLines, KelData(fMaxLines), KelData(100L), false);
    table.setOrDefault(kelAtomMinChars, KelData(fMinChars), KelData(20L), false);
    table.setOrDefault(kelAtomDesiredChars, KelData(fDesiredChars), KelData(20L), false);
    table.setOrDefault(kelAtomMaxChars, KelData(fMaxChars), KelData(300L), false);
}

KelString KelCombobox::getPrettyName()
{
    return KelString(kPrettyName);
}

bool KelCombobox::state(KelInteractorState which, bool value)
{
    const bool before = viewIsRearranging();
    const bool result = KelView::state(which, value);
    if (before != viewIsRearranging())
        overrideProcs();
    return result;
}

// ==== the native window

void KelCombobox::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    KelView::mapParent(parent, tabList, environment);
    createComboBox();
    if (!fStringList.isEmpty())
        invalidate(nullptr);
}

void KelCombobox::createComboBox()
{
    if (GetSafeHwnd())
        DestroyWindow();
    fEditWindow = fListWindow = nullptr;
    DWORD style = kNativeType[fPopdownType] | WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_AUTOHSCROLL;
    if (fPopdownType == kelShowList)
        style |= CBS_NOINTEGRALHEIGHT;
    if (fPopdownType == kelEditPopdownList)
        style |= kEditPopdownStyleBit;
    if (!viewIsRearranging())
        style |= WS_CLIPSIBLINGS;
    KelContainer* parent = getParentContainer();
    HWND parentWindow = parent ? parent->getHWND() : nullptr;
    setCWnd(this);
    const KelRect& bounds = getBounds();
    // The view's own address is the control's identifier.
    auto* id = reinterpret_cast<HMENU>(static_cast<KelView*>(this));
    KelView::CreateScope creating(this);
    if (!CreateEx(0, "COMBOBOX", " ", style, static_cast<int>(bounds.left), static_cast<int>(bounds.top),
                  static_cast<int>(bounds.width()), 0, parentWindow, id, nullptr))
        return;
    applyFont();
    overrideProcs();
}

void KelCombobox::overrideProcs()
{
    HWND window = GetSafeHwnd();
    if (!window || fPopdownType == kelPopdownList)
        return;
    fEditWindow = ::GetWindow(window, GW_CHILD);
    if (fPopdownType == kelEditPopdownList) {
        replaceProc(fEditWindow, fDropDownEditProc, dropDownEditProc);
        return;
    }
    fListWindow = fEditWindow ? ::GetWindow(fEditWindow, GW_HWNDNEXT) : nullptr;
    char firstClass[20] {};
    if (fEditWindow)
        ::GetClassName(fEditWindow, firstClass, sizeof firstClass);
    if (_stricmp(firstClass, "edit") != 0)
        std::swap(fEditWindow, fListWindow);
    if (fListWindow) {
        if (!fListProc)
            fListProc = reinterpret_cast<WNDPROC>(GetWindowLong(fListWindow, GWL_WNDPROC));
        SetWindowLong(fListWindow, GWL_WNDPROC,
                      reinterpret_cast<LONG>(viewIsRearranging() ? listProc : fListProc));
    }
    replaceProc(fEditWindow, fEditProc, editProc);
}

LRESULT KelCombobox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A window that goes is no longer the one dropped down, however it goes.
    if (message == WM_DESTROY && fCurrentPopdownWindow == GetSafeHwnd())
        fCurrentPopdownWindow = nullptr;
    if (message == WM_SETCURSOR) {
        if (KelSetCursor::fSetCursorScope) {
            SetCursor(getCurrentCursorHandle());
            KelCursor* cursor = getCursor();
            if (cursor && cursor->getName() == KEL_WAIT) {
                if (CWinApp* app = AfxGetApp())
                    app->DoWaitCursor(0);
            }
            return 1;
        }
        const bool overEdit = fEditWindow && reinterpret_cast<HWND>(wParam) == fEditWindow && !viewIsRearranging();
        setCursor(new KelCursor(overEdit ? KEL_TEXT_BEAM : KEL_ARROW));
        return 1;
    }
    // A combo box that is being destroyed is held by nobody and takes no
    // message as a view.
    if (getRefCount() == 0)
        return CComboBox::WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    KelRef<KelView> view(this);
    if (kelSystemWinProc(result, GetSafeHwnd(), message, wParam, lParam, view))
        return result;
    return CComboBox::WindowProc(message, wParam, lParam);
}

// ==== the list protocol

void KelCombobox::invalidate(KelBaseArray* array)
{
    KelProbeClientActiveGuard guard(true);
    // Changes of another array's elements are no news of this list.
    if (array != fArray || !array)
        fQueryHandler = nullptr;
    fArray = array;
    if (array && fStringFieldName != KelAtom()) {
        KelString query("[]{ nameChanged:'");
        query += fStringFieldName;
        query += "'}";
        fQueryHandler = array->probeQuery(KelAtom(), query, this);
    }
    fCurrentIndex = -1;
    resetContent();
    KelTypedSeq* seq = strings();
    if (!array && !seq) {
        if (viewIsEnabled())
            disableView();
        return;
    }
    if (getEditor() || seq) {
        const long count = seq ? seq->getLength() : array->length();
        for (long i = 0; i < count; ++i) {
            KelString text = seq ? KelString(seq->get(i)) : getStringFromData(array->elementAt(i));
            send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(text)));
            if (!seq && array->isSelected(i, fSelectionID, nullptr)) {
                select(i, true);
                fCurrentIndex = i;
            }
        }
    }
    if (fPopdownType == kelShowList && fSizeToVerticalData)
        requestNewBounds(this, false);
}

void KelCombobox::insert(long index, KelDataObject& data)
{
    // The end of the list is the last place an item can go.
    if (index < 0 || index > getCount())
        return;
    KelString text = getStringFromData(data.getValue(nullptr));
    const long inserted =
        static_cast<long>(send(CB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(static_cast<const char*>(text))));
    if (inserted < 0)
        return;
    sLastInsertedIndex = inserted;
    const long count = getCount();
    if (fPopdownType == kelShowList && fSizeToVerticalData && count >= fMinLines && count <= fMaxLines)
        requestNewBounds(this, false);
}

long KelCombobox::add(KelDataObject&)
{
    return -1;
}

void KelCombobox::set(long index, KelDataObject& data)
{
    if (index < 0 || index >= getCount())
        return;
    const long selected = getCurrentSelect();
    deleteString(index);
    insert(index, data);
    if (selected == index)
        select(index, true);
}

void KelCombobox::remove(long index)
{
    if (index < 0 || index >= getCount())
        return;
    if (index == fCurrentIndex) {
        select(index, false);
        fCurrentIndex = -1;
    } else if (fCurrentIndex > index) {
        // The current item moves up with the items behind the removed one.
        --fCurrentIndex;
    }
    deleteString(index);
    const long count = getCount();
    if (fPopdownType == kelShowList && fSizeToVerticalData && count >= fMinLines && count <= fMaxLines)
        requestNewBounds(this, false);
}

void KelCombobox::removeAll()
{
    resetContent();
    fCurrentIndex = -1;
    if (fPopdownType == kelShowList && fSizeToVerticalData)
        requestNewBounds(this, false);
}

void KelCombobox::select(long index, bool isSelected)
{
    const long count = getCount();
    if (index < 0 || index > count)
        return;
    if (fArray && static_cast<long>(fArray->fCurrentSelectionID) != fSelectionID)
        return;
    send(CB_SETCURSEL, WPARAM(isSelected && index < count ? index : -1));
}

long KelCombobox::getCurrentSelect()
{
    return static_cast<long>(send(CB_GETCURSEL));
}

void KelCombobox::setCurrentSelect(long index)
{
    if (index < 0 || index >= getCount()) {
        send(CB_SETCURSEL, WPARAM(-1));
        fCurrentSelected = -1L;
        return;
    }
    select(index, true);
    fCurrentSelected = index;
}

long KelCombobox::seqLength()
{
    return getCount();
}

void KelCombobox::getCurrentString(KelAtom& text)
{
    KelString item;
    if (fCurrentIndex >= 0 && fCurrentIndex < getCount())
        getLBText(fCurrentIndex, item);
    text = KelAtom(static_cast<const char*>(item));
}

void KelCombobox::acceptQueryResults(const KelAtom&, const KelTable& results)
{
    if (results.getLength() < 2)
        return;
    const long index = static_cast<long>(results.get(0L));
    if (index < 0 || index >= getCount())
        return;
    const bool wasSelected = getCurrentSelect() == index;
    KelString text(results.get(1L));
    deleteString(index);
    send(CB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(static_cast<const char*>(text)));
    if (wasSelected)
        select(index, true);
}

KelString KelCombobox::getStringFromData(const KelData& data)
{
    return kelElementText(data, fStringMemberIndex, fStringMemberIsFunction, "String field not set yet");
}

// ==== typed text

KelString KelCombobox::editText()
{
    HWND window = GetSafeHwnd();
    if (!window)
        return KelString();
    const long length = static_cast<long>(::SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
    std::string buffer(static_cast<std::size_t>(std::max(0L, length)) + 2, '\0');
    ::SendMessage(window, WM_GETTEXT, WPARAM(buffer.size()), reinterpret_cast<LPARAM>(buffer.data()));
    return KelString(buffer.c_str());
}

void KelCombobox::selectInputString()
{
    KelString text = editText();
    const long index = findStringSelect(-1, text);
    if (index < 0 || index >= getCount() || !fArray)
        return;
    fArray->singleSelectAt(index, fSelectionID, nullptr);
    fCurrentIndex = index;
}

void KelCombobox::insertInputString(bool leaving)
{
    if (!fCanInsertElements)
        return;
    KelString text = editText();
    const long found = fUseExactStringToSelect ? findStringExact(-1, text) : findString(-1, text);
    long target = found;
    if (found < 0 && !text.isEmpty() && !sAddingTypedText && fArray) {
        KelData element;
        bool made = true;
        if (fElementType == kelAtomKelString) {
            element = KelData(text);
        } else if (fElementType != KelAtom()) {
            // Only an object of the class takes the text; anything else is
            // let go and nothing is added.
            KelProbeObject* created = KelMetaObject::createFromName(fElementType, nullptr);
            auto* object = dynamic_cast<KelObject*>(created);
            if (object) {
                object->setField(fStringMemberIndex, KelData(text));
                element = KelData(static_cast<const KelProbeObject*>(object));
            } else {
                delete created;
                made = false;
            }
        }
        if (made) {
            KelRef<KelObject> hold(element.getType() == kelObjectType
                                       ? dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(element))
                                       : nullptr);
            sLastInsertedIndex = -1;
            AddingTypedText adding;
            fArray->addData(element);
            target = sLastInsertedIndex;
        }
    }
    if (target < 0 || target >= getCount() || !fArray)
        return;
    if (target != getCurrentSelect()) {
        fArray->singleSelectAt(target, fSelectionID, nullptr);
        fCurrentIndex = target;
    }
    if (!leaving)
        fArray->superSelectAt(target, fSelectionID, nullptr);
}

// ==== help context

bool KelCombobox::hasHelpContextString()
{
    if (fUseHelpContextString)
        return KelBridge::getHelpContextString() != KelAtom();
    return fCurrentIndex > 0;
}

KelAtom KelCombobox::getHelpContextString()
{
    if (fUseHelpContextString)
        return KelBridge::getHelpContextString();
    KelAtom text("");
    if (fCurrentIndex > 0)
        getCurrentString(text);
    return text;
}

// ==== the native control's operations

void KelCombobox::getCurrentSelect(KelRect& dropped)
{
    RECT rect {};
    send(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rect));
    dropped = KelRect(rect.left, rect.top, rect.right, rect.bottom);
}

void KelCombobox::getEditSelect(long& start, long& end)
{
    DWORD selection = static_cast<DWORD>(send(CB_GETEDITSEL, 0, 0));
    start = LOWORD(selection);
    end = HIWORD(selection);
}

bool KelCombobox::setEditSelect(long start, long end)
{
    return send(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end))) != 0;
}

int KelCombobox::setItemHeight(long index, long height)
{
    return static_cast<int>(send(CB_SETITEMHEIGHT, WPARAM(index), LPARAM(height)));
}

int KelCombobox::getLBText(long index, KelString& text)
{
    const int length = getLBTextLength(index);
    if (length < 0) {
        text = KelString();
        return length;
    }
    std::string buffer(static_cast<std::size_t>(length) + 4, '\0');
    const int copied = static_cast<int>(send(CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer.data())));
    text = KelString(buffer.c_str());
    return copied;
}

int KelCombobox::findString(long start, KelString& key)
{
    return static_cast<int>(send(CB_FINDSTRING, WPARAM(start), reinterpret_cast<LPARAM>(static_cast<const char*>(key))));
}

int KelCombobox::findStringExact(long start, KelString& key)
{
    return static_cast<int>(
        send(CB_FINDSTRINGEXACT, WPARAM(start), reinterpret_cast<LPARAM>(static_cast<const char*>(key))));
}

int KelCombobox::findStringSelect(long start, KelString& key)
{
    return static_cast<int>(
        send(CB_SELECTSTRING, WPARAM(start), reinterpret_cast<LPARAM>(static_cast<const char*>(key))));
}

bool KelCombobox::hideCurrentDropDown()
{
    if (!fCurrentPopdownWindow)
        return true;
    return ::SendMessage(fCurrentPopdownWindow, CB_SHOWDROPDOWN, FALSE, 0) != 0;
}

// ==== notifications and messages

void KelCombobox::resizeForDropDown(bool dropped)
{
    KelStyle* style = sizeStyle();
    const long textHeight = style ? style->textHeight() : 0;
    long height = fEditHeight;
    if (dropped) {
        long lines = fDesiredLines;
        if (fSizeToVerticalData)
            lines = std::min(std::max(static_cast<long>(getCount()), fMinLines), fMaxLines);
        height = (lines + 1) * textHeight + fEditHeight;
    }
    SetWindowPos(nullptr, 0, 0, static_cast<int>(getBounds().width()), static_cast<int>(height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    fCurrentPopdownWindow = dropped ? GetSafeHwnd() : nullptr;
}

bool KelCombobox::handleNotification(UINT code)
{
    switch (code) {
    case CBN_SELCHANGE: {
        const long index = getCurrentSelect();
        if (index < 0)
            break;
        if (fArray)
            fArray->singleSelectAt(index, fSelectionID, nullptr);
        else
            fCurrentSelected = index;
        fCurrentIndex = index;
        break;
    }
    case CBN_DBLCLK:
        if (fArray)
            fArray->superSelectAt(getCurrentSelect(), 0, nullptr);
        break;
    case CBN_SETFOCUS: {
        KelView* focused = getCurrentFocusView();
        if (focused == this)
            break;
        KelRef<KelView> previous(focused);
        if (focused)
            focused->focus(kelFocusLost);
        focus(kelFocusGained);
        fCurrentFocusView = this;
        break;
    }
    case CBN_KILLFOCUS:
        insertInputString(true);
        if (fSelectCurrentInputString && fPopdownType != kelPopdownList)
            selectInputString();
        if (fPopdownType != kelShowList && send(CB_GETDROPPEDSTATE) == 1)
            send(CB_SHOWDROPDOWN, FALSE);
        break;
    case CBN_DROPDOWN:
        resizeForDropDown(true);
        break;
    case CBN_CLOSEUP:
        resizeForDropDown(false);
        break;
    default:
        break;
    }
    return true;
}

void KelCombobox::paintShowList()
{
    HWND window = GetSafeHwnd();
    KelContainer* parent = getParentContainer();
    KelStyle* style = parent ? parent->getStyle() : getStyle();
    if (!window || !style)
        return;
    RECT client {};
    ::GetClientRect(window, &client);
    HRGN region = CreateRectRgn(client.left, client.top, client.right, client.bottom);
    for (HWND child : { fEditWindow, fListWindow }) {
        if (!child)
            continue;
        RECT area {};
        ::GetWindowRect(child, &area);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);
        HRGN covered = CreateRectRgn(area.left, area.top, area.right, area.bottom);
        CombineRgn(region, region, covered, RGN_DIFF);
        DeleteObject(covered);
    }
    SolidBrush background(static_cast<COLORREF>(static_cast<unsigned long>(style->getFilledColor())));
    WindowDC dc(window);
    FillRgn(dc.get(), region, background.get());
    DeleteObject(region);
}

void KelCombobox::paintEditPopdown()
{
    HWND window = GetSafeHwnd();
    KelContainer* parent = getParentContainer();
    KelStyle* style = parent ? parent->getStyle() : getStyle();
    if (!window || !style || !fEditWindow)
        return;
    RECT edit {};
    ::GetClientRect(fEditWindow, &edit);
    const KelRect drawable = getDrawableBounds();
    RECT strip { static_cast<LONG>(drawable.left + edit.right), static_cast<LONG>(drawable.top),
                 static_cast<LONG>(drawable.left + edit.right + GetSystemMetrics(SM_CXVSCROLL)),
                 static_cast<LONG>(drawable.top + edit.bottom) };
    SolidBrush background(static_cast<COLORREF>(static_cast<unsigned long>(style->getFilledColor())));
    WindowDC dc(window);
    FillRect(dc.get(), &strip, background.get());
}

bool KelCombobox::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag)
{
    if (flag) {
        result = 0;
        return handleNotification(HIWORD(wParam));
    }
    switch (message) {
    case WM_PAINT:
        if (fPopdownType == kelShowList) {
            paintShowList();
            result = CComboBox::DefWindowProc(message, wParam, lParam);
            result = 0;
            return true;
        }
        if (fPopdownType == kelEditPopdownList && !kelIsWin95Interface()) {
            CComboBox::DefWindowProc(message, wParam, lParam);
            paintEditPopdown();
            result = 0;
            return true;
        }
        return false;
    case kEnterReleased:
        if (fCanInsertElements)
            insertInputString(false);
        result = 0;
        return true;
    case WM_KEYUP:
        if (wParam == VK_DELETE) {
            if (fCanDeleteElements && fArray && fArray->length() != 0)
                fArray->removeSelected(false, fSelectionID, nullptr);
            else
                kelBeep(static_cast<KelBeepType>(0));
        } else if (wParam == VK_F1) {
            kelInputLinks().displayHelp(this);
            result = 1;
        }
        return false;
    case WM_KILLFOCUS:
        // Kept once: a second loss would save the empty slot over it.
        if (!sSavedButtonUp)
            sSavedButtonUp = setSystemMessageHandler(nullptr, WM_LBUTTONUP);
        return false;
    case WM_LBUTTONUP:
        if (sSavedButtonUp) {
            setSystemMessageHandler(sSavedButtonUp, WM_LBUTTONUP);
            sSavedButtonUp = nullptr;
        }
        return false;
    default:
        return false;
    }
}

// ==== drawing

void KelCombobox::draw(KelRect area)
{
    if (!metaFileDraw())
        return;
    KelView::draw(area);
    KelDC dc(*this, area, false);
    KelRect inner(area.left + 2, area.top + 2, area.right - 2, area.bottom - 2);
    const long side = inner.height();
    KelRect button(inner.right - side, inner.top, inner.right, inner.bottom);
    dc.setFilledColor(KelColor(192, 192, 192));
    dc.fillRect(button);
    KelRect edge(button.left, button.top, button.right - 1, button.bottom - 1);
    dc.setLineThickness(1);
    dc.setLineColor(KelColor(0, 0, 0));
    dc.drawLine(KelPoint(edge.left, edge.bottom), KelPoint(edge.right, edge.bottom));
    dc.drawLine(KelPoint(edge.right, edge.top), KelPoint(edge.right, edge.bottom + 1));
    dc.setLineColor(KelColor(255, 255, 255));
    dc.drawLine(KelPoint(edge.left, edge.top), KelPoint(edge.right, edge.top));
    dc.drawLine(KelPoint(edge.left, edge.top), KelPoint(edge.left, edge.bottom));
    dc.setLineColor(KelColor(128, 128, 128));
    dc.drawLine(KelPoint(edge.left + 1, edge.bottom - 1), KelPoint(edge.right - 1, edge.bottom - 1));
    dc.drawLine(KelPoint(edge.right - 1, edge.top + 1), KelPoint(edge.right - 1, edge.bottom));
    dc.setLineColor(KelColor(0, 0, 0));
    dc.drawPropTriangle(button, KelDC::kelApexDown, 33);
}

// ==== class glue: fCurrentSelected and the seventeen functions called by
// name

KEL_FNOFT_H(KelCombobox)
KEL_FNOFT_V(KelCombobox, void, (KelBaseArray*), 0)
KEL_FNOFT_V(KelCombobox, void, (long, KelDataObject&), 1)
KEL_FNOFT_V(KelCombobox, long, (KelDataObject&), 2)
KEL_FNOFT_V(KelCombobox, void, (long, KelDataObject&), 3)
KEL_FNOFT_V(KelCombobox, void, (long), 4)
KEL_FNOFT_V(KelCombobox, void, (), 5)
KEL_FNOFT_V(KelCombobox, void, (long, bool), 6)
KEL_FNOFT_V(KelCombobox, bool, (long, long), 7)
KEL_FNOFT_V(KelCombobox, int, (long, long), 8)
KEL_FNOFT_V(KelCombobox, bool, (long), 9)
KEL_FNOFT_V(KelCombobox, void, (bool), 10)
KEL_FNOFT_V(KelCombobox, int, (long, KelString&), 11)
KEL_FNOFT_V(KelCombobox, int, (long, KelString&), 12)
KEL_FNOFT_V(KelCombobox, int, (long, KelString&), 13)
KEL_FNOFT_V(KelCombobox, int, (bool), 14)
KEL_FNOFT_V(KelCombobox, long, (), 15)
KEL_FNOFT_V(KelCombobox, void, (long), 16)
KEL_FNOFT_T(KelCombobox)
KEL_FNOFT_E(KelCombobox, invalidate, kelAdapter)
KEL_FNOFT_E(KelCombobox, insert, kelAdapter)
KEL_FNOFT_E(KelCombobox, add, kelAdapter)
KEL_FNOFT_E(KelCombobox, set, kelAdapter)
KEL_FNOFT_E(KelCombobox, remove, kelAdapter)
KEL_FNOFT_E(KelCombobox, removeAll, kelAdapter)
KEL_FNOFT_E(KelCombobox, select, kelAdapter)
KEL_FNOFT_E(KelCombobox, setEditSelect, kelAdapter)
KEL_FNOFT_E(KelCombobox, setItemHeight, kelAdapter)
KEL_FNOFT_E(KelCombobox, limitText, kelAdapter)
KEL_FNOFT_E(KelCombobox, showDropDown, kelAdapter)
KEL_FNOFT_E(KelCombobox, findString, kelAdapter)
KEL_FNOFT_E(KelCombobox, findStringExact, kelAdapter)
KEL_FNOFT_E(KelCombobox, findStringSelect, kelAdapter)
KEL_FNOFT_E(KelCombobox, setExtendedUI, kelAdapter)
KEL_FNOFT_E(KelCombobox, getCurrentSelect, kelAdapter)
KEL_FNOFT_E(KelCombobox, setCurrentSelect, kelAdapter)
KEL_FNOFT_ET(KelCombobox)
KEL_FNOPT_H(KelCombobox, KelView, 17)
KEL_FNOPT_E(KelCombobox, 0)
KEL_FNOPT_E(KelCombobox, 1)
KEL_FNOPT_E(KelCombobox, 2)
KEL_FNOPT_E(KelCombobox, 3)
KEL_FNOPT_E(KelCombobox, 4)
KEL_FNOPT_E(KelCombobox, 5)
KEL_FNOPT_E(KelCombobox, 6)
KEL_FNOPT_E(KelCombobox, 7)
KEL_FNOPT_E(KelCombobox, 8)
KEL_FNOPT_E(KelCombobox, 9)
KEL_FNOPT_E(KelCombobox, 10)
KEL_FNOPT_E(KelCombobox, 11)
KEL_FNOPT_E(KelCombobox, 12)
KEL_FNOPT_E(KelCombobox, 13)
KEL_FNOPT_E(KelCombobox, 14)
KEL_FNOPT_E(KelCombobox, 15)
KEL_FNOPT_E(KelCombobox, 16)
KEL_FNOPT_T(KelCombobox)
KEL_FIOFT_H(KelCombobox)
KEL_FIOFT_V(KelCombobox, KelNum<long>, 0)
KEL_FIOFT_T(KelCombobox)
KEL_FIOFT_E(KelCombobox, fCurrentSelected)
KEL_FIOFT_ET(KelCombobox)
KEL_FIOPT_H(KelCombobox, KelView, 1)
KEL_FIOPT_E(KelCombobox, 0, 0)
KEL_FIOPT_T(KelCombobox)

KEL_CTC(KelCombobox, 0, KEL_VIEWS)
KEL_CREATE(KelCombobox)
KEL_GET_MO(KelCombobox)
