// Property objects: the accelerator's text, key names and symbols, the
// dialog road of activate with its cancel, the editor-argument object over a
// dialog argument, the read-only text and the resource choice lists; the
// popup-dialog settings with their stored table and their conversions.
#include <earginfo.hpp>
#include <propobj.hpp>

#include <dialog.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

long keyIndex(const char* name)
{
    for (long i = 0; i < KelAccelPropertyObject::kKeyCount; ++i) {
        if (std::string(KelAccelPropertyObject::kKeys[i].name) == name)
            return i;
    }
    return -1;
}

// Answers a scripted reason and records the argument it was asked with.
template <class Base>
class ScriptedDialogs : public Base {
public:
    KelDialogReason createDialogWait(KelDialogArg& arg) override
    {
        ++fAsked;
        fDialogName = arg.fDialogName;
        if (fDuringDialog)
            fDuringDialog();
        return fReason;
    }

    KelDialogReason fReason { kelOKCallback };
    int fAsked { 0 };
    KelAtom fDialogName;
    std::function<void()> fDuringDialog;
};

// Counts the write-backs that activate makes.
class CountingPropertyObject : public ScriptedDialogs<KelPropertyObject> {
public:
    void setData(KelData& value) override
    {
        ++fWriteBacks;
        KelPropertyObject::setData(value);
    }
    int fWriteBacks { 0 };
};

} // namespace

TEST(AcceleratorPropertyObject, TextFollowsTheModifierAndTheSelectedKey)
{
    struct Case {
        int preamble;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        { 0, "(None)", "(None)" },
        { 2, "F5", "Ctrl+F5" },
        { 0, "A", "A" },
        { 3, "(None)", "Shift+(None)" },
        { 5, "A", "Alt+Shift+A" },
        { 1, "Del", "Alt+Del" },
        { 4, "Numpad 7", "Alt+Ctrl+Numpad 7" },
        { 6, "Left Arrow", "Ctrl+Shift+Left Arrow" },
        { 7, "9", "Alt+Ctrl+Shift+9" },
    };
    KelAccelPropertyObject accel;
    EXPECT_EQ(text(accel.getDataString()), "(None)") << "a new object";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Through the probes: the text follows each change by itself.
        accel.preamble = c.preamble;
        accel.charList.singleSelectAt(keyIndex(c.key));
        EXPECT_EQ(text(accel.getDataString()), c.text);
    }
    accel.clearData();
    EXPECT_EQ(text(accel.getDataString()), "(None)") << "cleared";
}

TEST(AcceleratorPropertyObject, KeyNamesCarryTheirVirtualKeyCodesInTableOrder)
{
    struct Case {
        long index;
        const char* name;
        int code;
    };
    const Case cases[] = {
        { 0, "(None)", 0 },        { 1, "Cancel", 0x03 },    { 2, "Back", 0x08 },      { 5, "Return", 0x0D },
        { 8, "Escape", 0x1B },     { 9, "Space", 0x20 },     { 10, "Prior", 0x21 },    { 14, "Left Arrow", 0x25 },
        { 17, "Down Arrow", 0x28 }, { 20, "Insert", 0x2D },  { 21, "Del", 0x2E },      { 22, "Help", 0x2F },
        { 23, "Numpad 0", 0x60 },  { 32, "Numpad 9", 0x69 }, { 33, "Multiply", 0x6A }, { 35, "Separator", 0x6C },
        { 38, "Divide", 0x6F },    { 39, "F1", 0x70 },       { 43, "F5", 0x74 },       { 54, "F16", 0x7F },
        { 55, "A", 0x41 },         { 80, "Z", 0x5A },        { 81, "0", 0x30 },        { 90, "9", 0x39 },
    };
    KelAccelPropertyObject accel;
    KelPrimitiveArray<KelString>& names = KelAccelPropertyObject::accCharList();
    ASSERT_EQ(names.length(), 91);
    ASSERT_EQ(accel.charList.length(), 91) << "each object holds a copy of the list";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(KelString(names.elementAt(c.index))), c.name);
        accel.charList.singleSelectAt(c.index);
        KelAccSymbol symbol;
        accel.getSymbol(symbol);
        EXPECT_EQ(symbol.getKeyCode(), c.code);
    }
    KelAccelPropertyObject second;
    EXPECT_EQ(KelAccelPropertyObject::accCharList().length(), 91) << "filled once";
}

TEST(AcceleratorPropertyObject, SymbolsCarryTheModifierFlagsAndTheKey)
{
    KelAccelPropertyObject accel;
    accel.preamble = 2;
    accel.charList.singleSelectAt(keyIndex("F5"));
    KelAccSymbol symbol(0x1F00);
    accel.getSymbol(symbol);
    EXPECT_TRUE(symbol.getCtrl());
    EXPECT_FALSE(symbol.getAlt());
    EXPECT_FALSE(symbol.getShift());
    EXPECT_EQ(symbol.getKeyCode(), 116);
    EXPECT_EQ(symbol.getValue() & 0x1F00, 0x1F00) << "bits 8 to 12 are kept";

    // Every flag combination has its code, and comes back through getSymbol.
    const int codes[8] = { 0, 1, 2, 4, 3, 5, 6, 7 };
    for (int flags = 0; flags < 8; ++flags) {
        SCOPED_TRACE(flags);
        KelAccSymbol in;
        in.setAlt(flags & 1);
        in.setCtrl(flags & 2);
        in.setShift(flags & 4);
        in.setKeyCode('A');
        accel.setSymbol(in);
        EXPECT_EQ(static_cast<int>(accel.preamble), codes[flags]);
        KelAccSymbol out;
        accel.getSymbol(out);
        EXPECT_EQ(out.getValue(), in.getValue());
    }
    KelAccSymbol altShiftA;
    altShiftA.setAlt(true);
    altShiftA.setShift(true);
    altShiftA.setKeyCode(65);
    accel.setSymbol(altShiftA);
    EXPECT_EQ(static_cast<int>(accel.preamble), 5);
    EXPECT_EQ(text(accel.getDataString()), "Alt+Shift+A");

    KelAccSymbol unknown;
    unknown.setKeyCode(0xFF);
    accel.setSymbol(unknown);
    EXPECT_EQ(static_cast<long>(accel.charList.fSelectedAt), keyIndex("A")) << "no key matches: selection kept";
}

TEST(AcceleratorPropertyObject, RestoresTheSavedSelectionAndModifierAndCopiesItsMembers)
{
    KelAccelPropertyObject accel;
    accel.preamble = 2;
    accel.charList.singleSelectAt(keyIndex("F5"));
    accel.saveOldData();
    accel.preamble = 7;
    accel.charList.singleSelectAt(keyIndex("Z"));
    accel.restoreOldData();
    EXPECT_EQ(text(accel.getDataString()), "Ctrl+F5");

    KelAccelPropertyObject copy(accel);
    EXPECT_EQ(text(copy.getDataString()), "Ctrl+F5");
    EXPECT_EQ(static_cast<int>(copy.preamble), 2);
    KelAccelPropertyObject assigned;
    assigned = accel;
    EXPECT_EQ(static_cast<long>(assigned.charList.fSelectedAt), keyIndex("F5"));
    assigned.preamble = 0;
    EXPECT_EQ(text(assigned.getDataString()), "F5") << "an assigned object keeps its own probes";
}

TEST(PropertyObject, ActivateEditsItselfWhenItHoldsNoValueAndWritesBack)
{
    CountingPropertyObject object;
    object.fData = KelData();
    EXPECT_TRUE(object.activate());
    EXPECT_EQ(object.fAsked, 1) << "the property object itself is edited";
    EXPECT_EQ(object.fDialogName, object.getDefaultView(kelMFCDialogType)) << "its class's default view";
    EXPECT_EQ(object.fDialogResult, kelOKCallback);
    EXPECT_EQ(object.fWriteBacks, 1);
}

TEST(PropertyObject, ACancelledDialogRestoresTheSavedValue)
{
    CountingPropertyObject object;
    ScriptedDialogs<KelObject> edited;
    edited.fReason = kelCancelCallback;
    object.fData = KelData(static_cast<const KelProbeObject*>(&edited));
    edited.fDuringDialog = [&] { object.fData = KelData(5L); };
    EXPECT_FALSE(object.activate());
    EXPECT_EQ(edited.fAsked, 1) << "the object held in the value is edited";
    EXPECT_EQ(object.fAsked, 0);
    EXPECT_EQ(object.fDialogResult, kelCancelCallback);
    EXPECT_EQ(static_cast<KelProbeObject*>(object.fData), &edited) << "the value saved before the dialog";
    EXPECT_EQ(object.fWriteBacks, 0);
    object.fData = KelData();
    object.fOldData = KelData();
}

TEST(PropertyObject, ReadOnlyTextShowsItsTextAndOffersNoEditing)
{
    KelReadOnlyPropertyText info(KelString("read me"));
    EXPECT_EQ(text(info.getDataString()), "read me");
    EXPECT_FALSE(info.canEditString());
    EXPECT_FALSE(info.canEditObject());
    KelString other("other");
    EXPECT_TRUE(info.setDataString(other));
    EXPECT_EQ(text(info.getDataString()), "other");
    KelPropertyObject base;
    EXPECT_EQ(text(base.getDataString()), "KelPropertyObject");
    EXPECT_TRUE(base.canEditObject());
    EXPECT_FALSE(base.canEditString());
}

namespace {

std::vector<KelType> gAsked;
void scriptedChoices(KelTypedSeq& out, KelType type, KelType elementType)
{
    gAsked = { type, elementType };
    out.pushValue(KelData(KelAtom("chosen")));
}

} // namespace

TEST(PropertyObject, ResourceChoiceListsComeFromTheInstalledFunctionOrAreEmpty)
{
    KelTypedSeq out(kelAtomType, 4, true);
    out.pushValue(KelData(KelAtom("stale")));
    kelGetResourceChoiceList(out, kelIconType, kelVoidType);
    EXPECT_EQ(out.getLength(), 0) << "no application lists: emptied, nothing found";
    KelPropertyObject::kelGetResChoiceListFunc = &scriptedChoices;
    kelGetResourceChoiceList(out, kelResourceSeqType, kelIconType);
    KelPropertyObject::kelGetResChoiceListFunc = nullptr;
    ASSERT_EQ(out.getLength(), 1);
    EXPECT_EQ(KelAtom(out.get(0)), KelAtom("chosen"));
    EXPECT_EQ(gAsked, (std::vector<KelType> { kelResourceSeqType, kelIconType }));
}

// --- the popup-dialog settings

// A new object's caption (empty) and modality (0) differ from the stored
// defaults ("Untitled", 1), so they are written too: left out, they would
// read back as other values.
TEST(EditArgInfo, ANewObjectStoresWhatDiffersFromTheStoredDefaultsAndReadsBackTheSame)
{
    KelEditArgInfo info;
    KelTable& table = info.getProperties(false);
    EXPECT_EQ(table.getLength(), 6);
    EXPECT_FALSE(static_cast<bool>(table.get(KelAtom("kelUseZonePosition"))));
    EXPECT_FALSE(static_cast<bool>(table.get(KelAtom("kelUseMousePosition"))));
    EXPECT_EQ(table.getType(KelAtom("X")), kelLongType);
    EXPECT_EQ(static_cast<long>(table.get(KelAtom("Y"))), 0);
    EXPECT_EQ(text(KelString(table.get(KelAtom("Caption")))), "");
    EXPECT_EQ(static_cast<int>(table.get(KelAtom("Dialog Modality"))), 0);
    KelEditArgInfo back;
    back.fModality = 3;
    back.setProperties(table, table, false);
    EXPECT_EQ(static_cast<int>(back.fModality), 0);
    EXPECT_EQ(text(back.fTitle), "");
    EXPECT_FALSE(static_cast<bool>(back.fUseZonePosition));
    delete &table;
}

TEST(EditArgInfo, ReadsTheOlderModalityOnceAndTheTitleBehindAnUntitledCaption)
{
    struct Case {
        int state;
        int modality;
    };
    for (const Case c : { Case { 3, 2 }, Case { 0, 1 }, Case { 5, 1 }, Case { 1, 0 } }) {
        SCOPED_TRACE(c.state);
        KelTable table;
        table.set(KelAtom("Modality State"), KelData(c.state));
        table.set(KelAtom("Dialog Modality"), KelData(3));
        KelEditArgInfo info;
        info.setProperties(table, table, false);
        EXPECT_EQ(static_cast<int>(info.fModality), c.modality);
        EXPECT_FALSE(table.entryExists(KelAtom("Modality State")));
    }
    KelTable table;
    table.set(KelAtom("Caption"), KelData(KelString("Untitled")));
    table.set(KelAtom("Title"), KelData(KelString("Older title")));
    table.set(KelAtom("Editor Name"), KelData(KelAtom("Chosen Editor")));
    table.set(KelAtom("kelEditViewName"), KelData(KelAtom("Ignored")));
    table.set(KelAtom("X"), KelData(-12L));
    KelEditArgInfo info;
    info.setProperties(table, table, false);
    EXPECT_EQ(text(info.fTitle), "Older title");
    EXPECT_EQ(info.getEditorName(), KelAtom("Chosen Editor"));
    EXPECT_EQ(static_cast<int>(info.fModality), 1);
    EXPECT_EQ(static_cast<long>(info.fXPosition), -12);
    EXPECT_TRUE(static_cast<bool>(info.fUseZonePosition)) << "absent flags read as true";

    KelTable& stored = info.getProperties(false);
    KelEditArgInfo back;
    back.setProperties(stored, stored, false);
    EXPECT_EQ(text(back.fTitle), "Older title");
    EXPECT_EQ(back.getEditorName(), KelAtom("Chosen Editor"));
    EXPECT_EQ(static_cast<long>(back.fXPosition), -12);
    delete &stored;
}

TEST(EditArgInfo, ConvertsToADialogArgumentAndBack)
{
    KelEditArgInfo info;
    info.fPositionType = 1;
    info.fMousePositionType = 1;
    info.fXPosition = 70000;
    info.fYPosition = -70000;
    info.fTitle = KelString("Caption");
    info.fModality = 0;
    info.fZonePosition = 8;
    info.fRelativeType = 2;
    KelDialogArg arg;
    arg.fCaption = KelString("stale");
    info.getEditArg(arg);
    EXPECT_EQ(arg.fUsePosition, 0) << "centred on the mouse uses no position";
    EXPECT_EQ(arg.fPosition.x, 70000) << "offsets keep their 32 bits";
    EXPECT_EQ(arg.fPosition.y, -70000);
    EXPECT_EQ(arg.fPositionType, 1);
    EXPECT_EQ(arg.fZonePosition, 8);
    EXPECT_EQ(arg.fZoneType, 2);
    EXPECT_EQ(arg.fModality, 0);
    EXPECT_EQ(text(arg.fCaption), "Caption");
    EXPECT_EQ(arg.fDialogName, KelAtom("Use Default Dialog"));

    KelEditArgInfo back;
    back.setEditArg(arg);
    EXPECT_EQ(static_cast<int>(back.fMousePositionType), 1);
    EXPECT_EQ(static_cast<long>(back.fXPosition), 70000);
    EXPECT_EQ(static_cast<int>(back.fRelativeType), 2);

    struct Case {
        int positionType;
        bool useZone;
        int mouseType;
        int usePosition;
    };
    const Case cases[] = { { 0, true, 1, 1 }, { 0, false, 0, 0 }, { 1, false, 0, 1 }, { 2, true, 0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positionType);
        KelEditArgInfo each;
        each.fPositionType = c.positionType;
        each.fUseZonePosition = c.useZone;
        each.fMousePositionType = c.mouseType;
        KelDialogArg made;
        EXPECT_EQ(each.getEditArg(made).fUsePosition, c.usePosition);
    }
}

TEST(EditArgInfo, OffersTheDefaultDialogFirstAndSelectsTheEditorName)
{
    KelEditArgInfo info;
    info.init(KelAtom("KelObject"), true);
    ASSERT_GE(info.fEditorNameList.length(), 1);
    EXPECT_EQ(KelAtom(info.fEditorNameList.elementAt(0)), KelAtom("Use Default Dialog"));
    EXPECT_EQ(static_cast<long>(info.fEditorNameList.fSelectedAt), 0);
    info.init(KelAtom("KelObject"), false);
    EXPECT_GE(info.fEditorNameList.length(), 1) << "the list is made afresh";

    KelEditArgInfo copy(info);
    EXPECT_EQ(copy.fEditorNameList.length(), info.fEditorNameList.length());
    info.fDeck = 3;
    KelEditArgInfo assigned;
    assigned = info;
    EXPECT_EQ(static_cast<int>(assigned.fDeck), 0) << "the page shown is not copied";
}

TEST(EditArgPropertyObject, EditsTheDialogArgumentInPlaceAndRestoresItOnCancel)
{
    KelDialogArg arg(KelAtom("Popup Editor"));
    arg.fPosition = KelPoint(10, 20);
    KelAtom className("KelObject");
    KelEditArgPropertyObject property(&arg, className, 7, false);
    EXPECT_EQ(text(property.getDataString()), "Popup Editor");
    EXPECT_EQ(property.getViewName(), KelAtom("InfoView"));
    EXPECT_EQ(static_cast<KelProbeObject*>(property.getData()), &property.getInfo());
    EXPECT_EQ(static_cast<long>(property.getInfo().fXPosition), 10) << "the information object reads the argument";

    property.saveOldData();
    property.getInfo().fXPosition = 99;
    KelData ignored(5L);
    property.setData(ignored);
    EXPECT_EQ(arg.fPosition.x, 99) << "the settings are written into the argument";
    property.restoreOldData();
    EXPECT_EQ(arg.fPosition.x, 10);
    EXPECT_EQ(static_cast<long>(property.getInfo().fXPosition), 10);

    property.clearData();
    EXPECT_EQ(arg.fPosition.x, 0) << "the argument starts afresh";

    KelEditArgPropertyObject copy(property);
    EXPECT_EQ(static_cast<KelProbeObject*>(copy.getData()), &copy.getInfo()) << "a copy holds its own information";
}
