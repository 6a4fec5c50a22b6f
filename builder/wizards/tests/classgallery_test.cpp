// The gallery's control-item road to the class wizard: a member-bound
// control armed while a field, or a class, is selected and clicked into a
// dialog open headless in its design shell places a button bound to that
// field, or to the object the dialog shows, and the dialog's connection
// stores it.
#include "wizards/tests/classwizfixture.hpp"

#include "connections/dialogel.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"

#include <framewk.hpp>
#include <objpath.hpp>

#include <memory>

using namespace classwiztest;

namespace {

// The views the dialog's descriptor holds, as last saved.
std::vector<std::string> storedFields(KelDialogEl& dialog)
{
    std::vector<std::string> fields;
    KelTable* parent = dialog.getParentDescriptor();
    KelData children;
    // A missing descriptor, a missing entry or one that isn't a sequence gives an empty list, so
    // callers compare against nothing and the cast below only sees a sequence.
    if (!parent || !parent->get(KelAtom("View Children"), children) || children.getType() != kelSeqType)
        return fields;
    auto* list = static_cast<KelTypedSeq*>(children);
    for (long i = 0; i < list->getLength(); ++i) {
        KelData entry = list->get(i);
        if (entry.getType() != kelTableType)
            continue;
        auto* view = static_cast<KelTable*>(entry);
        KelAtom field;
        // A table without a field name still adds an entry, made from the default atom, so an
        // unbound view shows up in the comparison instead of vanishing.
        if (view->entryExists(KelAtom("Field Name")))
            view->get(KelAtom("Field Name")).getAtom(field);
        fields.push_back(name(field));
    }
    return fields;
}

// Holds one dialog on CWOrder with an output view bound to "number". The constructor only builds
// and stores it; open() brings up its shell, and the destructor closes that shell.
class ClassWizardFromTheGallery : public ClassWizardProject {
protected:
    ClassWizardFromTheGallery()
    {
        store("CWOrder", "Function Button", buttonTable("Function Button"));
        KelClassEl* order = cls("CWOrder");
        fDialog = new KelDialogEl(KelAtom("MFC Order Entry"), order, false);
        order->fConnections.add(fDialog);
        // The cast is unchecked, so this relies on a new dialog's descriptor already holding a
        // "View Children" sequence. The view has to be pushed before the properties are read and
        // stored below.
        auto* children = static_cast<KelTypedSeq*>(fDialog->getParentDescriptor()->get(KelAtom("View Children")));
        auto* number = new KelTable(4);
        number->set(KelAtom("KelViewType"), KelData(2L));
        number->set(KelAtom("Interactor Name"), KelData(KelAtom("Output Only")));
        number->set(KelAtom("Data Type"), KelData(KelAtom("KelString")));
        number->set(KelAtom("Field Name"), KelData(KelAtom("number")));
        number->set(KelAtom("Width"), KelData(120L));
        number->set(KelAtom("Height"), KelData(23L));
        children->pushValue(KelData(number));
        // The unique_ptr takes over the table returned by reference and deletes it when the
        // constructor ends; storeView only gets a reference to it.
        std::unique_ptr<KelTable> descriptor(&fDialog->getProperties(false));
        order->storeView(fDialog->elementName(), *descriptor);
        fDialog->computeDependencies(false);
        fDialog->setupControls();
        fGallery.init();
    }
    ~ClassWizardFromTheGallery() override
    {
        // fRRInfo is static and outlives each test. The view open() recorded there belongs to the
        // shell, so the record is cleared before the shell closes.
        KelRRInfo& record = KelContainer::fRRInfo;
        record.setEmbeddedDialog(nullptr);
        record.setControlCandidate();
        if (KelShell* shell = fDialog->getOpenShell()) {
            KelShell* closing = shell;
            KelShell::closeShell(closing, kelCloseCancel);
        }
    }

    // Answers null when no shell came up or its first child is not a container, which place()
    // asserts on. It also records that child as the embedded dialog.
    KelContainer* open()
    {
        fDialog->inspect();
        KelShell* shell = fDialog->getOpenShell();
        if (!shell)
            return nullptr;
        KelContainer::fRRInfo.setEmbeddedDialog(shell->childView(0));
        return dynamic_cast<KelContainer*>(shell->childView(0));
    }

    void place(const char* selectedField, const char* className, const char* caption, const char* boundTo);

    KelRef<KelDialogEl> fDialog;
};

} // namespace

// Places the item for the selection through the gallery tool, as a click
// into the dialog does, the wizard's dialog answered with an object button.
void ClassWizardFromTheGallery::place(const char* selectedField, const char* className, const char* caption,
                                      const char* boundTo)
{
    KelContainer* top = open();
    ASSERT_NE(top, nullptr);
    // Taken before the click, so that the later comparison shows exactly one appended entry and
    // nothing lost or reordered.
    const std::vector<std::string> before = storedFields(*fDialog);
    // A null selectedField selects the class itself; the cast gives both branches a common pointer
    // type.
    KelProjectElement* selected = selectedField ? static_cast<KelProjectElement*>(field("CWOrder", selectedField))
                                                : cls("CWOrder");
    KelProjectData::getSelectManager()->setSelect(selected, nullptr);
    fGallery.fSelectedItem = item(caption, className);
    fGallery.fSelectMode = false;
    KelObjectPath none;
    KelContainer::fRRInfo.setControlCandidate(none, KelAtom(className), KelAtom(caption),
                                              KelAtom(selectedField ? selectedField : "this"), KEL_NIL_ATOM, nullptr,
                                              KEL_NIL_ATOM);
    std::string offered;
    // Must be set before createControlCandidate, which brings the wizard's dialog up and runs it.
    // If the object is not a class wizard, it cancels and `offered` stays empty, so the check on
    // it fails.
    fClient.fScript = [&](KelShell&) {
        auto* wizard = dynamic_cast<KelClassWizard*>(fClient.fObject);
        if (!wizard)
            return kelCancelCallback;
        wizard->fComponentTypeDeck = static_cast<short>(KelClassWizard::kelObjectButton);
        offered = text(wizard->fViewValue);
        return kelOKCallback;
    };
    const long children = top->numChildren();
    // 136 - 16 = 120 wide and 71 - 48 = 23 high, the same size as the "number" view.
    KelRect at(16, 48, 136, 71);
    KelContainer::fRRInfo.createControlCandidate(top, 0, at, true);

    EXPECT_EQ(joined(fClient.fOpened), "Field Dialog Wizard Default");
    EXPECT_EQ(offered, caption) << "the item's view is the one chosen first";
    // Fatal, because without a new child the last one would be an older view and the checks below
    // would examine the wrong control.
    ASSERT_EQ(top->numChildren(), children + 1);
    KelView* placed = top->childView(top->numChildren() - 1);
    ASSERT_NE(placed->getBridge(), nullptr);
    EXPECT_EQ(name(placed->getInteractorName()), "Function Button");
    EXPECT_EQ(name(placed->getBridge()->getFieldName()), boundTo);
    std::vector<std::string> expected = before;
    expected.push_back(boundTo);
    EXPECT_EQ(joined(storedFields(*fDialog)), joined(expected)) << "the dialog's connection stored the button";
    EXPECT_EQ(boxes(), "");
}

// The selected field's name travels through the candidate to the bridge, so "buyer" is expected as
// the binding and as the last stored entry, although the item belongs to CWCustomer.
TEST_F(ClassWizardFromTheGallery, WithAFieldSelectedTheButtonIsBoundToTheField)
{
    place("buyer", "CWCustomer", "Customer Form", "buyer");
}

// With no field given, place() puts "this" in the candidate, and the same word is expected as the
// button's field name and in the stored descriptor.
TEST_F(ClassWizardFromTheGallery, WithTheClassSelectedTheButtonShowsTheDialogsOwnObject)
{
    place(nullptr, "CWOrder", "Order Summary", "this");
}
