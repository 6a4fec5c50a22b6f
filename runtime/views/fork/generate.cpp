// Writes the views library's resource fork ("KEL_KEL_VIEWS_RESOURCE_FORK")
// as a resource script: its base table, with the pick lists of its
// enumerations, and one class table for each class the library registers,
// with its members in the order of the class's compiled tables. Run at
// build time; its argument is the script's path. A class joins the list
// when it joins the library.
#include "forkwriter.hpp"

#include <atom.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <iostream>

namespace {

constexpr const char* kEnumerationHeader = "..\\include\\views\\viewsenums";

// An enumeration of the library: its element number and its values in
// number order, each numbered by its position.
KelForkClass enumeration(const char* name, long id, std::vector<KelForkEnumerator> values)
{
    return { name, "KelEnumeration", {}, {}, {}, std::move(values), {}, { id, kEnumerationHeader, false } };
}

// The rearrange popup's menu: a menu shell over a container of five
// function buttons bound to the popup object's functions and a separator.
void describeRearrangePopupMenu(KelTable& view)
{
    const auto atom = [](const char* text) { return KelData(KelAtom(text)); };
    view.set(KelAtom("Interactor Name"), atom("MFC RR Popup Menu"));
    view.set(KelAtom("Constructor"), atom("KelEmbeddedViewMenu"));
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Menu Constructor"), atom("KelMenuBar"));
    shell->set(KelAtom("Minimized Icon"), atom("companyIcon"));
    shell->set(KelAtom("Modality State"), KelData(short(2)));
    shell->set(KelAtom("X"), KelData(short(569)));
    shell->set(KelAtom("Y"), KelData(short(167)));
    shell->set(KelAtom("Width"), KelData(short(455)));
    shell->set(KelAtom("Height"), KelData(short(94)));
    KelTable* container = view.getOrCreate(KelAtom("Parent Descriptor"));
    container->set(KelAtom("Caption"), KelData(KelString("RR Popup Menu")));
    container->set(KelAtom("Menu Interactor Name"), atom("RR Popup Menu"));
    container->set(KelAtom("Data Type"), atom("KelRearrangePopup"));
    container->set(KelAtom("Editor Name"), atom("KelContainerEditor"));
    container->set(KelAtom("Min Container Width"), KelData(5L));
    container->set(KelAtom("Min Container Height"), KelData(5L));
    struct Entry {
        const char* caption;
        const char* function;
    };
    const Entry entries[] = {
        { "Cut", "cutView" },
        { "Copy", "copyView" },
        { "Delete", "removeView" },
        { "Edit Properties...", "editViewProperties" },
        { nullptr, nullptr },
        { "Connect View Member To View...", "attachEnvView" },
    };
    auto* children = new KelTypedSeq(kelTableType, 6, true);
    for (const Entry& entry : entries) {
        auto* child = new KelTable;
        if (!entry.caption) {
            child->set(KelAtom("KelViewType"), KelData(1L));
            child->set(KelAtom("Interactor Name"), atom("Menu Separator View"));
            child->set(KelAtom("Menu Interactor Name"), atom("Menu Separator"));
        } else {
            child->set(KelAtom("KelViewType"), KelData(2L));
            child->set(KelAtom("Caption"), KelData(KelString(entry.caption)));
            child->set(KelAtom("Interactor Name"), atom("Menu Function Button"));
            child->set(KelAtom("Menu Interactor Name"), atom("Menu Object Button"));
            child->set(KelAtom("Data Type"), atom("KelFunction"));
            child->set(KelAtom("Field Name"), atom(entry.function));
            child->set(KelAtom("Editor Name"), atom("KelFunctionEditor"));
            child->set(KelAtom("Tab Order"), KelData(65535L));
            child->set(KelAtom("Accelerator"), KelData(0L));
            child->set(KelAtom("Show State"), KelData(true));
            child->set(KelAtom("Environment Index"), KelData(-1L));
            child->set(KelAtom("Environment Object Id"), KelData(-1L));
        }
        children->pushValue(KelData(child));
    }
    container->set(KelAtom("View Children"), KelData(children));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: views_fork_gen <script.rc>\n";
        return 2;
    }
    KelForkScript script { "KEL_KEL_VIEWS_RESOURCE_FORK", false, {} };
    script.version = KelForkVersion { 2, 10 };
    script.classes = {
        enumeration("KelHTMLFileExtensionType", 976, { { "kelHTMLType", 0, "HTML" }, { "kelHTMType", 1, "HTM" } }),
        enumeration("KelHTMLHelpCurNavType", 716,
                    { { "kelTocType", 0, "Table of Contents Tab" },
                      { "kelIndexType", 1, "Index Tab" },
                      { "kelSearchType", 2, "Search" },
                      { "kelBookmarkType", 3, "Bookmarks" },
                      { "kelHistoryType", 4, "History" } }),
        enumeration("KelHTMLHelpTabPos", 719,
                    { { "kelTabTop", 0, "Top" }, { "kelTabLeft", 1, "Left" }, { "kelTabBottom", 2, "Bottom" } }),
        enumeration("KelWrapperCondition", 4966,
                    { { "kelEnableWrapper", 0, "Enable" },
                      { "kelShowWrapper", 1, "Show" },
                      { "kelFocusWrapper", 2, "Focus" } }),
        { "KelView",
          "KelInteractor",
          { { "fSuperSelectedView", "KelRef<KelView>", true } },
          { { "getViewKind", { "short" }, {} },
            { "getViewName", { "KelAtomString" }, {} },
            { "getInteractorBitmap", { "KelBitmap", 1 }, {} },
            { "nodeSelected",
              { "void" },
              { { "KelObject", 6, "node" }, { "KelObject", 6, "parentObject" }, { "long", 0, "indexInParent" } } },
            { "hasToolTipText", { "bool" }, {} },
            { "getToolTipText", { "KelString" }, {} },
            { "setToolTipText", { "void" }, { { "KelString", 6, "text" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "253", true } } },
        { "KelViewObj", "KelObject", {}, {}, {}, {}, {}, {}, { { "ID", "254", true } } },
        { "KelDecoration",
          "KelView",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "73", true }, { "Header File", "..\\include\\decorati" } } },
        { "KelCombobox",
          "KelView",
          { { "fCurrentSelected", "KelNum<long>" } },
          { { "invalidate", { "void" }, { { "KelBaseArray", 1, "array" } } },
            { "insert", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 6, "data" } } },
            { "add", { "long" }, { { "KelDataObject", 6, "data" } } },
            { "set", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 6, "data" } } },
            { "remove", { "void" }, { { "long", 0, "index" } } },
            { "removeAll", { "void" }, {} },
            { "select", { "void" }, { { "long", 0, "index" }, { "bool", 0, "isSelected" } } },
            { "setEditSelect",
              { "bool" },
              { { "long", 0, "selStartPosition" }, { "long", 0, "selEndPosition" } } },
            { "setItemHeight", { "int" }, { { "long", 0, "index" }, { "long", 0, "height" } } },
            { "limitText", { "bool" }, { { "long", 0, "limit" } } },
            { "showDropDown", { "void" }, { { "bool", 0, "show" } } },
            { "findString", { "int" }, { { "long", 0, "index" }, { "KelString", 6, "key" } } },
            { "findStringExact", { "int" }, { { "long", 0, "index" }, { "KelString", 6, "key" } } },
            { "findStringSelect", { "int" }, { { "long", 0, "index" }, { "KelString", 6, "key" } } },
            { "setExtendedUI", { "int" }, { { "bool", 0, "extended" } } },
            { "getCurrentSelect", { "long" }, {} },
            { "setCurrentSelect", { "void" }, { { "long", 0, "index" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "31", true },
            { "MFC SuperClass", "CComboBox" },
            { "Header File", "..\\include\\collview" } } },
        { "KelContainer",
          "KelView",
          {},
          { { "insertChildView", { "void" }, { { "long", 0, "index" }, { "KelView", 6, "view" } } },
            { "selectChildView", { "void" }, { { "long", 0, "index" }, { "bool", 0, "isSelected" } } },
            { "superSelectChildView", { "void" }, { { "long", 0, "index" } } },
            { "rrIsDragSource", { "bool" }, { { "KelDragDropData", 6, "data" } } },
            { "rrMightAcceptDrop", { "bool" }, { { "KelDragDropData", 6, "data" } } },
            { "rrAcceptDrop", { "bool" }, { { "KelDragDropData", 6, "data" } } },
            { "removeChildView", { "void" }, { { "long", 0, "index" }, { "KelView", 6, "view" } } },
            { "rrUndoDrop", { "bool" }, { { "KelDragDropData", 6, "data" } } },
            { "getView", { "KelObjectDataArray", 1 }, {} } },
          {},
          {},
          {},
          {},
          { { "ID", "32", true } } },
        { "KelEmptyView", "KelDecoration", {}, {}, {}, {}, {}, {}, { { "ID", "86", true } } },
        { "KelProportionalBox", "KelContainer", {}, {}, {}, {}, {}, {}, { { "ID", "207", true } } },
        { "KelBox", "KelProportionalBox", {}, {}, {}, {}, {}, {}, { { "ID", "17", true } } },
        { "KelBBBox", "KelBox", {}, {}, {}, {}, {}, {}, { { "ID", "9", true } } },
        { "KelGlueView", "KelDecoration", {}, {}, {}, {}, {}, {}, { { "ID", "105", true } } },
        { "KelGrid", "KelProportionalBox", {}, {}, {}, {}, {}, {}, { { "ID", "106", true } } },
        { "KelOneShot",
          "KelContainer",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "187", true }, { "Header File", "..\\include\\oneshot" } } },
        { "KelShell",
          "KelOneShot",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "220", true }, { "Header File", "..\\include\\shell" } } },
        { "KelUserView",
          "KelView",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "250", true }, { "Header File", "..\\include\\usrview" } } },
        // The edit control, the labels and the value editors.
        { "KelStringType",
          "KelView",
          { { "fString", "KelString" } },
          { { "undo", { "bool" }, {} },
            { "emptyUndoBuffer", { "void" }, {} },
            { "setModify", { "void" }, { { "bool", 0, "modify" } } },
            { "setMemoryHandle", { "long" }, { { "long", 0, "handle" } } },
            { "setPassWordChar", { "void" }, { { "char", 0, "c" } } },
            { "setReadOnly", { "long" }, { { "bool", 0, "readOnly" } } },
            { "setControlSelect", { "void" }, { { "long", 0, "startPosition" }, { "long", 0, "endPosition" } } },
            { "setWordBreakProc", { "long" }, { { "long", 0, "wordBreakProc" } }, {}, { { "virtual", "1", true } } },
            { "scrollText", { "bool" }, { { "long", 0, "scrollVertical" }, { "long", 0, "scrollHorizontal" } } },
            { "replaceSelect", { "void" }, { { "KelString", 5, "string" } } },
            { "scroll", { "long" }, { { "int", 0, "scrollType" } } },
            { "scrollCaret", { "long" }, {} },
            { "getString",
              { "KelString", 5 },
              {},
              { { "kelFieldAssociated", "fString" } },
              { { "virtual", "1", true } } },
            { "setString", { "void" }, { { "KelString", 5, "string" } }, {}, { { "virtual", "1", true } } },
            { "setStringLength", { "void" }, { { "long", 0, "strLen" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "233", true }, { "MFC SuperClass", "CEdit" }, { "Header File", "..\\include\\strtype" } } },
        { "KelTextView",
          "KelDecoration",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "239", true }, { "Header File", "..\\include\\textview" } } },
        { "KelTextEditorView",
          "KelTextView",
          { { "fText", "KelString" } },
          { { "setText", { "void" }, { { "KelString", 6, "text" } } }, { "getText", { "KelString" }, {} } },
          {},
          {},
          {},
          {},
          { { "ID", "238", true }, { "Header File", "..\\include\\textview" } } },
        { "KelAtomEditor", "KelEditor", {}, {}, {}, {}, {}, {},
          { { "ID", "5", true }, { "Header File", "..\\include\\atomed" } } },
        { "KelNumericEditor", "KelEditor", {}, {}, {}, {}, {}, {},
          { { "ID", "166", true }, { "Header File", "..\\include\\numeried" } } },
        { "KelNumericEditorTypeIn", "KelNumericEditor", {}, {}, {}, {}, {}, {},
          { { "ID", "167", true }, { "Header File", "..\\include\\numedtxt" } } },
        { "KelObjectEditor", "KelEditor", {}, {}, {}, {}, {}, {},
          { { "ID", "174", true }, { "Header File", "..\\include\\objed" } } },
        { "KelContainerEditor", "KelEditor", {}, {}, {}, {}, {}, {},
          { { "ID", "33", true }, { "Header File", "..\\include\\conted" } } },
        // The numeric range.
        { "KelNumericRangeView",
          "KelView",
          { { "fOrientation", "KelNum<short>" },
            { "fReverseScroll", "KelNum<bool>" },
            { "fCurValue", "KelNum<unsigned short>" },
            { "fMaxRange", "KelNum<unsigned short>" },
            { "fMinRange", "KelNum<unsigned short>" },
            { "fPageSize", "KelNum<float>" },
            { "fStepSize", "KelNum<float>" } },
          { { "enableArrows", { "bool" }, { { "short", 0, "enableType" } } },
            { "setRange", { "long" }, { { "int", 0, "minPosition" }, { "int", 0, "maxPosition" } }, {}, { { "virtual", "1", true } } },
            { "setRangeRedraw", { "long" }, { { "int", 0, "minPosition" }, { "int", 0, "maxPosition" } }, {}, { { "virtual", "1", true } } },
            { "getOrientation", { "short" }, {}, { { "kelFieldAssociated", "fOrientation" } }, { { "virtual", "1", true } } },
            { "setOrientation", { "void" }, { { "short", 0, "orientation" } }, {}, { { "virtual", "1", true } } },
            { "getReverseScroll", { "KelNum<bool>" }, {}, { { "kelFieldAssociated", "fReverseScroll" } }, { { "virtual", "1", true } } },
            { "setReverseScroll", { "void" }, { { "KelNum<bool>", 0, "reverse" } }, {}, { { "virtual", "1", true } } },
            { "stepUp", { "int" }, {}, {}, { { "virtual", "1", true } } },
            { "stepDown", { "int" }, {}, {}, { { "virtual", "1", true } } },
            { "pageUp", { "int" }, {}, {}, { { "virtual", "1", true } } },
            { "pageDown", { "int" }, {}, {}, { { "virtual", "1", true } } },
            { "home", { "int" }, {}, {}, { { "virtual", "1", true } } },
            { "end", { "int" }, {}, {}, { { "virtual", "1", true } } },
            { "moveThumbRel", { "void" }, { { "int", 0, "delta" } }, {}, { { "virtual", "1", true } } },
            { "getPosition", { "unsigned short" }, {}, { { "kelFieldAssociated", "fCurValue" } }, { { "virtual", "1", true } } },
            { "setPosition", { "void" }, { { "unsigned short", 0, "position" } }, {}, { { "virtual", "1", true } } },
            { "getMinRange", { "unsigned short" }, {}, { { "kelFieldAssociated", "fMinRange" } }, { { "virtual", "1", true } } },
            { "setMinRange", { "void" }, { { "unsigned short", 0, "min" } }, {}, { { "virtual", "1", true } } },
            { "getMaxRange", { "unsigned short" }, {}, { { "kelFieldAssociated", "fMaxRange" } }, { { "virtual", "1", true } } },
            { "setMaxRange", { "void" }, { { "unsigned short", 0, "max" } }, {}, { { "virtual", "1", true } } },
            { "getPageSize", { "float" }, {}, { { "kelFieldAssociated", "fPageSize" } } },
            { "getStepSize", { "float" }, {}, { { "kelFieldAssociated", "fStepSize" } } },
            { "setPageSize", { "void" }, { { "float", 0, "pageSize" } } },
            { "setStepSize", { "void" }, { { "float", 0, "stepSize" } } },
            { "getFloatPosition", { "double" }, {}, { { "kelFieldAssociated", "fCurValue" } } },
            { "setFloatPosition", { "void" }, { { "double", 0, "position" } } },
            { "getFloatMin", { "double" }, {}, { { "kelFieldAssociated", "fMinRange" } } },
            { "setFloatMin", { "void" }, { { "double", 0, "min" } } },
            { "getFloatMax", { "double" }, {}, { { "kelFieldAssociated", "fMaxRange" } } },
            { "setFloatMax", { "void" }, { { "double", 0, "max" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "168", true }, { "Header File", "..\\include\\numrange" } } },
        { "KelScrollView",
          "KelNumericRangeView",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "219", true },
            { "MFC SuperClass", "CScrollBar" },
            { "Header File", "..\\include\\scrollvw" } } },
        { "KelTempBar",
          "KelScrollView",
          {},
          {},
          {},
          {},
          {},
          {},
          { { "ID", "237", true }, { "Header File", "..\\include\\tempbar" } } },
        { "KelStatusBar",
          "KelView",
          { { "fCurrentCommandID", "KelNum<long>" } },
          { { "removeIndicator", { "void" }, { { "long", 0, "index" } } },
            { "setIndicator", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 5, "indicator" } } },
            { "insertIndicator", { "void" }, { { "long", 0, "index" }, { "KelDataObject", 5, "indicator" } } },
            { "setStyle", { "void" }, { { "int", 0, "id" }, { "int", 0, "style" } } },
            { "setText", { "void" }, { { "int", 0, "id" }, { "KelString", 6, "text" } } },
            { "setWidth", { "void" }, { { "int", 0, "id" }, { "int", 0, "width" } } },
            { "invalidate", { "void" }, { { "KelBaseArray", 5, "array" } } },
            { "removeAll", { "void" }, {} },
            { "setEnabled", { "void" }, { { "int", 0, "id" }, { "bool", 0, "enabled" } } } },
          {},
          {},
          {},
          {},
          { { "ID", "228", true },
            { "MFC SuperClass", "CStatusBar" },
            { "Header File", "..\\include\\statusbar" } } },
        { "KelRearrangePopup",
          "KelObject",
          {},
          { { "attachEnvView", { "void" }, {} },
            { "removeView", { "void" }, {} },
            { "editViewProperties", { "void" }, {} },
            { "cutView", { "void" }, {} },
            { "copyView", { "void" }, {} },
            { "pasteView", { "void" }, {} } },
          { { "MFC RR Popup Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, describeRearrangePopupMenu } },
          {},
          {},
          {},
          { { "ID", "214", true } } },
    };
    // Each enumeration's pretty tags, offered when a value of it is edited.
    for (const KelForkClass& described : script.classes) {
        if (described.enumerators.empty())
            continue;
        KelForkPickList list { described.name, {} };
        for (const KelForkEnumerator& value : described.enumerators)
            list.prettyTags.push_back(value.prettyTag);
        script.pickLists.push_back(list);
    }
    if (!kelWriteForkScript(argv[1], script)) {
        std::cerr << "views_fork_gen: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
