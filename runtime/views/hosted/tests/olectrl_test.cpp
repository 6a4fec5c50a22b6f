// Hosted controls against the tests' gauge: the description's sizes, the
// control made at mapping with the values that waited for it, properties by
// member id both ways, probes on set and on the control's change notices,
// stock events as window messages, fonts and pictures, enumeration values by
// their pretty tags, and failures shown and never taken for success.
#include "gauge.hpp"
#include "ranges/tests/parentwindow.hpp"

#include <olectrl.hpp>
#include <oleobj.hpp>
#include <style.hpp>

#include <arglist.hpp>
#include <bitmap.hpp>
#include <enumvalue.hpp>
#include <font.hpp>
#include <icon.hpp>
#include <kelclass.hpp>
#include <kelenum.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace hostedtests;

namespace {

// A probe listener that counts its notices. It must outlive its registration, so the tests remove
// their probes before the listener leaves scope.
class Heard : public KelProbeObject {
public:
    void heard(KelProbeObject*) { ++fCount; }
    // The cast turns a member of Heard into a member pointer of the base, which is valid only when
    // the listener registered with it really is a Heard.
    static KelProbeCallback callback() { return static_cast<KelProbeCallback>(&Heard::heard); }
    int fCount { 0 };
};

// A control that keeps the window messages it is sent.
class LoggedControl : public KelOleControl {
public:
    struct Sent {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Sent> fSent;

protected:
    // The base is not called: a message is recorded and answered with 0, so the tests can send
    // events to a control that has no window.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        fSent.push_back({ message, wParam, lParam });
        return 0;
    }
};

// Pretty tags of the sample enumeration: "1", "3" and "7".
KelTypedSeq* levelTags(const KelAtom& name)
{
    // Built on the first call and shared by later ones. A tag's position is the enumeration's
    // value and its text is what the control stores, so position 2 stands for 7.
    static KelTypedSeq* tags = [] {
        auto* seq = new KelTypedSeq(kelAtomType, 3, false);
        for (const char* t : { "1", "3", "7" })
            seq->pushValue(KelData(KelAtom(t)));
        return seq;
    }();
    return name == "ViewsSampleLevel" ? tags : nullptr;
}

KelTable table(std::vector<std::pair<const char*, KelData>> entries)
{
    KelTable t;
    for (auto& [key, value] : entries)
        t.set(KelAtom(key), value);
    return t;
}

} // namespace

// Registers everything a hosted gauge needs to come alive: a window class, a class factory, two
// metaclasses and the tag hook. A test calls describe to make the view, then map if it needs a
// real control; TearDown undoes it all and checks that no gauge is left.
class HostedControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        twResetWindows();
        // Deleting first clears any style list still standing, so each test starts from a fresh
        // one.
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        WNDCLASS wc {};
        // CreateControlWindow makes its window from this class by name, so the class has to exist
        // before a test maps the view.
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = kGaugeWindowClass;
        RegisterClass(&wc);
        // The factory is a member of the fixture and ignores reference counts, so it must stay
        // registered no longer than the fixture lives; the cookie is what TearDown revokes it by.
        ASSERT_EQ(CoRegisterClassObject(kGaugeClass, &fFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &fCookie),
                  S_OK);
        fGaugeMeta = std::make_unique<KelRTMetaObject>(KelAtom("ViewsSampleGauge"), "VIEWS_TESTS",
                                                       KelMetaObject::kelMetaClass, sizeof(KelOleControl), nullptr,
                                                       nullptr, nullptr, false);
        fDialMeta = std::make_unique<KelRTMetaObject>(KelAtom("ViewsSampleDial"), "VIEWS_TESTS",
                                                      KelMetaObject::kelMetaClass, sizeof(KelOleObject), nullptr,
                                                      nullptr, nullptr, false);
        // The hook is shared by the whole process, so the earlier one is kept for TearDown to put
        // back.
        fPreviousTags = KelEnumeration::getEnumPrettyTagListFunction();
        KelEnumeration::setEnumPrettyTagListFunction(levelTags);
        fParent.open(300, 200);
        twResetMessageBoxes();
        // Cleared so that a test can tell a gauge made by its own mapping from one left by an
        // earlier test.
        lastGauge() = nullptr;
    }
    void TearDown() override
    {
        // The control's window may have taken the focus.
        KelView::fCurrentFocusView = nullptr;
        KelView::fCurrentView = nullptr;
        // The view goes before the metaclasses it refers to and before the gauges are counted. A
        // test that never called describe passes null here.
        fParent.close(fControl);
        fControl = nullptr;
        KelEnumeration::setEnumPrettyTagListFunction(fPreviousTags);
        fDialMeta.reset();
        fGaugeMeta.reset();
        CoRevokeClassObject(fCookie);
        KelStyle::deleteStyleList();
        EXPECT_EQ(liveGauges(), 0) << "every gauge is released";
        twResetWindows();
    }

    // A gauge view from a stored description, not yet mapped.
    template <class View = KelOleControl>
    View& describe(std::vector<std::pair<const char*, KelData>> entries)
    {
        // The entries go into the instance's table and the class name into the parent's, so every
        // described view finds its class through the parent. Call it once in a test: fControl
        // remembers one view, and TearDown closes just that one.
        KelTable instance = table(entries);
        KelTable parent = table({ { "OLE Type Name", KelData(KelAtom("ViewsSampleGauge")) } });
        auto* view = new View;
        fControl = view;
        view->setProperties(instance, parent, false);
        return *view;
    }
    // Needs describe first, since it inserts the view that describe left in fControl. Inserting is
    // what makes the gauge and its window.
    void map() { fParent.insert(fControl, KelRect(10, 10, 110, 60)); }
    long field(const char* name) { return fGaugeMeta->getFieldIndex(KelAtom(name)); }

    GaugeFactory fFactory;
    DWORD fCookie { 0 };
    std::unique_ptr<KelRTMetaObject> fGaugeMeta;
    std::unique_ptr<KelRTMetaObject> fDialMeta;
    KelEnumeration::PrettyTagListFunction fPreviousTags { nullptr };
    RangeParentWindow fParent;
    KelOleControl* fControl { nullptr };
};

TEST_F(HostedControl, SizesComeFromTheDescriptionAndAFixedAxisAnswersItsDesiredSize)
{
    // Two sets of defaults are told apart: a view that was never described has a minimum of 10 and
    // a desired size of 100, while an empty description yields 50 and 150. The maximum is 800 in
    // both.
    KelOleControl fresh;
    EXPECT_EQ(fresh.minDrawableWidth(), 10);
    EXPECT_EQ(fresh.desiredDrawableHeight(), 100);
    EXPECT_EQ(fresh.maxDrawableHeight(), 800);

    KelOleControl& plain = describe({});
    EXPECT_EQ(plain.minDrawableWidth(), 50);
    EXPECT_EQ(plain.desiredDrawableWidth(), 150);
    EXPECT_EQ(plain.maxDrawableWidth(), 800);
    EXPECT_EQ(plain.minDrawableHeight(), 50);
    EXPECT_EQ(plain.maxDrawableHeight(), 800);

    // On an axis that does not stretch, the minimum and maximum both collapse to the desired size:
    // 120 across and 40 down. The two keys differ in the case of "In" on purpose, to cover both
    // spellings.
    KelTable fixed = table({ { "Stretchable In X", KelData(false) }, { "Desired Width", KelData(120L) },
                             { "Stretchable in Y", KelData(false) }, { "Desired Height", KelData(40L) } });
    KelTable none;
    plain.setProperties(fixed, none, false);
    EXPECT_EQ(plain.minDrawableWidth(), 120);
    EXPECT_EQ(plain.maxDrawableWidth(), 120);
    EXPECT_EQ(plain.minDrawableHeight(), 40) << "the older key is read too";
    EXPECT_EQ(plain.maxDrawableHeight(), 40);
}

TEST_F(HostedControl, TheDescriptionNamesTheClassAndItsMembers)
{
    KelOleControl& gauge = describe({});
    ASSERT_EQ(gauge.getOleClass(), fGaugeMeta.get());
    EXPECT_EQ(gauge.GetClsid(), kGaugeClass);
    EXPECT_EQ(gauge.getFieldMemid(field("caption")), kCaption);
    EXPECT_EQ(gauge.getFieldVarType(field("font")), 26);
    // 0 and -1 are different answers: the caption is listed as not bindable, the level is not
    // listed at all.
    EXPECT_EQ(gauge.getFieldBindable(field("caption")), 0);
    EXPECT_EQ(gauge.getFieldBindable(field("level")), -1) << "no entry";
    EXPECT_EQ(gauge.getFunctionMemid(fGaugeMeta->getFunctionIndex(KelAtom("add"))), kAdd);
    // With a class that is not a control's, the lookups still answer, with -1 for a member id and
    // an all-zero class id.
    KelOleControl other;
    other.setMetaObject(fDialMeta.get());
    EXPECT_EQ(other.getOleClass(), nullptr) << "an automation object's class is not a control's";
    EXPECT_EQ(other.getFieldMemid(field("caption")), -1);
    EXPECT_EQ(other.GetClsid(), GUID {});
}

TEST_F(HostedControl, ValuesGivenBeforeMappingReachTheNewControlAndEqualOnesAreNotWrittenAgain)
{
    KelOleControl& gauge = describe({ { "caption", KelData(KelString("Fuel")) }, { "value", KelData(5L) } });
    EXPECT_EQ(gauge.getIDispatch(), nullptr);
    EXPECT_EQ(lastGauge(), nullptr) << "no control before mapping";
    // Nothing is mapped yet, so this 5 can come only from the values the view holds back for the
    // control.
    KelData waiting;
    gauge.getField(field("value"), waiting);
    EXPECT_EQ(static_cast<long>(waiting), 5) << "an unmapped control answers what waits";
    map();
    ASSERT_NE(lastGauge(), nullptr);
    ASSERT_NE(gauge.getIDispatch(), nullptr);
    EXPECT_EQ(lastGauge()->fWindow, gauge.GetSafeHwnd());
    EXPECT_EQ(lastGauge()->fCaption, u"Fuel");
    EXPECT_EQ(lastGauge()->fValue, 5);

    // Counted after mapping, because handing over the waiting values has already put this member.
    const int puts = lastGauge()->puts(kValue);
    KelTable same = table({ { "value", KelData(5L) } });
    KelTable none;
    gauge.setProperties(same, none, false);
    EXPECT_EQ(lastGauge()->puts(kValue), puts) << "an equal value is not written again";
    // Exactly one more put shows that the comparison blocks equal values and not later writes
    // altogether.
    KelTable other = table({ { "value", KelData(6L) } });
    gauge.setProperties(other, none, false);
    EXPECT_EQ(lastGauge()->puts(kValue), puts + 1);
    EXPECT_EQ(lastGauge()->fValue, 6);

    gauge.setField(field("caption"), KelData(KelString("Oil")));
    EXPECT_EQ(lastGauge()->fCaption, u"Oil");
    KelData read;
    gauge.getField(field("caption"), read);
    EXPECT_STREQ(static_cast<const char*>(KelString(read)), "Oil");

    // Arguments are pushed in call order. The gauge answers the first times 100 plus the second,
    // so 304 also proves that 3 and 4 were not swapped on the way.
    KelParameterList call;
    call.push(nullptr, KelData(3L));
    call.push(nullptr, KelData(4L));
    ASSERT_TRUE(gauge.functionInvoke(fGaugeMeta->getFunctionIndex(KelAtom("add")), call));
    KelData answer;
    call.getReturnValue(answer);
    EXPECT_EQ(static_cast<long>(answer), 304);
}

TEST_F(HostedControl, ProbesFireOnSetForPlainPropertiesAndOnTheControlsNoticeForBindableOnes)
{
    KelOleControl& gauge = describe({});
    map();
    // The two fields reach their probes by different routes. Setting the caption makes the view
    // fire by itself; setting the value makes the gauge call OnChanged on its site, and the view
    // fires on that. Were the view to fire on the set as well, the value's count would be 2.
    Heard caption, value;
    ASSERT_GE(gauge.addFieldProbe(field("caption"), Heard::callback(), &caption, 1), 0);
    ASSERT_GE(gauge.addFieldProbe(field("value"), Heard::callback(), &value, 1), 0);
    gauge.setField(field("caption"), KelData(KelString("Fuel")));
    EXPECT_EQ(caption.fCount, 1) << "not bindable: the view fires";
    gauge.setField(field("value"), KelData(8L));
    EXPECT_EQ(value.fCount, 1) << "bindable: the control's change notice fires, once";
    // The counts so far are 1 and 1, so a sum still at 2 means this notice woke neither probe.
    AFX_EVENT unknown(AFX_EVENT::propChanged, 99);
    EXPECT_FALSE(gauge.OnCmdMsg(0, CN_EVENT, &unknown, nullptr));
    EXPECT_EQ(caption.fCount + value.fCount, 2) << "an id no field carries fires nothing";
    EXPECT_FALSE(gauge.OnCmdMsg(0, 0, &unknown, nullptr)) << "not an event";
    // The listeners are locals and the view lives until TearDown, so they have to be unhooked
    // here.
    gauge.removeFieldProbe(field("caption"), Heard::callback(), &caption);
    gauge.removeFieldProbe(field("value"), Heard::callback(), &value);
}

TEST_F(HostedControl, AFailedReadOrWriteIsShownLeavesTheValueEmptyAndFiresNothing)
{
    KelOleControl& gauge = describe({});
    map();
    // Emptied after mapping, so the two boxes counted below belong to the write and the read that
    // follow.
    twResetMessageBoxes();
    Heard broken;
    gauge.addFieldProbe(field("broken"), Heard::callback(), &broken, 1);
    gauge.setField(field("broken"), KelData(1L));
    EXPECT_EQ(broken.fCount, 0) << "a failed write is no change";
    // Starts out as 12 so that a void result shows the failed read cleared it, rather than that it
    // was never filled.
    KelData read(KelData(12L));
    gauge.getField(field("broken"), read);
    EXPECT_EQ(read.getType(), kelVoidType);
    EXPECT_EQ(twLastMessageBoxes().size(), 2u) << "each failure is shown";
    gauge.removeFieldProbe(field("broken"), Heard::callback(), &broken);
}

TEST_F(HostedControl, NothingIsInvokedWithoutAControl)
{
    // There is no call to map, so the view has no interface: a method reports false, a picture
    // reads as 0 and a font can be set, all without a message box.
    KelOleControl& gauge = describe({});
    KelParameterList call;
    EXPECT_FALSE(gauge.functionInvoke(fGaugeMeta->getFunctionIndex(KelAtom("add")), call));
    KelData picture;
    gauge.getField(field("picture"), picture);
    EXPECT_EQ(static_cast<long>(picture), 0);
    gauge.setField(field("font"), KelData(static_cast<KelProbeObject*>(new KelFont)));
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

TEST_F(HostedControl, FieldsBelowTheBaseIndexAreTheViewsOwn)
{
    KelOleControl& gauge = describe({});
    map();
    // Mapping may make calls of its own, so the count is taken after it and compared, not expected
    // to be zero.
    const size_t calls = lastGauge()->fCalls.size();
    KelData self;
    EXPECT_EQ(gauge.getField(0, self), static_cast<KelProbeObject*>(&gauge)) << "through the class's field table";
    EXPECT_EQ(gauge.getMemberFromIndex(0), nullptr);
    EXPECT_EQ(lastGauge()->fCalls.size(), calls) << "no call reaches the control";
}

// The button argument is a set of bits: 1 left, 2 right, 4 middle. The highest bit set picks the
// message while all of them go into the flags, so 3 is a right button message with both the left
// and right flags. In the shift argument 1 is Shift and 2 is Control. A press with no button at
// all becomes a mouse move.
TEST_F(HostedControl, MouseEventsBecomeMessagesByButtonAndShiftBits)
{
    struct Row {
        DISPID event;
        short button;
        short shift;
        UINT message;
        WPARAM flags;
    };
    const Row rows[] = {
        { DISPID_MOUSEDOWN, 1, 0, WM_LBUTTONDOWN, MK_LBUTTON },
        { DISPID_MOUSEDOWN, 2, 0, WM_RBUTTONDOWN, MK_RBUTTON },
        { DISPID_MOUSEDOWN, 3, 0, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON },
        { DISPID_MOUSEDOWN, 4, 0, WM_MBUTTONDOWN, MK_MBUTTON },
        { DISPID_MOUSEDOWN, 7, 3, WM_MBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL },
        { DISPID_MOUSEDOWN, 0, 1, WM_MOUSEMOVE, MK_SHIFT },
        { DISPID_MOUSEUP, 1, 0, WM_LBUTTONUP, MK_LBUTTON },
        { DISPID_MOUSEUP, 4, 2, WM_MBUTTONUP, MK_MBUTTON | MK_CONTROL },
        { DISPID_DBLCLICK, 2, 0, WM_RBUTTONDBLCLK, MK_RBUTTON },
        { DISPID_MOUSEMOVE, 1, 0, WM_MOUSEMOVE, MK_LBUTTON },
    };
    // Neither described nor mapped: the events are handed straight to OnCmdMsg and come out in
    // fSent.
    LoggedControl control;
    for (const Row& r : rows) {
        // Button, shift, x, y, passed last to first.
        VARIANT args[4];
        // Arguments of a dispatch call are stored in reverse, so the button, first in the event,
        // sits at index 3 and y at index 0.
        args[3].vt = args[2].vt = VT_I2;
        args[3].iVal = r.button;
        args[2].iVal = r.shift;
        args[1].vt = args[0].vt = VT_I4;
        args[1].lVal = 30;
        args[0].lVal = 40;
        DISPPARAMS params { args, nullptr, 4, 0 };
        AFX_EVENT event(AFX_EVENT::event, r.event, &params);
        control.fSent.clear();
        EXPECT_TRUE(control.OnCmdMsg(0, CN_EVENT, &event, nullptr)) << r.event << " " << r.button;
        ASSERT_EQ(control.fSent.size(), 1u);
        EXPECT_EQ(control.fSent[0].message, r.message) << r.event << " " << r.button;
        EXPECT_EQ(control.fSent[0].wParam, r.flags) << r.event << " " << r.button;
        // x is the low word and y the high word: 40 * 65536 + 30.
        EXPECT_EQ(control.fSent[0].lParam, MAKELPARAM(30, 40));
    }
    // An event with one argument instead of four is not refused outright: its button is ignored, a
    // mouse move with no flags is sent, and the result is false.
    VARIANT one[1];
    one[0].vt = VT_I2;
    one[0].iVal = 1;
    DISPPARAMS short_ { one, nullptr, 1, 0 };
    AFX_EVENT missing(AFX_EVENT::event, DISPID_MOUSEDOWN, &short_);
    control.fSent.clear();
    EXPECT_FALSE(control.OnCmdMsg(0, CN_EVENT, &missing, nullptr));
    ASSERT_EQ(control.fSent.size(), 1u);
    EXPECT_EQ(control.fSent[0].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(control.fSent[0].wParam, 0u);

    const std::pair<DISPID, UINT> keys[] = { { DISPID_KEYDOWN, WM_KEYDOWN }, { DISPID_KEYPRESS, WM_CHAR },
                                             { DISPID_KEYUP, WM_KEYUP } };
    // Key events carry no arguments here. Each still sends its message, but unlike a complete
    // mouse event it answers false.
    for (const auto& [id, message] : keys) {
        AFX_EVENT key(AFX_EVENT::event, id);
        control.fSent.clear();
        EXPECT_FALSE(control.OnCmdMsg(0, CN_EVENT, &key, nullptr));
        ASSERT_EQ(control.fSent.size(), 1u);
        EXPECT_EQ(control.fSent[0].message, message);
    }
    // An event that is neither mouse nor key sends no message.
    AFX_EVENT error(AFX_EVENT::event, -608);
    control.fSent.clear();
    EXPECT_FALSE(control.OnCmdMsg(0, CN_EVENT, &error, nullptr));
    EXPECT_TRUE(control.fSent.empty());
}

// A font of 16 pixels, bold and italic, whose stored point size (99) is not
// what the window makes of its height.
KelFontInfo* sixteenPixels(const KelAtom&)
{
    // Made once and shared by later calls, whatever name is asked for. The negative size is a
    // character height in pixels, and the 99 is a decoy: were it used, the control's font would
    // not come out at 12 points.
    static KelFontInfo* info = [] {
        auto* made = new KelFontInfo;
        made->name = KelString("Arial");
        made->size = -16;
        made->style = 3;
        made->pointSize = 99;
        made->underline = true;
        return made;
    }();
    return info;
}

TEST_F(HostedControl, AFontIsWrittenIntoTheControlsFontInPointsOfTheWindow)
{
    KelOleControl& gauge = describe({});
    map();
    // The lookup is replaced for this one write and put back before the checks; left in place it
    // would answer for fonts in later tests too.
    auto* previous = KelFont::getFontInfoFunc;
    KelFont::getFontInfoFunc = sixteenPixels;
    KelFont* font = new KelFont;
    // A reference of the test's own keeps the font alive while the temporary value that carries it
    // comes and goes.
    font->incrementRefCount();
    gauge.setField(field("font"), KelData(static_cast<KelProbeObject*>(font)));
    font->decrementRefCount();
    KelFont::getFontInfoFunc = previous;
    IFont* written = lastGauge()->fFont;
    // COM offers no way to read a count, so one is added and dropped again: Release returns what
    // is left, and 1 is the control's own.
    written->AddRef();
    EXPECT_EQ(written->Release(), 1u) << "only the control holds its font: every interface read is released";
    CY size {};
    ASSERT_EQ(written->get_Size(&size), S_OK);
    // A CY holds ten-thousandths. 16 pixels * 72 / 96 = 12 points, stored as 12 * 10000.
    EXPECT_EQ(size.int64, 120000) << "16 pixels at 96 an inch are 12 points";
    // Each flag starts at the opposite of what is expected, so a getter that wrote nothing would
    // fail the check.
    BOOL bold = FALSE, italic = FALSE, underline = FALSE, strike = TRUE;
    written->get_Bold(&bold);
    written->get_Italic(&italic);
    written->get_Underline(&underline);
    written->get_Strikethrough(&strike);
    EXPECT_TRUE(bold);
    EXPECT_TRUE(italic);
    EXPECT_TRUE(underline);
    EXPECT_FALSE(strike);
    BSTR name = nullptr;
    ASSERT_EQ(written->get_Name(&name), S_OK);
    EXPECT_EQ(std::u16string(name, SysStringLen(name)), u"Arial");
    SysFreeString(name);
}

TEST_F(HostedControl, ABitmapArrivesAsAHundredPixelPictureAndEachPictureTypeReadsBack)
{
    KelOleControl& gauge = describe({});
    map();
    KelData none;
    // The gauge begins with a picture of type none, which reads as a bitmap object that is empty,
    // not as a null object.
    gauge.getField(field("picture"), none);
    auto* empty = dynamic_cast<KelBitmap*>(static_cast<KelProbeObject*>(none));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isEmpty());

    // The source is 32 by 32, so the 100 by 100 found in the control's picture below can only come
    // from scaling on the way.
    KelBitmap* small = new KelBitmap(32, 32);
    small->incrementRefCount();
    gauge.setField(field("picture"), KelData(static_cast<KelProbeObject*>(small)));
    small->decrementRefCount();
    SHORT type = 0;
    lastGauge()->fPicture->get_Type(&type);
    ASSERT_EQ(type, PICTYPE_BITMAP);
    lastGauge()->fPicture->AddRef();
    EXPECT_EQ(lastGauge()->fPicture->Release(), 1u) << "only the control holds its picture";
    OLE_HANDLE handle = 0;
    lastGauge()->fPicture->get_Handle(&handle);
    BITMAP bits {};
    // An OLE_HANDLE is a 32-bit integer, so it is widened to pointer size before it can be used as
    // a GDI handle.
    ASSERT_NE(GetObject(reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(handle)), sizeof bits, &bits), 0);
    EXPECT_EQ(bits.bmWidth, 100);
    EXPECT_EQ(bits.bmHeight, 100);

    KelData bitmap;
    gauge.getField(field("picture"), bitmap);
    auto* read = dynamic_cast<KelBitmap*>(static_cast<KelProbeObject*>(bitmap));
    ASSERT_NE(read, nullptr);
    ASSERT_FALSE(read->isEmpty());
    BITMAP readBits {};
    GetObject(read->getResourceHandle(), sizeof readBits, &readBits);
    EXPECT_EQ(readBits.bmWidth, 100);

    // An icon: the object owns a copy, which outlives the picture.
    ICONINFO iconInfo {};
    iconInfo.fIcon = TRUE;
    iconInfo.hbmColor = CreateCompatibleBitmap(GetDC(nullptr), 16, 16);
    iconInfo.hbmMask = CreateBitmap(16, 16, 1, 1, nullptr);
    HICON original = CreateIconIndirect(&iconInfo);
    ASSERT_NE(original, nullptr);
    PICTDESC iconPicture {};
    iconPicture.cbSizeofstruct = sizeof iconPicture;
    iconPicture.picType = PICTYPE_ICON;
    iconPicture.icon.hicon = original;
    IPicture* icon = nullptr;
    // TRUE makes the picture the owner of the icon, so releasing the picture destroys the
    // original; the copy's survival is tested by that.
    ASSERT_EQ(OleCreatePictureIndirect(&iconPicture, IID_IPicture, TRUE, reinterpret_cast<void**>(&icon)), S_OK);
    // The picture is swapped inside the gauge without a put. The old one is released first, and
    // the reference from creation passes to the gauge.
    lastGauge()->fPicture->Release();
    lastGauge()->fPicture = icon;
    KelData iconValue;
    gauge.getField(field("picture"), iconValue);
    auto* kelIcon = dynamic_cast<KelIcon*>(static_cast<KelProbeObject*>(iconValue));
    ASSERT_NE(kelIcon, nullptr);
    EXPECT_NE(kelIcon->getResourceHandle(), nullptr);
    EXPECT_NE(kelIcon->getResourceHandle(), static_cast<void*>(original)) << "a copy, not the picture's own";
    lastGauge()->fPicture->Release();
    // Cleared because the gauge's destructor releases whatever picture it still finds.
    lastGauge()->fPicture = nullptr;
    ICONINFO copied {};
    EXPECT_TRUE(GetIconInfo(static_cast<HICON>(kelIcon->getResourceHandle()), &copied)) << "the copy outlives it";
    // GetIconInfo hands out new bitmaps, and CreateIconIndirect copied the ones it was given, so
    // both pairs are the test's to delete.
    DeleteObject(copied.hbmColor);
    DeleteObject(copied.hbmMask);
    DeleteObject(iconInfo.hbmColor);
    DeleteObject(iconInfo.hbmMask);

    // With no description the picture exists but has no type yet. fPicture is null at this point,
    // so there is nothing to release before storing it.
    IPicture* uninitialised = nullptr;
    ASSERT_EQ(OleCreatePictureIndirect(nullptr, IID_IPicture, TRUE, reinterpret_cast<void**>(&uninitialised)), S_OK);
    lastGauge()->fPicture = uninitialised;
    KelData nothing;
    gauge.getField(field("picture"), nothing);
    // A void value is mapped to -1 so that it fails: the read must yield a real value that
    // converts to 0.
    EXPECT_EQ(nothing.getType() == kelVoidType ? -1 : static_cast<long>(nothing), 0);
}

TEST_F(HostedControl, AnEnumerationPropertyTravelsByItsPrettyTag)
{
    KelOleControl& gauge = describe({});
    map();
    // Set directly in the gauge, so the view can learn of it only by reading the property.
    lastGauge()->fLevel = 3;
    KelTable& written = gauge.getProperties(false);
    const KelEnum level = static_cast<KelEnum>(written.get(KelAtom("level")));
    EXPECT_EQ(KelAtom(level.type(), 0), KelAtom("ViewsSampleLevel"));
    EXPECT_EQ(level.value(), 1) << "the tag \"3\" is at position 1";
    EXPECT_EQ(static_cast<long>(written.get(KelAtom("value"))), 0) << "a plain property as it is";

    // The way back: position 2 holds the tag "7", and 7 is what reaches the control.
    KelTable stored = table({ { "level", KelData(KelEnum(KelAtom("ViewsSampleLevel"), 2)) } });
    KelTable none;
    gauge.setProperties(stored, none, false);
    EXPECT_EQ(lastGauge()->fLevel, 7);
    // The table returned by getProperties is the caller's to delete.
    delete &written;
}

TEST_F(HostedControl, AnObjectPropertyBecomesAnAutomationObjectOnTheControlsInterface)
{
    KelOleControl& gauge = describe({});
    map();
    KelData dial;
    gauge.getField(field("dial"), dial);
    auto* object = dynamic_cast<KelOleObject*>(static_cast<KelProbeObject*>(dial));
    ASSERT_NE(object, nullptr);
    object->incrementRefCount();
    EXPECT_EQ(object->getOleClass(), fDialMeta.get());
    // The gauge answers the dial with its own interface, so the new object and the view must hold
    // the same pointer.
    EXPECT_EQ(object->getIDispatch(), gauge.getIDispatch());
    // Changed in the gauge after the object was made, so reading 42 shows the object asks the
    // control each time and keeps no copy.
    lastGauge()->fValue = 42;
    KelData value;
    object->getField(fDialMeta->getFieldIndex(KelAtom("value")), value);
    EXPECT_EQ(static_cast<long>(value), 42);
    object->decrementRefCount();
}
