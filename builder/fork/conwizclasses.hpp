// The class tables of the connection wizard (builder/window/conwiz and
// addconn): the wizard, the editors of its two sides, the tree data of a
// side, the transformer's table object and the entries of its lists, each
// with its registered fields and functions, the conditions its buttons
// follow and its views.
#pragma once

#include "conditions.hpp"
#include "forkwriter.hpp"
#include "toolviews.hpp"

#include <color.hpp>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace kel::builderfork {

namespace conwizview {

using namespace toolview;

using namespace conditionview;

// A function without parameters or result whose button follows a condition.
inline KelForkFunction conditioned(const char* name, const char* key, const char* className, const char* infix,
                                   const char* postfix, std::initializer_list<Operand> operands)
{
    // The result type and the empty parameter list are fixed here, so a function that takes
    // arguments or returns a value has to be built directly, as the tree's functions further down
    // are.
    KelForkFunction function(name, KelForkParameter { "void" }, std::vector<KelForkParameter> {});
    // An initializer_list does not own its elements: the array behind it ends with the caller's
    // full expression. The vector holds copies of the operands that the callback can take along.
    const std::vector<Operand> held(operands);
    // The callback captures by value, but for the texts this copies the pointers alone. key,
    // className, infix, postfix and the texts inside the operands must therefore outlive the
    // callback. Literals do; a caller that composes its texts has to keep them somewhere that
    // lasts.
    function.describe = [=](KelTable& entry) { condition(entry, key, className, infix, postfix, held); };
    return function;
}

// --- controls under the names of the MFC dialogs' controls

inline KelTable* withTab(KelTable* child, long tab)
{
    // The wizard's cards and buttons share one run of tab numbers, 0 to 15, with no number used
    // twice, although several functions make the controls. A new control there needs a number that
    // is not yet taken.
    child->set(KelAtom("Tab Order"), KelData(tab));
    return child;
}

// A control on a member of the member `link`: the path runs through
// `link` to the control's own member, its last link.
inline KelTable* withPath(KelTable* child, const char* link)
{
    // The link goes in first and the control's own member second:
    // withPath(outputOnly("fPrettName"), "fMapperEl") gives the path fMapperEl, fPrettName. The
    // control must already carry its Field Name, because the second entry is read from it.
    auto* path = new KelTypedSeq(kelAtomType, 2, true);
    path->pushValue(atom(link));
    path->pushValue(child->get(KelAtom("Field Name")));
    child->set(KelAtom("Path"), KelData(path));
    return child;
}

// The limits go onto the control passed in and the same pointer comes back, so the call can wrap
// the one that makes the control. Lines come before characters and the minimum before the maximum:
// 4, 200, 20, 300 means 4 to 200 lines and 20 to 300 characters.
inline KelTable* sized(KelTable* child, long minLines, long maxLines, long minChars, long maxChars)
{
    child->set(KelAtom("Min Lines"), KelData(minLines));
    child->set(KelAtom("Max Lines"), KelData(maxLines));
    child->set(KelAtom("Min Chars"), KelData(minChars));
    child->set(KelAtom("Max Chars"), KelData(maxChars));
    return child;
}

// The value of the field picks a card by its position, counted from 0. On a KelNum<bool> field the
// first card stands for false and the second for true. The order of the cards carries meaning: one
// inserted in the middle shifts the numbers of those after it.
inline KelTable* deckOn(const char* dataType, const char* field, std::initializer_list<KelTable*> cards)
{
    KelTable* cardsOf = bound("Deck", dataType, field, "KelOVMapEditor");
    holding(cardsOf, cards);
    return cardsOf;
}

// The caption belongs to the check box itself, so the views need no separate label beside it.
inline KelTable* checkBox(const char* caption, const char* field)
{
    KelTable* check = bound("Check Box", "KelNum<bool>", field, "KelOVMapEditor");
    check->set(KelAtom("Caption"), KelData(KelString(caption)));
    return check;
}

// The data type is fixed to KelString. A member of another type needs a control bound with its own
// type and, for numbers, a numeric editor.
inline KelTable* typeIn(const char* field)
{
    return bound("Type In", "KelString", field, "KelOVMapEditor");
}

inline KelTable* outputOnly(const char* field)
{
    KelTable* text = bound("Output Only", "KelString", field, "KelOVMapEditor");
    text->set(KelAtom("Output Only"), KelData(true));
    return text;
}

// bound() names the type of the whole array. The two entries added here tell the control that the
// member is a collection and what its elements are; they have to agree with the array type in the
// line above them.
inline KelTable* stringChoices(const char* interactor, const char* field)
{
    KelTable* list = bound(interactor, "KelPrimitiveArray<KelString>", field, "KelOVMapEditor");
    list->set(KelAtom("Element Type"), atom("KelString"));
    list->set(KelAtom("Is Collection"), KelData(true));
    return list;
}

// A list of the objects of an array member, each shown by `shown`.
inline KelTable* objects(const char* interactor, const char* elementType, const char* field, const char* shown)
{
    return objectList(interactor, elementType, field, shown);
}

// image and disabled are positions in the Gallery Tools pictures. In the calls here the disabled
// picture lies three after the normal one: 0 and 3 for adding, 1 and 4 for removing, 2 and 5 for
// editing.
inline KelTable* galleryButton(const char* function, long image, long disabled)
{
    KelTable* child = bound("Bitmap Function Button", "KelFunction", function, "KelFunctionEditor");
    child->set(KelAtom("Bitmaps"), atom("Gallery Tools"));
    // The states under the keys the picture button reads.
    for (const char* state : { "Up State", "Down State" })
        child->set(KelAtom(state), KelData(image));
    // Up and down share one picture, so the disabled state is the one that looks different.
    // Whether it applies is decided by the Disable When condition registered with the function,
    // not by the button.
    child->set(KelAtom("Disabled State"), KelData(disabled));
    return child;
}

inline KelTable* functionButton(const char* caption, const char* function, long tab)
{
    return withTab(button(caption, function), tab);
}

// Changes the group it is given and returns the same pointer, so it can be wrapped around a box()
// call in place.
inline KelTable* bordered(KelTable* group)
{
    group->set(KelAtom("Border"), KelData(true));
    return group;
}

// The caption of the confirming button varies with the dialog, while Cancel and the two function
// names, okView and cancelView, are fixed.
inline KelTable* okCancel(const char* ok)
{
    return box(0, { shellButton(ok, "okView", true), shellButton("Cancel", "cancelView", false) });
}

// ==== the side editor

inline void managerView(KelTable& view, bool first)
{
    // The tree shows the manager's fListView, and the member entries below name what it reads from
    // a node: fName as the label, fType as the type index and fChildren as the next level. These
    // are plain names that the compiler does not check, so a renamed field has to be changed here
    // as well.
    KelTable* tree = bound("Tree Control", "KelTypeElementManagerView", "fListView", "KelOVMapEditor");
    tree->set(KelAtom("Image List Name"), atom("Tree Icons"));
    sized(tree, 4, 200, 20, 300);
    tree->set(KelAtom("Lines At Root"), KelData(true));
    tree->set(KelAtom("Show Root"), KelData(false));
    tree->set(KelAtom("Send Super Select"), KelData(true));
    tree->set(KelAtom("Label Member"), atom("fName"));
    tree->set(KelAtom("Type Index Member"), atom("fType"));
    tree->set(KelAtom("Child List Member"), atom("fChildren"));
    // Both functions are registered on KelTypeElementManagerView, the class of fListView, and take
    // the selected object, its parent and an index. A plain selection goes to the first and a
    // double click to the second.
    tree->set(KelAtom("Selected Function"), atom("setCurrentSelect"));
    tree->set(KelAtom("Super Selected Function"), atom("setCurrentSuperSelect"));
    // Both trees end up in the one wizard dialog, and their selection numbers differ: 10 on the
    // left, 11 on the right.
    tree->set(KelAtom("Selection ID"), KelData(first ? 10L : 11L));
    KelTable* described = sized(outputOnly("fCurrentSelectedElement"), 1, 100, 15, 300);
    KelTable* handle = made("Pane Handle", kDecoration);
    handle->set(KelAtom("Margin"), KelData(2L));
    // Both are functions of KelTypeElementManager. Their conditions stand in its class table, so
    // nothing has to grey the buttons here.
    KelTable* add = galleryButton("addToConnection", 0, 3);
    KelTable* remove = galleryButton("removeFromConnection", 1, 4);
    for (KelTable* each : { add, remove }) {
        each->set(KelAtom("Min Chars"), KelData(8L));
        each->set(KelAtom("Max Chars"), KelData(16L));
    }
    KelTable* connected = bordered(box(0, { label("Connected Members"), add, remove }));
    // This is the list of members already connected. Its text comes from the function
    // getPrettyName, and its selected index is what the condition of removeFromConnection tests.
    KelTable* picked = sized(objects("ListBox", "KelTypeElement", "fTypeElementList", "getPrettyName"), 2, 100, 20, 300);
    // The two sides name the same editor under different keys: the left under Super Select Popup
    // Name and Row Dialog Name, the right under Popup View Name and Element View Name. A change
    // made for one side does not carry over to the other.
    picked->set(KelAtom(first ? "Super Select Popup Name" : "Popup View Name"), atom("KelObject Editor"));
    picked->set(KelAtom(first ? "Row Dialog Name" : "Element View Name"), atom("KelObject Editor"));
    // The name given here, Manager View or Manager View1, is also the one under which the wizard
    // embeds the side, so it has to match sideView and the registered views.
    KelTable* container = content(view, "KelTypeElementManager", first ? 271 : 311, first ? 329 : 314,
                                  first ? "Manager View" : "Manager View1");
    container->set(KelAtom("Show Grid"), KelData(first));
    if (!first) {
        // The right side alone places its shell. The casts make KelData take a short, where the
        // bare literals would be int.
        KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
        shell->set(KelAtom("X"), KelData(static_cast<short>(503)));
        shell->set(KelAtom("Y"), KelData(static_cast<short>(143)));
    }
    holding(container, { tree, described, handle, connected, picked });
}

// Views are described through a plain function pointer that takes the table and nothing else, so
// the choice of side cannot be passed along. This wrapper fixes it to the left.
inline void leftManagerView(KelTable& view)
{
    managerView(view, true);
}

// The counterpart for the right side: false gives selection number 11, no grid and a shell with a
// position of its own.
inline void rightManagerView(KelTable& view)
{
    managerView(view, false);
}

// A dialog of the member's class embedded over the member `field`: named
// without its "MFC " prefix, which the view adds, and holding the
// dialog's content itself, as `describe` writes it.
inline KelTable* embeddedDialog(void (*describe)(KelTable& view), const char* dialogName, const char* field)
{
    // The dialog is first written into a local table, just as for its own window. describe has to
    // create a Parent Descriptor there, because the next step copies it without a test for null.
    KelTable dialog;
    describe(dialog);
    // The copy is made on the heap because the local table ends with this function, while the
    // control returned goes on into the view that holds it.
    auto* embedded = new KelTable(*static_cast<KelTable*>(dialog.get(KelAtom("Parent Descriptor"))));
    // These entries replace what the dialog wrote for its own container and turn the copy into a
    // control on a member. The children and the layout stay as describe left them.
    embedded->set(KelAtom("KelViewType"), KelData(kControl));
    embedded->set(KelAtom("Interactor Name"), atom(dialogName));
    embedded->set(KelAtom("Field Name"), atom(field));
    return embedded;
}

// The describing function and the dialog name have to stay paired: leftManagerView with Manager
// View, rightManagerView with Manager View1. first and field are passed separately, so the caller
// must also match fLeft with true and fRight with false.
inline KelTable* sideView(const char* field, bool first, long tab)
{
    return withTab(first ? embeddedDialog(leftManagerView, "Manager View", field)
                         : embeddedDialog(rightManagerView, "Manager View1", field),
                   tab);
}

// ==== the wizard

inline KelTable* transformerCard()
{
    // The names in fMapperList stand on the left of a pane handle and the property list of
    // fTableObject on the right.
    KelTable* transformers = withTab(stringChoices("ListBox", "fMapperList"), 7);
    transformers->set(KelAtom("Help Context String"), KelData(KelString("transformers")));
    KelTable* properties = withTab(bound("Property List View", "KelTypeElementTableObject", "fTableObject",
                                         "KelOVMapEditor"),
                                   0);
    properties->set(KelAtom("Background Color"), KelData(KelColor(192, 192, 192)));
    properties->set(KelAtom("Control Background Color"), KelData(KelColor(192, 192, 192)));
    // Colors is a table within the control's table. The red for invalid text has to go into this
    // nested table, not beside the background colors set above.
    KelTable* colors = properties->getOrCreate(KelAtom("Colors"));
    colors->set(KelAtom("Invalid Text"), KelData(KelColor(255, 0, 0)));
    return box(1, { label("Transformer"),
                    bordered(box(0, { transformers, made("Pane Handle", kDecoration), properties })) });
}

// Shows the list that the side's own editor fills, but reached from the wizard: for side "fLeft"
// the path is fLeft, fTypeElementList. The path is needed because the list is a member of the side
// and not of KelConnectionWizard.
inline KelTable* pickedOn(const char* side, long tab)
{
    return withTab(withPath(objects("ListBox", "KelTypeElement", "fTypeElementList", "getPrettyName"), side), tab);
}

inline KelTable* summaryCard()
{
    // The transformer's text is read through the wizard's handle fMapperEl, so it needs a path
    // just as the two lists do.
    KelTable* transformer = withPath(outputOnly("fPrettName"), "fMapperEl");
    KelTable* summary = bordered(box(1, { label("Left"), pickedOn("fLeft", 8), transformer, label("Right"),
                                          pickedOn("fRight", 9) }));
    // The name and type of a new template stand only while Create Template
    // is ticked; a template opened for editing always has them.
    KelTable* asTemplate = deckOn("KelNum<bool>", "fAddAsTemplate",
                                  { box(1, {}),
                                    box(1, { box(0, { label("Name:"), withTab(typeIn("fTemplateName"), 13) }),
                                             box(0, { label("Template Type:"),
                                                      withTab(stringChoices("ComboBox", "fTemplateOwnerTypes"), 10) }) }) });
    // Two decks are nested. While fTemplateOnly is false the check box shows, and below it
    // fAddAsTemplate picks either an empty box or the name and type. While it is true the name and
    // type stand without the check box. Both copies edit fTemplateName and fTemplateOwnerTypes, so
    // a change to one usually belongs in the other, with a different tab number.
    KelTable* templateOnly = deckOn(
        "KelNum<bool>", "fTemplateOnly",
        { box(1, { withTab(checkBox("Create Template", "fAddAsTemplate"), 12), asTemplate }),
          box(1, { box(0, { label("Name:"), withTab(typeIn("fTemplateName"), 14) }),
                   box(0, { label("Template Type:"), withTab(stringChoices("ComboBox", "fTemplateOwnerTypes"), 11) }) }) });
    return box(1, { summary, templateOnly });
}

inline void connectionWizardView(KelTable& view)
{
    // The cards stand in the order of fCard: the left side at 0, the right side at 1, then the
    // transformer and the summary. The condition of decrementWizard relies on the first card being
    // number 0.
    KelTable* steps = deckOn("KelNum<int>", "fCard",
                             { box(1, { label("Left"), sideView("fLeft", true, 5) }),
                               box(1, { label("Right"), sideView("fRight", false, 6) }), transformerCard(),
                               summaryCard() });
    KelTable* finish = withTab(shellButton("Finish", "okView", true), 1);
    // One place in the button row serves two buttons. fFinishCard 0 shows >>, bound to
    // incrementWizard, and 1 shows Finish, bound to okView.
    KelTable* next = deckOn("KelNum<int>", "fFinishCard", { functionButton(">>", "incrementWizard", 4), finish });
    // Change Class... follows a Hide When condition and vanishes while fAllowClassChange is false.
    // << and >> follow Disable When and stay in place, greyed.
    KelTable* buttons = box(0, { functionButton("Change Class...", "changeClass", 15),
                                 functionButton("<<", "decrementWizard", 3), next,
                                 withTab(shellButton("Cancel", "cancelView", false), 2) });
    holding(content(view, "KelConnectionWizard", 545, 417, "Connection Wizard", "dialogs\\Connection Wizard", true),
            { steps, buttons });
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Caption"), KelData(KelString("Connection Wizard")));
}

// Works on the same class as the wizard dialog but on its fNewConnectionList. The button runs
// changeConnectionTemplates, which is registered without a condition and so is not greyed by one.
inline void connectionsListView(KelTable& view)
{
    KelTable* list = objects("ListBox", "KelAddConnectionEl", "fNewConnectionList", "fName");
    list->set(KelAtom("Help Context String"), KelData(KelString("transformers")));
    list->set(KelAtom("Super Select Popup Name"), atom("KelObject Editor"));
    holding(content(view, "KelConnectionWizard", 420, 404, "Property Connections List"),
            { list, checkBox("Always Create Members", "fAlwaysCreate"),
              button("Edit Templates...", "changeConnectionTemplates") });
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Caption"), KelData(KelString("Property Connections List")));
}

// The list and its buttons meet in the wizard's class table. The connection group there runs
// editListSelected on a selection and editConnectionTemplate on a double click, and the conditions
// there grey the edit and delete buttons. Adding has no condition.
inline void editTemplatesView(KelTable& view)
{
    KelTable* list = objects("ListBox", "KelAddConnectionEl", "fEditList", "fName");
    list->set(KelAtom("Selection Type"), KelData(2L));
    list->set(KelAtom("Can Delete Elements"), KelData(true));
    holding(content(view, "KelConnectionWizard", 377, 372, "Edit Templates"),
            { box(0, { galleryButton("addNewTemplate", 0, 3), galleryButton("editConnectionTemplate", 2, 5),
                       galleryButton("deleteConnectionTemplate", 1, 4) }),
              list, okCancel("OK") });
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Caption"), KelData(KelString("Edit Templates")));
}

// ==== the entries of the wizard's lists

inline void chooseAttachView(KelTable& view)
{
    // An element of fAttachMemberList appears as a row built by createListView, which is
    // registered on the element's class as MFC Create List View. The row and the right-click popup
    // both use that name, so a rename has to reach both entries and the class table.
    KelTable* rows = sized(objects("Object ListBox", "KelAttachMemberConnectionEl", "fAttachMemberList", "fName"), 10,
                           100, 20, 300);
    rows->set(KelAtom("Row Dialog Name"), atom("MFC Create List View"));
    rows->set(KelAtom("Right-Click Popup Name"), atom("MFC Create List View"));
    rows->set(KelAtom("Super Select Popup Name"), atom("KelObject Editor"));
    KelTable* shell = view.getOrCreate(KelAtom("Shell Descriptor"));
    shell->set(KelAtom("X"), KelData(static_cast<short>(429)));
    shell->set(KelAtom("Y"), KelData(static_cast<short>(228)));
    holding(content(view, "KelAddConnectionEl", 378, 215, "Choose Attach Option"), { rows, okCancel("OK") });
}

inline void createListView(KelTable& view)
{
    // stringChoices does not fit here: it fixes the array and its elements to KelString, while
    // fCreateList holds KelAtomString.
    KelTable* choices = bound("ComboBox", "KelPrimitiveArray<KelAtomString>", "fCreateList", "KelOVMapEditor");
    choices->set(KelAtom("Element Type"), atom("KelAtomString"));
    choices->set(KelAtom("Is Collection"), KelData(true));
    KelTable* container = content(view, "KelAttachMemberConnectionEl", 420, 56, "Create List View");
    container->set(KelAtom("Layout Style"), KelData(0L));
    holding(container, { outputOnly("fName"), choices });
}

// A control given the object it shows as an argument: the tree its data as
// its root (setRoot), the property list its table object
// (invalidatePropertyTable). The mapper passes the object itself ("this").
inline void objectPassed(KelTable& view)
{
    // Expects a view whose controls have already been written, since it looks up the mapper's
    // children and adds an argument list to one of them. Called earlier, it finds no children and
    // changes no control.
    KelTable* local = view.getOrCreate(KelAtom("Local Descriptor"));
    KelTable* mapper = local->getOrCreate(KelAtom("KelObjectViewMapper"));
    KelData children;
    // A missing entry and an entry of another type both end here, because the cast that follows
    // holds for a sequence alone.
    if (!mapper->get(KelAtom("KelMapChildren"), children) || children.getType() != kelSeqType)
        return;
    auto* list = static_cast<KelTypedSeq*>(children);
    // get(0) below needs at least one child.
    if (list->getLength() == 0)
        return;
    auto* parameters = new KelTypedSeq(kelAtomType, 1, true);
    parameters->pushValue(atom("this"));
    // The first child alone receives the argument, so in a view with several controls the one that
    // takes the object has to come first.
    static_cast<KelTable*>(list->get(0))->set(KelAtom("kelParameterList"), KelData(parameters));
}

} // namespace conwizview

// Small builders for properties and fields come first, then the function lists with their
// conditions, then the classes that take these in together with their views. Field and function
// names written here are the ones the views above refer to as text, so both have to change
// together.
inline std::vector<KelForkClass> connectionWizardClasses()
{
    using namespace conwizview;
    // Numbers are passed as text. The mark true goes with the properties whose text is a number,
    // such as ID, Min Value and virtual; the header path goes without it.
    auto id = [](const char* number) { return std::vector<KelForkProperty> { { "ID", number, true } }; };
    // field, array and handle differ in one flag: array sets the fifth value and handle the
    // seventh. They capture id by reference, which holds because they are called within this
    // function and not kept.
    auto field = [&](const char* name, const char* type, const char* number) {
        return KelForkField { name, type, false, false, false, {}, false, id(number) };
    };
    auto array = [&](const char* name, const char* type, const char* number) {
        return KelForkField { name, type, false, false, true, {}, false, id(number) };
    };
    auto handle = [&](const char* name, const char* type, const char* number) {
        return KelForkField { name, type, false, false, false, {}, true, id(number) };
    };
    const std::vector<KelForkProperty> header { { "Header File", "include\\conectel" } };
    // The ID comes first and the shared header is appended, so a class below states its number and
    // nothing else.
    auto classProperties = [&](const char* number) {
        std::vector<KelForkProperty> all = id(number);
        all.insert(all.end(), header.begin(), header.end());
        return all;
    };
    const char* wizard = "KelConnectionWizard";

    std::vector<KelForkFunction> wizardFunctions;
    // The numbers in the postfix text are positions in the operand list, so "0 ! " negates operand
    // 0, fCanIncrementWizard. The infix text states the same test, and the two have to be changed
    // together.
    wizardFunctions.push_back(conditioned("incrementWizard", "Disable When", wizard, "!fCanIncrementWizard", "0 ! ",
                                          { { "fCanIncrementWizard", "KelNum<bool>", wizard } }));
    // fCard is operand 0 and the constant is operand 1. On the first card 0 == 0 holds and the
    // button is greyed; on card 1 the test fails and the button works.
    wizardFunctions.push_back(conditioned("decrementWizard", "Disable When", wizard, "fCard == 0", "0 1 == ",
                                          { { "fCard", "KelNum<int>", wizard }, constant("0") }));
    // The vector returned lives until the loop ends, so its elements can be moved out instead of
    // copied.
    for (KelForkFunction& plain : kelForkPlainFunctions({ "addAsTemplateChanged", "changeConnectionTemplates" }))
        wizardFunctions.push_back(std::move(plain));
    // Deleting follows a flag of its own, so a selected template does not enable the button by
    // itself, in contrast to editing below.
    wizardFunctions.push_back(conditioned("deleteConnectionTemplate", "Disable When", wizard, "!fCanDelete", "0 ! ",
                                          { { "fCanDelete", "KelNum<bool>", wizard } }));
    // fSelectedAt is reached through fEditList but belongs to KelBaseArray, hence that class as
    // the last part of the operand. An index of -1 gives -1 < 0 and greys the button; index 0, the
    // first template, leaves it usable.
    wizardFunctions.push_back(conditioned("editConnectionTemplate", "Disable When", wizard,
                                          "fEditList.fSelectedAt < 0", "0 1 < ",
                                          { { "fEditList.fSelectedAt", "KelNum<long>", "KelBaseArray" }, constant("0") }));
    // front() refers into a temporary vector. push_back copies the function before that vector
    // ends with the statement.
    wizardFunctions.push_back(kelForkPlainFunctions({ "addNewTemplate" }).front());
    wizardFunctions.push_back(conditioned("changeClass", "Hide When", wizard, "!fAllowClassChange", "0 ! ",
                                          { { "fAllowClassChange", "KelNum<bool>", wizard } }));
    wizardFunctions.push_back(kelForkPlainFunctions({ "editListSelected" }).front());

    // fCard is built apart from the other fields because it also gets bounds, for which the field
    // helper has no parameter.
    KelForkField card = field("fCard", "KelNum<int>", "21802");
    card.properties = { { "Min Value", "0", true }, { "Max Value", "2", true } };
    // The wizard's own connection group: its template switch and the
    // template list's selection and double click run its functions.
    const KelForkView group { "Connection Group",
                              3,
                              nullptr,
                              "KelObjectViewMapper",
                              { { "KelMapFieldToField", KelForkSide("fAddAsTemplate", "KelNum<bool>"),
                                  KelForkSide::function("addAsTemplateChanged"), 1 },
                                { "KelMapFieldToField", KelForkSide("fEditList.sSuperSelect", "KelSignal"),
                                  KelForkSide::function("editConnectionTemplate"), 1 },
                                { "KelMapFieldToField", KelForkSide("fEditList.sSelect", "KelSignal"),
                                  KelForkSide::function("editListSelected"), 1 } } };

    std::vector<KelForkFunction> managerFunctions;
    managerFunctions.push_back(conditioned("addToConnection", "Disable When", "KelTypeElementManager",
                                           "!fCanAddElement", "0 ! ",
                                           { { "fCanAddElement", "KelNum<bool>", "KelTypeElementManager" } }));
    // The test reads the selected index of the list of connected members, not the field
    // fCanRemoveElement. With nothing selected the index is below 0 and the button is greyed.
    managerFunctions.push_back(conditioned("removeFromConnection", "Disable When", "KelTypeElementManager",
                                           "fTypeElementList.fSelectedAt < 0", "0 1 < ",
                                           { { "fTypeElementList.fSelectedAt", "KelNum<long>", "KelBaseArray" },
                                             constant("0") }));

    std::vector<KelForkFunction> treeFunctions;
    // One argument list serves both functions that the tree control calls, so their signatures
    // stay alike.
    const std::vector<KelForkParameter> treeArguments { { "KelObject", 1, "currentObject" },
                                                        { "KelProjectElement", 1, "parentObject" },
                                                        { "long", 0, "arrayIndex" } };
    // Goes to the two selection functions; getView is registered without it.
    const std::vector<KelForkProperty> isVirtual { { "virtual", "1", true } };
    treeFunctions.emplace_back("setCurrentSelect", KelForkParameter { "void" }, treeArguments,
                               std::vector<KelForkProperty> {}, isVirtual);
    treeFunctions.emplace_back("getView", KelForkParameter { "KelObjectDataArray", 1 }, std::vector<KelForkParameter> {});
    treeFunctions.emplace_back("setCurrentSuperSelect", KelForkParameter { "void" }, treeArguments,
                               std::vector<KelForkProperty> {}, isVirtual);

    std::vector<KelForkClass> classes;
    // The views nest as the data does: an entry holds attach members, an attach member holds its
    // list of choices, and Choose Attach Option shows rows made by Create List View.
    classes.push_back({ "KelAddConnectionEl", "KelProjectElement",
                        { array("fAttachMemberList", "KelAttachMemberConnectionEl", "1819") }, {},
                        { { "MFC Choose Attach Option", 0, nullptr, "KelEmbeddedView", {}, {}, chooseAttachView } },
                        {}, {}, {}, classProperties("1817") });
    classes.push_back({ "KelAttachMemberConnectionEl", "KelProjectElement",
                        { array("fCreateList", "KelAtomString", "1851") }, {},
                        { { "MFC Create List View", 0, nullptr, "KelEmbeddedView", {}, {}, createListView } },
                        {}, {}, {}, classProperties("1818") });
    // fLeft and fRight are two members of one class, which is why the wizard can embed two views
    // of KelTypeElementManager. The connection group is listed among the views. wizardFunctions is
    // moved from here and must not be used afterwards.
    classes.push_back({ wizard,
                        "KelObject",
                        { card, field("fTableObject", "KelTypeElementTableObject", "21803"),
                          array("fMapperList", "KelString", "21804"), field("fFinishCard", "KelNum<int>", "21805"),
                          handle("fMapperEl", "KelMapperEl", "21806"), field("fLeft", "KelTypeElementManager", "21807"),
                          field("fRight", "KelTypeElementManager", "21808"),
                          field("fCanIncrementWizard", "KelNum<bool>", "21809"),
                          array("fNewConnectionList", "KelAddConnectionEl", "1815"),
                          field("fAlwaysCreate", "KelNum<bool>", "1816"), field("fAddAsTemplate", "KelNum<bool>", "1820"),
                          array("fTemplateOwnerTypes", "KelString", "1821"), field("fTemplateName", "KelString", "1830"),
                          array("fEditList", "KelAddConnectionEl", "23410"), field("fCanDelete", "KelNum<bool>", "23410"),
                          field("fTemplateOnly", "KelNum<bool>", "23410"),
                          field("fAllowClassChange", "KelNum<bool>", "23410") },
                        std::move(wizardFunctions),
                        { { "MFC Connection Wizard", 0, nullptr, "KelEmbeddedView", {}, {}, connectionWizardView },
                          { "MFC Property Connections List", 0, nullptr, "KelEmbeddedView", {}, {}, connectionsListView },
                          group,
                          { "MFC Edit Templates", 0, nullptr, "KelEmbeddedView", {}, {}, editTemplatesView } },
                        {}, {}, {}, classProperties("19") });
    // Both editors are registered on the one class, without a flag that says which side an object
    // is on. The side is settled by the view the wizard embeds over the member.
    classes.push_back({ "KelTypeElementManager",
                        "KelObject",
                        { array("fTypeElementList", "KelTypeElement", "22027"),
                          field("fListView", "KelTypeElementManagerView", "22028"),
                          field("fCanAddElement", "KelNum<bool>", "22029"),
                          field("fCanRemoveElement", "KelNum<bool>", "22030"),
                          field("fCurrentSelectedElement", "KelString", "22031"),
                          handle("fCurrentElement", "KelProjectElement", "22032") },
                        std::move(managerFunctions),
                        { { "MFC Manager View", 0, nullptr, "KelEmbeddedView", {}, {}, leftManagerView },
                          { "MFC Manager View1", 0, nullptr, "KelEmbeddedView", {}, {}, rightManagerView } },
                        {}, {}, {}, classProperties("130") });
    // fChildren is the member the tree control follows from level to level, and treeFunctions
    // holds the functions it calls by name.
    classes.push_back({ "KelTypeElementManagerView", "KelProjectElement",
                        { array("fChildren", "KelProjectElement", "22033") }, std::move(treeFunctions), {}, {}, {},
                        {}, classProperties("131") });
    // Has no fields, functions or views of its own here. The wizard's fTableObject names it as its
    // type.
    classes.push_back({ "KelTypeElementTableObject", "KelTableObject", {}, {}, {}, {}, {}, {},
                        classProperties("132") });
    return classes;
}

} // namespace kel::builderfork
