// The member wizard dropping a small member template (tests/data) onto a
// dialog being edited: the order form of a project class that already has
// a field "count". The members go to that class under free names, the
// template's other classes join the project, and the container's control
// lands in the dialog when its kind of view fits.
#include "wizards/fieldwiz.hpp"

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
