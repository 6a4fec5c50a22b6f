// The builder frame's windows for the fork's generator: the main window
// "MFC Builder View" (an MDI frame with the builder's menu bar, the status
// bar and the open views' window list), the project's window and the four
// toolbars the frame
// docks in it: its own "Standard Toolbar View", the layout tool's "Layout"
// (pixel layout) and "Group Layout" (geometry) and the style tool's
// "Dialog1", with the style tool's "Reapply Style View"; the layout tool's
// own menus ("Layout Menu", "Simulate Menu") and its test button
// ("Simulate View"); the frame's MDI area, master view and gallery bar, the
// project's other windows, and the dialogs, toolbar and menu of the
// generate and Load Extension DLL tools. A button that runs a member's
// function names the member and the function as its path, as the menu
// entries do.
#pragma once

#include "forkvalues.hpp"
#include "forkwriter.hpp"
#include "menuviews.hpp"
#include "toolviews.hpp"

#include <atom.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <initializer_list>
#include <vector>

namespace kel::builderfork {

namespace frameview {

using namespace toolview;

// A picture button of `function`, of the member `owner` when given.
inline KelTable* toolButton(const char* owner, const char* function, const char* imageList, long image,
                            const char* toolTip, const char* prompt = nullptr)
{
    KelTable* button = pictureButton(function, imageList, image, image, toolTip);
    if (owner) {
        auto* path = new KelTypedSeq(kelAtomType, 2, true);
        path->pushValue(atom(owner));
        path->pushValue(atom(function));
        button->set(KelAtom("Path"), KelData(path));
    }
    if (prompt)
        button->set(KelAtom("Help Prompt"), KelData(KelString(prompt)));
    return button;
}

inline KelTable* spacing()
{
    KelTable* gap = made("Spacing", kDecoration);
    gap->set(KelAtom("Current Size"), KelData(6L));
    return gap;
}

// A toolbar's content: its views side by side.
inline KelTable* toolbarRow(KelTable& view, const char* dataType)
{
    view.set(KelAtom("Constructor"), atom("KelEmbeddedView"));
    KelTable* container = view.getOrCreate(KelAtom("Parent Descriptor"));
    container->set(KelAtom("Data Type"), atom(dataType));
    container->set(KelAtom("Editor Name"), atom("KelContainerEditor"));
    container->set(KelAtom("Layout Style"), KelData(0L));
    return container;
}

// The main window: the frame's menu bar and status bar over the window
// list of the open views, which the frame's MDI client shows.
inline void builderView(KelTable& view)
{
    view.set(KelAtom("kelShellType"), atom("KelMDIFrameView"));
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Can Dock Toolbars"), KelData(true));
    shell->set(KelAtom("Menu Bar Name"), atom("Builder Menu"));
    shell->set(KelAtom("Attach Status Bar To"), atom("fStatusObject"));
    shell->set(KelAtom("Width"), KelData(short(640)));
    shell->set(KelAtom("Height"), KelData(short(480)));
    KelTable* container = content(view, "KelBuilderFramework", 0, 0, "Tarnwick Internet");
    holding(container, { bound("Document Array View", "KelObjectDataArray", "fChildViewList", "KelOVMapEditor") });
}

// The project window: a tool window with a tab for each of the project's
// views.
inline void projectWindow(KelTable& view)
{
    view.set(KelAtom("kelShellType"), atom("KelMiniFrameView"));
    KelTable* container = content(view, "KelProject", 250, 360, nullptr, "dialogs\\Project Window");
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Caption"), KelData(KelString("Project")));
    shell->set(KelAtom("Maximize Button Is Visible"), KelData(false));
    // Each tab is captioned with its view's name.
    KelTable* tabs = objectList("TabObjectView", "KelProjectElement", "fProjectViewList", "fName");
    tabs->set(KelAtom("Caption Field Name"), atom("fName"));
    holding(container, { tabs });
}

// A list of the strings of an array member.
inline KelTable* stringList(const char* field)
{
    KelTable* list = bound("ListBox", "KelPrimitiveArray<KelString>", field, "KelOVMapEditor");
    list->set(KelAtom("Element Type"), atom("KelString"));
    list->set(KelAtom("Is Collection"), KelData(true));
    return list;
}

inline KelTable* shown(const char* field)
{
    KelTable* text = bound("Output Only", "KelString", field, "KelOVMapEditor");
    text->set(KelAtom("Output Only"), KelData(true));
    return text;
}

// A menu bar of one entry that runs `function` of the menu's object.
inline void functionMenu(KelTable& view, const char* dataType, const char* function, const char* caption)
{
    view.set(KelAtom("Constructor"), atom("KelEmbeddedViewMenu"));
    view.set(KelAtom("Menu Constructor"), atom("KelMenuBar"));
    KelTable* container = view.getOrCreate(KelAtom("Parent Descriptor"));
    container->set(KelAtom("Data Type"), atom(dataType));
    container->set(KelAtom("Editor Name"), atom("KelContainerEditor"));
    KelTable* entry = bound("Menu Function Button", "KelFunction", function, "KelFunctionEditor");
    entry->set(KelAtom("Menu Interactor Name"), atom("Menu Object Button"));
    entry->set(KelAtom("Caption"), KelData(KelString(caption)));
    entry->set(KelAtom("Environment Object Id"), KelData(-1L));
    auto* entries = new KelTypedSeq(kelTableType, 1, true);
    entries->pushValue(KelData(entry));
    view.getOrCreate(KelAtom("Local Descriptor"))->set(KelAtom("View Children"), KelData(entries));
}

// A new project's place: the folder typed in and the project file's path
// it makes.
inline void newProjectWindow(KelTable& view)
{
    KelTable* location = bound("Type In", "KelString", "fLocation", "KelEditor");
    holding(content(view, "KelProject", 0, 0, "New Project", "dialogs\\New Project"),
            { box(0, { label("&Location:"), location }), box(0, { label("Project file:"), shown("fTotalPath") }),
              box(0, { shellButton("OK", "okView", true), shellButton("Cancel", "cancelView", false) }) });
}

// The project's tabs, the one in front shown.
inline void projectTabView(KelTable& view)
{
    KelTable* tabs = objectList("TabObjectView", "KelProjectElement", "fProjectViewList", "fName");
    tabs->set(KelAtom("Caption Field Name"), atom("fName"));
    holding(content(view, "KelProject", 0, 0), { tabs });
}

// The tabs to take the factory of: each tab offers its own.
inline void projectFactoryView(KelTable& view)
{
    holding(content(view, "KelProject", 0, 0),
            { label("Factory of:"), objectList("ListBox", "KelProjectElement", "fProjectViewList", "fName") });
}

// The project's tabs by name, to bring one to the front.
inline void projectToolbar(KelTable& view)
{
    holding(toolbarRow(view, "KelProject"),
            { objectList("ComboBox", "KelProjectView", "fProjectViewList", "fName") });
}

// The frame's MDI area: the open views' windows.
inline void mdiView(KelTable& view)
{
    holding(content(view, "KelBuilderFramework", 0, 0),
            { bound("Document Array View", "KelObjectDataArray", "fChildViewList", "KelOVMapEditor") });
}

// The frame's tool windows, each a button away.
inline void masterView(KelTable& view)
{
    holding(content(view, "KelBuilderFramework", 0, 0),
            { box(0, { button("&Project Window", "editProject"), button("P&roperty Sheet", "editPropertySheet"),
                       button("&Dependencies", "editDependencies") }) });
}

inline void galleryButtonBar(KelTable& view)
{
    holding(toolbarRow(view, "KelBuilderFramework"),
            { toolButton("fGalleryTool", "increaseTemplateSize", "Template Sizing List", 0, "Increase Gallery Size"),
              toolButton("fGalleryTool", "decreaseTemplateSize", "Template Sizing List", 1, "Decrease Gallery Size") });
}

inline void standardToolbar(KelTable& view)
{
    holding(toolbarRow(view, "KelBuilderFramework"),
            { toolButton(nullptr, "newDialogTool", "Framework List", 0, "New Project or Class"),
              toolButton("fOpenTool", "startAction", "Framework List", 1, "Open"),
              toolButton("fSaveTool", "startAction", "Framework List", 2, "Save"),
              spacing(),
              toolButton(nullptr, "editProject", "Main List", 0, "View Project Window", "View project window."),
              toolButton(nullptr, "editPropertySheet", "Main List", 1, "View Property Sheet"),
              toolButton(nullptr, "editDependencies", "Main List", 2, "View Dependencies"),
              spacing(),
              toolButton("fLayoutTool", "simulate", "Main List", 3, "Simulate View"),
              toolButton("fInspectTool", "startAction", "Main List", 4, "Inspect"),
              toolButton("fDeleteTool", "startAction", "Main List", 5, "Delete"),
              spacing(),
              toolButton("fGenerateTool", "startAction", "Main List", 6, "Generate Code", "Generate changed classes."),
              spacing(),
              toolButton("fGalleryTool", "increaseTemplateSize", "Template Sizing List", 0, "Increase Gallery Size"),
              toolButton("fGalleryTool", "decreaseTemplateSize", "Template Sizing List", 1, "Decrease Gallery Size") });
}

// The pixel layout bar: grouping into boards and boxes.
inline void pixelLayoutToolbar(KelTable& view)
{
    holding(toolbarRow(view, "KelLayoutTool"),
            { toolButton(nullptr, "group", "Layout List", 0, "Group"),
              toolButton(nullptr, "horzGroup", "Layout List", 1, "Horizontal Group"),
              toolButton(nullptr, "vertGroup", "Layout List", 2, "Vertical Group"),
              toolButton(nullptr, "titledGroup", "Layout List", 3, "Titled Group"),
              toolButton(nullptr, "ungroup", "Layout List", 4, "Ungroup") });
}

// The geometry bar: aligning, centring, sizing and ordering the selection.
inline void geometryToolbar(KelTable& view)
{
    holding(toolbarRow(view, "KelLayoutTool"),
            { toolButton(nullptr, "alignLeft", "Allign List", 0, "Align Left"),
              toolButton(nullptr, "alignTop", "Allign List", 1, "Align Top"),
              toolButton(nullptr, "alignRight", "Allign List", 2, "Align Right"),
              toolButton(nullptr, "alignBottom", "Allign List", 3, "Align Bottom"),
              spacing(),
              toolButton(nullptr, "centerHorz", "Allign List", 4, "Center Horizontally"),
              toolButton(nullptr, "centerVert", "Allign List", 5, "Center Vertically"),
              spacing(),
              toolButton(nullptr, "makeSameWidth", "Allign List", 6, "Same Width"),
              toolButton(nullptr, "makeSameHeight", "Allign List", 7, "Same Height"),
              toolButton(nullptr, "makeSameSize", "Allign List", 8, "Same Size"),
              spacing(),
              toolButton(nullptr, "bringToFront", "Allign List", 9, "Bring to Front"),
              toolButton(nullptr, "sendToBack", "Allign List", 10, "Send to Back") });
}

// A menu entry that checks and sets a flag of the layout tool.
inline KelTable* checkEntry(const char* caption, const char* field)
{
    KelTable* entry = bound("Menu Check View", "KelNum<bool>", field, "KelOVMapEditor");
    entry->set(KelAtom("Menu Interactor Name"), atom("Menu Check"));
    entry->set(KelAtom("Caption"), KelData(KelString(caption)));
    return entry;
}

// A menu of the layout tool's own: its entries in its local descriptor,
// where the menu that embeds it reads them.
inline void layoutToolMenu(KelTable& view, std::initializer_list<KelTable*> entries)
{
    menuview::bar(view, "KelLayoutTool", nullptr, {});
    auto* children = new KelTypedSeq(kelTableType, static_cast<long>(entries.size()), true);
    for (KelTable* entry : entries)
        children->pushValue(KelData(entry));
    view.getOrCreate(KelAtom("Local Descriptor"))->set(KelAtom("View Children"), KelData(children));
}

// Aligning, centring, sizing, grouping and ordering the selection, and the
// grid and the layout hints.
inline void layoutMenu(KelTable& view)
{
    using menuview::entryTable;
    using menuview::functionEntry;
    auto command = [](const char* caption, const char* function) { return entryTable(functionEntry(caption, function)); };
    auto rule = [] { return entryTable(menuview::ruleEntry()); };
    layoutToolMenu(view, { command("Align &Left", "alignLeft"), command("Align &Right", "alignRight"),
                           command("Align &Top", "alignTop"), command("Align &Bottom", "alignBottom"), rule(),
                           command("Center &Horizontal", "centerHorz"), command("Center &Vertical", "centerVert"),
                           rule(), command("Make Same Si&ze", "makeSameSize"),
                           command("Make Same &Width", "makeSameWidth"), command("Make &Same Height", "makeSameHeight"),
                           rule(), command("Bulletin Board &Group", "group"),
                           command("Group (hori&zontal)", "horzGroup"), command("Grou&p (vertical)", "vertGroup"),
                           command("Group (title&d)", "titledGroup"), rule(),
                           command("Bring To &Front", "bringToFront"), command("S&end To Back", "sendToBack"), rule(),
                           checkEntry("Sh&ow Gridlines", "fShowGrid"),
                           checkEntry("Show La&yout Hints", "fShowLayoutHints") });
}

// Testing the current dialog.
inline void simulateMenu(KelTable& view)
{
    menuview::Entry test = menuview::functionEntry("&Test", "simulate");
    test.prompt = "Test";
    layoutToolMenu(view, { menuview::entryTable(test) });
}

// The test button alone, for a bar that shows the layout tool.
inline void simulateView(KelTable& view)
{
    holding(toolbarRow(view, "KelLayoutTool"), { toolButton(nullptr, "simulate", "Main List", 3, "Simulate View") });
}

inline KelTable* tipped(KelTable* control, const char* toolTip)
{
    control->set(KelAtom("Tool Tip Text"), KelData(KelString(toolTip)));
    return control;
}

inline KelTable* sized(KelTable* control, long width, long minHeight, long maxHeight)
{
    for (const char* key : { "Min Width", "Desired Width", "Max Width" })
        control->set(KelAtom(key), KelData(width));
    control->set(KelAtom("Min Height"), KelData(minHeight));
    control->set(KelAtom("Desired Height"), KelData((minHeight + maxHeight) / 2));
    control->set(KelAtom("Max Height"), KelData(maxHeight));
    return control;
}

// A fixed list of labels to choose from: one of the tool's string lists.
inline KelTable* labelChoice(const char* field, const char* toolTip)
{
    KelTable* list = bound("ComboBox", "KelPrimitiveArray<KelString>", field, "KelOVMapEditor");
    list->set(KelAtom("Element Type"), atom("KelString"));
    list->set(KelAtom("Is Collection"), KelData(true));
    return tipped(list, toolTip);
}

// The style bar, left to right: the project's styles (a name typed in
// makes a new style), the font, the colour of the chosen colour attribute
// and the number of the chosen size attribute of the selected views.
inline void styleToolbar(KelTable& view)
{
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("Width"), KelData(short(463)));
    shell->set(KelAtom("Height"), KelData(short(80)));
    shell->set(KelAtom("Caption"), KelData(KelString("Dialog1")));
    KelTable* row = toolbarRow(view, "KelStyleTool");
    row->set(KelAtom("Caption"), KelData(KelString("Dialog1")));
    row->set(KelAtom("Help Context"), KelData(KelString("dialogs\\Style Toolbar")));

    KelTable* styles = tipped(objectList("ComboBox", "KelStyleEl", "fStyleList", "fName"), "Style List");
    // Editable, so that a new name can be typed.
    styles->set(KelAtom("Popdown Type"), enumValue("KelPopdownType", 2));
    // The toolbar's own choices, told apart from the styles tab's.
    styles->set(KelAtom("Selection ID"), KelData(1L));
    styles->set(KelAtom("Can Insert Elements"), KelData(true));

    KelTable* font = tipped(objectButton("KelFontInfo", "fFont", "MFC Standard Font Dialog"), "Edit Font");
    font->set(KelAtom("Caption"), KelData(KelString("Edit Font")));
    font->set(KelAtom("Caption Is Visible"), KelData(true));
    KelTable* color = tipped(objectButton("KelColorObject", "fColor", "MFC Standard Color Dialog"), "Edit Color");

    KelTable* number = tipped(bound("Type In", "KelNum<int>", "fNumber", "KelNumericEditor"), "Current Size");
    number->set(KelAtom("Set On Every Key"), KelData(true));
    KelTable* spin = sized(bound("Spin Button", "KelNum<int>", "fNumber", "KelNumericEditor"), 20, 21, 23);

    holding(row, { styles, spacing(), font, spacing(), labelChoice("fColorList", "Color Type"), color, spacing(),
                   labelChoice("fNumberList", "Size Type"), number, spin });
}

// The question asked when one view with overrides is given a style again.
inline void reapplyStyleView(KelTable& view)
{
    KelTable* choice = content(view, "KelReapplyStyle", 0, 0, "Reapply Style", "dialogs\\Reapply Style");
    KelTable* name = bound("Output Only", "KelString", "fStyleName", "KelOVMapEditor");
    name->set(KelAtom("Output Only"), KelData(true));
    auto radio = [](const char* caption, long value) {
        KelTable* button = bound("Radio", "KelNum<int>", "fDefine", "KelNumericEditor");
        button->set(KelAtom("Caption"), KelData(KelString(caption)));
        button->set(KelAtom("Value"), KelData(value));
        return button;
    };
    holding(choice, { box(0, { label("Style:   "), name }), label("Do you want to:"),
                      radio("&Redefine the style using the selection as an example?", 0),
                      radio("Reapply the formatting of the &style to the selection?", 1),
                      box(0, { shellButton("OK", "okView", true), shellButton("Cancel", "cancelView", false) }) });
}

// The Load Extension DLL dialog: the libraries of the launch directory not
// loaded yet; Load takes the selected one.
inline void loadDLLView(KelTable& view)
{
    holding(content(view, "KelLoadDLLTool", 0, 0, "Load Extension DLL", "dialogs\\Load Extension DLL"),
            { box(0, { label("Directory:"), shown("fBinPath") }), label("&Extension DLLs:"), stringList("fExtensionList"),
              box(0, { button("&Load", "loadDLL"), shellButton("Close", "cancelView", false) }) });
}

// ==== the generate tool

inline void generateToolbar(KelTable& view)
{
    holding(toolbarRow(view, "KelGenerateTool"),
            { toolButton(nullptr, "generateAll", "Main List", 6, "Generate Code", "Generate changed classes.") });
}

inline void generateAllView(KelTable& view)
{
    holding(content(view, "KelGenerateTool", 0, 0, "Generate All", "dialogs\\Generate All"),
            { label("Generate the code of every class of the project?"),
              box(0, { button("&Generate All", "generateAll"), shellButton("Close", "cancelView", false) }) });
}

// Asked while files to be written are read-only: OK tries again once they
// are made writable, Cancel ends the run.
inline void readOnlyListView(KelTable& view)
{
    holding(content(view, "KelGenerateTool", 0, 0, "Read Only Files", "dialogs\\Read Only List"),
            { label("These files are read-only; make them writable and choose OK, or Cancel:"),
              stringList("fReadOnlyList"),
              box(0, { shellButton("OK", "okView", true), shellButton("Cancel", "cancelView", false) }) });
}

// The run's messages as they come, the latest under the list.
inline void statusView(KelTable& view)
{
    holding(content(view, "KelGenerateTool", 0, 0, "Generate Status", "dialogs\\Generate Status"),
            { stringList("fStatusList"), shown("fCurrentStatus"),
              box(0, { shellButton("Close", "cancelView", false) }) });
}

inline void generateMenu(KelTable& view)
{
    functionMenu(view, "KelGenerateTool", "generateAll", "&Generate");
}

} // namespace frameview

inline void addFrameViews(std::vector<KelForkClass>& classes)
{
    using namespace frameview;
    const ClassViews described[] = {
        { "KelBuilderFramework",
          { { "MFC Builder View", 0, nullptr, "KelEmbeddedView", {}, {}, builderView },
            { "MFC MDI View", 0, nullptr, "KelEmbeddedView", {}, {}, mdiView },
            { "MFC Standard Toolbar View", 0, nullptr, "KelEmbeddedView", {}, {}, standardToolbar },
            { "MFC Master", 0, nullptr, "KelEmbeddedView", {}, {}, masterView },
            { "MFC Gallery Button Bar", 0, nullptr, "KelEmbeddedView", {}, {}, galleryButtonBar },
            { "Builder Connection", 3 } } },
        { "KelProject",
          { { "MFC New Project Window", 0, nullptr, "KelEmbeddedView", {}, {}, newProjectWindow },
            { "MFC Project Window", 0, nullptr, "KelEmbeddedView", {}, {}, projectWindow },
            { "MFC Project View", 0, nullptr, "KelEmbeddedView", {}, {}, projectTabView },
            { "Project Mapper", 3 },
            { "MFC Toolbar View", 0, nullptr, "KelEmbeddedView", {}, {}, projectToolbar },
            { "MFC Factory View", 0, nullptr, "KelEmbeddedView", {}, {}, projectFactoryView } } },
        { "KelLayoutTool",
          { { "MFC Group Layout", 0, nullptr, "KelEmbeddedView", {}, {}, geometryToolbar },
            { "MFC Layout Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, layoutMenu },
            { "MFC Simulate Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, simulateMenu },
            { "MFC Simulate View", 0, nullptr, "KelEmbeddedView", {}, {}, simulateView },
            { "MFC Layout", 0, nullptr, "KelEmbeddedView", {}, {}, pixelLayoutToolbar } } },
        { "KelStyleTool", { { "MFC Dialog1", 0, nullptr, "KelEmbeddedView", {}, {}, styleToolbar } } },
        { "KelReapplyStyle",
          { { "MFC Reapply Style View", 0, nullptr, "KelEmbeddedView", {}, {}, reapplyStyleView } } },
        { "KelLoadDLLTool",
          { { "MFC Load DLL", 0, nullptr, "KelEmbeddedView", {}, {}, loadDLLView },
            // The tool's connection to itself, made as it is built.
            { "Internal", 3, "KelLoadDLLTool" } } },
        { "KelGenerateTool",
          { { "MFC Toolbar View", 0, nullptr, "KelEmbeddedView", {}, {}, generateToolbar },
            { "MFC Generate All", 0, nullptr, "KelEmbeddedView", {}, {}, generateAllView },
            { "MFC Read Only List", 0, nullptr, "KelEmbeddedView", {}, {}, readOnlyListView },
            { "MFC Status", 0, nullptr, "KelEmbeddedView", {}, {}, statusView },
            { "MFC Generate Menu", 1, nullptr, "KelEmbeddedViewMenu", {}, {}, generateMenu },
            { "Connection Group", 3, "KelGenerateTool" } } },
    };
    attachViews(classes, described);
}

} // namespace kel::builderfork
