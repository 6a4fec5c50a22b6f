// The member wizard dropping a small member template (tests/data) onto a
// dialog being edited: the order form of a project class that already has
// a field "count". The members go to that class under free names, the
// template's other classes join the project, and the container's control
// lands in the dialog when its kind of view fits.
#include "wizards/fieldwiz.hpp"

#include "tests/fixtures/adapters.hpp"
#include "tests/fixtures/javastandins.hpp"
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "connections/dialogel.hpp"
#include "design/gallery.hpp"
#include "design/tabItem.hpp"
#include "project/projdata.hpp"

#include <containe.hpp>
#include <embemenu.hpp>
#include <framewk.hpp>
#include <interact.hpp>
#include <kelclass.hpp>
#include <metaobj.hpp>
#include <rrinfo.hpp>
#include <seq.hpp>
#include <shell.hpp>
#include <table.hpp>
#include <view.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace projtesting;


std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

std::string name(const KelAtom& atom)
{
    return text(KelString(atom));
}

KelTable* entryTable(KelTable* parent, const char* key)
{
    const KelAtom atom(key);
    if (!parent || !parent->entryExists(atom) || parent->getType(atom) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(parent->get(atom));
}

// The template as the gallery holds it once loaded.
std::unique_ptr<KelTable> memberTemplate(const char* file = "member-count.kpj")
{
    auto table = std::make_unique<KelTable>(4);
    table->read(KelFilePath((std::string(WIZARDS_TEST_DATA) + "/" + file).c_str()));
    return table;
}

KelTable* containerClass(KelTable& project)
{
    return entryTable(entryTable(&project, "Types List"), "MFC Member Template Container Class");
}

KelAtom atomAt(KelTable* table, const char* key)
{
    KelAtom value;
    if (table && table->entryExists(KelAtom(key)))
        table->get(KelAtom(key)).getAtom(value);
    return value;
}

// The field name of the first control of a view of the container class.
std::string controlField(KelTable& project, const char* view)
{
    KelTable* parent = entryTable(entryTable(entryTable(containerClass(project), "Views"), view), "Parent Descriptor");
    KelData children;
    if (!parent || !parent->get(KelAtom("View Children"), children) || children.getType() != kelSeqType)
        return "";
    auto* list = static_cast<KelTypedSeq*>(children);
    if (list->getLength() == 0)
        return "";
    KelData first = list->get(0);
    return first.getType() == kelTableType ? name(atomAt(static_cast<KelTable*>(first), "Field Name")) : "";
}

// The member wizard, keeping the template as it was when its view was
// asked for: with every rename made.
class RecordingWizard : public KelMemberWizard {
protected:
    void insertToView(KelRef<KelTabItem> item, KelRef<KelContainer> container, KelRect& rect, bool insertMode,
                      KelTable* subproject) override
    {
        if (subproject)
            fRenamed = std::make_unique<KelTable>(*subproject);
        KelMemberWizard::insertToView(item, container, rect, insertMode, subproject);
    }

public:
    std::unique_ptr<KelTable> fRenamed;
};

// A project class "FwOrder" with a field "count", and its dialog "MFC
// Order Form" open in its design shell in rearrange mode: the dialog the
// gallery drops onto.
class MemberDrop : public ::testing::Test {
protected:
    MemberDrop()
    {
        twResetMessageBoxes();
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        fOrder = new KelClassEl(KelAtom("FwOrder"), false);
        fOrder->superClass(KelAtom("KelObject"));
        fTypes->fElements.add(fOrder);
        fOrder->fFields.add(new KelFieldEl(KelAtom("KelString"), KelAtom("count"), fOrder, false));
        fDialog = new KelDialogEl(KelAtom("MFC Order Form"), fOrder, false);
        fOrder->fConnections.add(fDialog);
        std::unique_ptr<KelTable> descriptor(&fDialog->getProperties(false));
        fOrder->storeView(fDialog->elementName(), *descriptor);
        fDialog->computeDependencies(false);
        fDialog->setupControls();
    }
    ~MemberDrop() override
    {
        KelRRInfo& record = KelContainer::fRRInfo;
        record.setEmbeddedDialog(nullptr);
        record.setDialogFrame(nullptr);
        record.setCreatedView(nullptr);
        if (KelShell* shell = fDialog->getOpenShell()) {
            KelShell* closing = shell;
            KelShell::closeShell(closing, kelCloseCancel);
        }
        KelProjectData::enableJava(false);
        KelProjectData::setProjectGalleryType(0);
        twResetMessageBoxes();
    }

    // The dialog's top view, open for editing.
    KelContainer* open()
    {
        fDialog->inspect();
        KelShell* shell = fDialog->getOpenShell();
        EXPECT_NE(shell, nullptr);
        if (!shell)
            return nullptr;
        auto* top = dynamic_cast<KelContainer*>(shell->childView(0));
        KelContainer::fRRInfo.setEmbeddedDialog(top);
        return top;
    }

    // Drops the template onto the open dialog as the gallery does.
    bool drop(KelTable& table)
    {
        fItem = new KelTabItem;
        fItem->fType = KelTabItem::kelFieldTemplate;
        fItem->fTemplateTable = std::make_unique<KelTable>(table);
        KelRef<RecordingWizard> wizard = new RecordingWizard;
        KelRect rect(200, 100, 300, 124);
        const bool done = wizard->processTemplate(fItem, KelRef<KelContainer>(fTop), rect, true);
        fRenamed = std::move(wizard->fRenamed);
        return done;
    }

    std::vector<std::string> memberNames()
    {
        std::vector<std::string> names;
        for (long i = 0; i < fOrder->fFields.length(); ++i)
            names.push_back(name(fOrder->fFields[i]->elementName()));
        for (long i = 0; i < fOrder->fFunctions.length(); ++i)
            names.push_back(name(fOrder->fFunctions[i]->elementName()) + "()");
        return names;
    }
    std::vector<std::string> typeNames()
    {
        std::vector<std::string> names;
        for (long i = 0; i < fTypes->fElements.length(); ++i)
            names.push_back(name(fTypes->fElements[i]->elementName()));
        return names;
    }
    // The views the wizard added to the dialog, each as its field name and
    // caption.
    std::vector<std::string> placed(long before)
    {
        std::vector<std::string> views;
        for (long i = before; fTop && i < fTop->numChildren(); ++i) {
            KelView* view = fTop->childView(i);
            KelBridge* bridge = view->getBridge();
            views.push_back((bridge ? name(bridge->getFieldName()) : "-") + " \"" + text(view->getTitle()) + "\"");
        }
        return views;
    }
    std::vector<std::string> boxes()
    {
        std::vector<std::string> shown;
        for (const TwMessageBoxRecord& box : twLastMessageBoxes())
            shown.push_back(box.caption + ": " + box.text);
        return shown;
    }

    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<KelClassEl> fOrder;
    KelRef<KelDialogEl> fDialog;
    KelRef<KelTabItem> fItem;
    std::unique_ptr<KelTable> fRenamed;
    KelContainer* fTop { nullptr };
};

} // namespace

// "count" comes in as "count1": the member, the control bound to it and
// the other class's text that names it all follow; the function keeps its
// name, and the container class stays out of the project.
TEST_F(MemberDrop, AClashingFieldComesInUnderAFreeNameEverywhere)
{
    fTop = open();
    ASSERT_NE(fTop, nullptr);
    const long before = fTop->numChildren();
    std::unique_ptr<KelTable> table = memberTemplate();
    ASSERT_TRUE(drop(*table));

    EXPECT_EQ(memberNames(), (std::vector<std::string> { "count", "count1", "countChanged()" }));
    EXPECT_EQ(placed(before), std::vector<std::string> { "count1 \"Member count\"" });
    EXPECT_EQ(typeNames(), (std::vector<std::string> { "FwOrder", "CountFormat" }));
    EXPECT_TRUE(boxes().empty());

    ASSERT_NE(fRenamed, nullptr);
    KelTable* fields = entryTable(containerClass(*fRenamed), "Fields");
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(name(fields->getAtomFromIndex(0)), "count1");
    EXPECT_EQ(name(atomAt(entryTable(fields, "count1"), "Name")), "count1");
    for (const char* view : { "MFC Dialog", "Member Template Container Class Dialog" })
        EXPECT_EQ(controlField(*fRenamed, view), "count1") << view;
    KelTable* owner = entryTable(entryTable(entryTable(entryTable(fRenamed.get(), "Types List"), "CountFormat"),
                                            "Fields"),
                                 "owner");
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->getType(KelAtom("Memo")), kelStringType);
    EXPECT_EQ(text(KelString(owner->get(KelAtom("Memo")))), "count1");
}

// The control comes from the container's "Member Template Container Class
// Dialog", else from its first view; without a view the members still
// come in and the missing control is said once.
TEST_F(MemberDrop, TheControlComesFromTheContainerDialogElseTheFirstView)
{
    struct Case {
        const char* what;
        std::vector<const char*> dropViews;
        std::vector<std::string> placed;
        std::vector<std::string> boxes;
    };
    const std::string noControl = "View List Not Found: Could not find any controls in this template.\n"
                                  "Therefore, nothing was added to the selected dialog.\n"
                                  "However, this template may have added members to this dialog's class.";
    const Case cases[] = {
        { "the container dialog", {}, { "count1 \"Member count\"" }, {} },
        { "the first view", { "Member Template Container Class Dialog" }, { "count1 \"First view\"" }, {} },
        { "no view", { "Member Template Container Class Dialog", "MFC Dialog" }, {}, { noControl } },
    };
    fTop = open();
    ASSERT_NE(fTop, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twResetMessageBoxes();
        std::unique_ptr<KelTable> table = memberTemplate();
        for (const char* view : c.dropViews)
            entryTable(containerClass(*table), "Views")->del(KelAtom(view));
        const long before = fTop->numChildren();
        const long fields = fOrder->fFields.length();
        ASSERT_TRUE(drop(*table));
        EXPECT_EQ(placed(before), c.placed);
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(fOrder->fFields.length(), fields + 1) << "the member comes in all the same";
        while (fTop->numChildren() > before)
            fTop->deleteChild(before);
        fOrder->fFields.removeAt(fOrder->fFields.length() - 1);
    }
}

// A view of another kind than the dialog adds the members but no control,
// and says which two kinds differ; nothing is said of a missing control.
// A stored interactor type other than a dialog's or a menu's gives no
// control at all.
TEST_F(MemberDrop, AViewOfAnotherKindAddsTheMembersButNoControl)
{
    struct Case {
        const char* constructor;
        long interactorType;
        std::vector<std::string> boxes;
    };
    const auto incompatible = [](const char* control) {
        return std::string("Incompatible View Types: The control for the template member is a ") + control
            + " type,\nwhile the dialog chosen to receive this control is a MFC Dialog type.\n"
              "Because these dialog types are incompatible, the controls in this\n"
              "template were not added to the selected dialog.";
    };
    const std::string noControl = "View List Not Found: Could not find any controls in this template.\n"
                                  "Therefore, nothing was added to the selected dialog.\n"
                                  "However, this template may have added members to this dialog's class.";
    const Case cases[] = {
        { "KelJavaEmbeddedView", 0, { incompatible("Java Dialog") } },
        { "KelJavaEmbeddedViewMenu", 0, { incompatible("Java Menu") } },
        { "KelEmbeddedViewMenu", 0, { incompatible("MFC Menu") } },
        { "KelEmbeddedView", 1, { incompatible("MFC Menu") } },
        { "KelEmbeddedView", 2, { noControl } },
    };
    // A template with Java views comes only into a Java project.
    KelProjectData::enableJava(true);
    KelProjectData::setProjectGalleryType(1);
    fTop = open();
    ASSERT_NE(fTop, nullptr);
    ASSERT_EQ(KelGalleryTool::currentDialogViewType(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.constructor) + " " + std::to_string(c.interactorType));
        twResetMessageBoxes();
        std::unique_ptr<KelTable> table = memberTemplate();
        KelTable* views = entryTable(containerClass(*table), "Views");
        for (long i = 0; i < views->getLength(); ++i) {
            auto* view = static_cast<KelTable*>(views->get(i));
            view->set(KelAtom("Constructor"), KelData(KelAtom(c.constructor)));
            entryTable(view, "Parent Descriptor")
                ->set(KelAtom("KelInteractorType"),
                      KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelInteractorType")), c.interactorType)));
        }
        const long before = fTop->numChildren();
        ASSERT_TRUE(drop(*table));
        EXPECT_EQ(placed(before), std::vector<std::string> {});
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(memberNames(), (std::vector<std::string> { "count", "count1", "countChanged()" }));
        fOrder->fFields.removeAt(1);
        fOrder->fFunctions.removeAt(0);
    }
}

// The kind of the dialog being edited, by its top view; none without one.
TEST(GalleryDialogKind, FollowsTheTopViewOfTheDialogBeingEdited)
{
    struct Case {
        const char* what;
        KelRef<KelView> top;
        int kind;
    };
    const Case cases[] = {
        { "MFC dialog", new KelEmbeddedView, 0 },
        { "MFC menu", new KelEmbeddedViewMenu, 1 },
        { "Java menu", new KelJavaEmbeddedViewMenu, 2 },
        { "Java dialog", new KelJavaEmbeddedView, 3 },
        { "a plain container", new KelContainer, -1 },
        { "no dialog", KelRef<KelView>(), -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelContainer::fRRInfo.setEmbeddedDialog(c.top);
        EXPECT_EQ(KelGalleryTool::currentDialogViewType(), c.kind);
    }
    KelContainer::fRRInfo.setEmbeddedDialog(nullptr);
}

// What a template cannot give is refused before anything is merged: a
// template that is no project (no "Types List") or has no container class
// is marked invalid, and a dialog of no project class takes nothing. No
// word of a missing control follows the refusal.
TEST_F(MemberDrop, ATemplateOrDialogThatCannotTakePartIsRefusedWholly)
{
    struct Case {
        const char* what;
        void (*spoil)(KelTable& table, KelContainer& top);
        std::string box;
        int itemType;
    };
    const std::string invalid = "Template Is Invalid: This template is invalid.\nThis means that the project(.kpj) "
                                "file for the template has been corrupted. It will be marked as invalid.";
    const Case cases[] = {
        { "no types list", [](KelTable& table, KelContainer&) { table.del(KelAtom("Types List")); },
          "Could Not Find Types List: This template does not have a types list.\nThis means that the template is no "
          "longer in a valid project(.kpj) format\nand cannot be merged into the current project.",
          -1 },
        { "no container class",
          [](KelTable& table, KelContainer&) { containerClass(table)->del(KelAtom("Is Primary Class")); }, invalid,
          -1 },
        { "a dialog of no class",
          [](KelTable&, KelContainer& top) { top.getBridge()->setDataType(KelAtom("FwNoSuchClass")); }, invalid,
          KelTabItem::kelFieldTemplate },
        { "no dialog", [](KelTable&, KelContainer&) { KelContainer::fRRInfo.setEmbeddedDialog(nullptr); }, invalid,
          KelTabItem::kelFieldTemplate },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twResetMessageBoxes();
        fTop = open();
        ASSERT_NE(fTop, nullptr);
        ASSERT_NE(fTop->getBridge(), nullptr);
        const KelAtom dataType = fTop->getBridge()->getDataType();
        const long before = fTop->numChildren();
        std::unique_ptr<KelTable> table = memberTemplate();
        c.spoil(*table, *fTop);
        drop(*table);
        EXPECT_EQ(boxes(), std::vector<std::string> { c.box });
        EXPECT_EQ(static_cast<int>(fItem->fType), c.itemType);
        EXPECT_EQ(memberNames(), std::vector<std::string> { "count" });
        EXPECT_EQ(typeNames(), std::vector<std::string> { "FwOrder" });
        EXPECT_EQ(fTop->numChildren(), before);
        fTop->getBridge()->setDataType(dataType);
    }
}

// Only a dialog's top view is made from a template's "Constructor": any
// other registered class, or none, gives no control, and the missing
// control is said.
TEST_F(MemberDrop, TheTemplateMakesOnlyADialogsTopView)
{
    fTop = open();
    ASSERT_NE(fTop, nullptr);
    const int made = BldSampleNotATab::fMade;
    for (const char* constructor : { "BldSampleNotATab", "KelBox", "KelTabItem", "FwNoSuchView" }) {
        SCOPED_TRACE(constructor);
        twResetMessageBoxes();
        std::unique_ptr<KelTable> table = memberTemplate();
        KelTable* views = entryTable(containerClass(*table), "Views");
        for (long i = 0; i < views->getLength(); ++i)
            static_cast<KelTable*>(views->get(i))->set(KelAtom("Constructor"), KelData(KelAtom(constructor)));
        const long before = fTop->numChildren();
        ASSERT_TRUE(drop(*table));
        EXPECT_EQ(placed(before), std::vector<std::string> {});
        const std::vector<std::string> shown = boxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].rfind("View List Not Found: ", 0), 0u);
        EXPECT_EQ(BldSampleNotATab::fMade, made) << "an object was made of the name";
        fOrder->fFields.removeAt(1);
        fOrder->fFunctions.removeAt(0);
    }
}

// A member takes the first free name of its own followed by 1, 2, ...:
// free in the class, in the classes above it, and among the template's
// other members, so that no two members reach the class under one name.
TEST(MemberNames, AClashingMemberTakesANameFreeInTheClassAndTheTemplate)
{
    struct Case {
        const char* what;
        std::vector<const char*> classFields;
        std::vector<const char*> superFields;
        std::vector<const char*> templateFields;
        std::vector<const char*> templateFunctions;
        std::vector<std::string> fieldsAfter;
        std::vector<std::string> functionsAfter;
    };
    const Case cases[] = {
        { "free already", { "count" }, {}, { "total" }, {}, { "total" }, {} },
        { "the class has it", { "count" }, {}, { "count" }, {}, { "count1" }, {} },
        { "a superclass has it", {}, { "count" }, { "count" }, {}, { "count1" }, {} },
        { "the template has the next name", { "count" }, {}, { "count", "count1" }, {}, { "count2", "count1" }, {} },
        { "a function meets a field", { "count" }, {}, { "count1" }, { "count" }, { "count1" }, { "count2" } },
        { "a member without a name", { "func" }, {}, {}, { nullptr }, {}, { "func1" } },
    };
    FrameScope scope;
    KelRef<ListAdapter> types = new ListAdapter("Type Adapter", "Types List");
    scope.project().addProjInfoAdp(types);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelRef<KelClassEl> base = new KelClassEl(KelAtom("FwBase"), false);
        base->superClass(KelAtom("KelObject"));
        KelRef<KelClassEl> target = new KelClassEl(KelAtom("FwTarget"), false);
        target->superClass(KelAtom("FwBase"));
        types->fElements.add(base);
        types->fElements.add(target);
        for (const char* field : c.classFields)
            target->fFields.add(new KelFieldEl(KelAtom("KelString"), KelAtom(field), target, false));
        for (const char* field : c.superFields)
            base->fFields.add(new KelFieldEl(KelAtom("KelString"), KelAtom(field), base, false));

        KelTable project(2);
        KelTable* primary = project.getOrCreate(KelAtom("Types List"))->getOrCreate(KelAtom("Container"));
        primary->set(KelAtom("Is Primary Class"), KelData(true));
        const auto addMembers = [&](const char* kind, const std::vector<const char*>& names) {
            KelTable* members = primary->getOrCreate(KelAtom(kind));
            for (const char* member : names) {
                KelTable* entry = members->getOrCreate(KelAtom(member ? member : "func"));
                if (member)
                    entry->set(KelAtom("Name"), KelData(KelAtom(member)));
            }
            return members;
        };
        KelTable* fields = addMembers("Fields", c.templateFields);
        KelTable* functions = addMembers("Functions", c.templateFunctions);
        KelMemberWizard wizard;
        wizard.makeMemberNameSpacesUnique(&project, fields, target);
        wizard.makeMemberNameSpacesUnique(&project, functions, target);
        const auto namesOf = [](KelTable* members) {
            std::vector<std::string> names;
            for (long i = 0; i < members->getLength(); ++i) {
                names.push_back(name(members->getAtomFromIndex(i)));
                KelAtom stored = atomAt(static_cast<KelTable*>(members->get(i)), "Name");
                if (stored != KEL_NIL_ATOM) {
                    EXPECT_EQ(name(stored), names.back()) << "the entry's name follows its key";
                }
            }
            return names;
        };
        EXPECT_EQ(namesOf(fields), c.fieldsAfter);
        EXPECT_EQ(namesOf(functions), c.functionsAfter);
        types->fElements.removeAt(1);
        types->fElements.removeAt(0);
    }
}

// The gallery makes the wizard by its name; its class table is the one
// generated code and the gallery's choice of wizards read.
TEST(MemberWizardClass, IsMadeByNameAndDescribedAsAMemberWizard)
{
    KelRef<KelProbeObject> made(KelProbeObject::createFromName(KelAtom("KelMemberWizard"), nullptr));
    auto* wizard = dynamic_cast<KelMemberWizard*>(static_cast<KelProbeObject*>(made));
    ASSERT_NE(wizard, nullptr);
    EXPECT_NE(wizard->pictureManager(), nullptr);
    KelMetaObject* meta = wizard->kelGetMetaObject();
    ASSERT_NE(meta, nullptr);
    EXPECT_TRUE(meta->isA(KelAtom("KelSubprojectWizard")));
    auto* compiled = dynamic_cast<KelRTMetaObject*>(meta);
    ASSERT_NE(compiled, nullptr);
    KelTable* table = compiled->getClassTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(static_cast<long>(table->get(KelAtom("ID"))), 74);
    EXPECT_EQ(text(KelString(table->get(KelAtom("Header File")))), "INCLUDE\\fieldwiz");
    EXPECT_EQ(name(atomAt(table, "Super Class")), "KelSubprojectWizard");

    KelMemberWizard copy(*wizard);
    EXPECT_NE(copy.pictureManager(), wizard->pictureManager());
    KelMemberWizard assigned;
    assigned = *wizard;
    EXPECT_NE(assigned.pictureManager(), wizard->pictureManager());
}

// Through the gallery: a field template selected on a template tab and a
// click into the dialog being edited; the tool runs the member wizard,
// whose control the dialog then stores.
TEST_F(MemberDrop, AFieldTemplateClickedIntoTheDialogThroughTheGallery)
{
    fTop = open();
    ASSERT_NE(fTop, nullptr);
    KelContainer* initiator = fTop->getRearrangeInitiator();
    ASSERT_NE(initiator, nullptr) << "the dialog is open for editing";
    KelGalleryTool tool;
    tool.init();
    KelRef<KelTab> tab(new KelTab);
    tool.fTabs.add(tab);
    KelRef<KelTabItem> item(new KelTabItem);
    item->fType = KelTabItem::kelFieldTemplate;
    item->fName = KelString("count");
    item->fWizardName = KelAtom("KelMemberWizard");
    item->fTemplateTable = memberTemplate();
    tab->fItems.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelTabItem*>(item))));
    tool.fTabs.selectAt(1);
    tab->fItems.selectAt(0);
    ASSERT_EQ(static_cast<KelTabItem*>(tool.fSelectedItem), static_cast<KelTabItem*>(item));
    ASSERT_TRUE(KelContainer::fRRInfo.controlCandidateExists());

    const long before = fTop->numChildren();
    KelFramework::fFileNeedsSaving = false;
    KelProject::fProjectOpen = true;
    initiator->rrMouseDown(fTop, KelPoint(200, 100));
    KelProject::fProjectOpen = false;

    EXPECT_EQ(memberNames(), (std::vector<std::string> { "count", "count1", "countChanged()" }));
    EXPECT_EQ(placed(before), std::vector<std::string> { "count1 \"Member count\"" });
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));
    EXPECT_FALSE(KelContainer::fRRInfo.controlCandidateExists()) << "the item is disarmed";
    KelFramework::fFileNeedsSaving = false;

    // The dialog's stored table holds the control, bound to the new field.
    KelTable* parent = fDialog->getParentDescriptor();
    ASSERT_NE(parent, nullptr);
    KelData children;
    ASSERT_TRUE(parent->get(KelAtom("View Children"), children));
    ASSERT_EQ(children.getType(), kelSeqType);
    auto* stored = static_cast<KelTypedSeq*>(children);
    ASSERT_EQ(stored->getLength(), before + 1);
    KelData last = stored->get(stored->getLength() - 1);
    ASSERT_EQ(last.getType(), kelTableType);
    EXPECT_EQ(name(atomAt(static_cast<KelTable*>(last), "Field Name")), "count1");
}
