// What the class wizard adds once its choice is made: the field or the
// functions of the dialog's class, and the control for the dialog, as a
// table over the target's view type, the way the view is shown, the
// bitmap option and what was selected; the virtual and the copied embedded
// view; a field of a template's primary class joining the edited dialog's
// class; and a view whose class is no embedded view, which builds nothing.
#include "wizards/tests/classwizfixture.hpp"

#include "tests/fixtures/projfixtures.hpp"

#include <kelapp.hpp>
#include <sigdesc.hpp>

#include <memory>

using namespace classwiztest;

namespace {

// The signature's types: the result, then the parameters with a "*" for
// each pointer.
std::string signatureOf(KelFunctionEl& function)
{
    KelSignatureDescriptor& signature = function.signature();
    std::string out = name(signature.getReturnType().getType()) + "(";
    for (long i = 0; i < signature.length(); ++i) {
        out += (i ? ", " : "") + name(signature[i].getType());
        if (signature[i].getIndirection() == 1)
            out += "*";
    }
    return out + ")";
}

class ClassInjection : public ClassWizardProject {
protected:
    // The wizard after the dialog: the view, how it is shown and the
    // options.
    void choose(OpenWizard& wizard, int targetType, short component, bool bitmap, const char* view = "Customer Form")
    {
        wizard.fTargetViewType = targetType;
        wizard.fComponentTypeDeck = component;
        wizard.fIsBitmapButton = bitmap;
        wizard.fViewValue = KelString(view);
    }
};

} // namespace

TEST_F(ClassInjection, EachTargetAndChoiceGetsItsControlBoundToTheNewMember)
{
    enum Selected { kField, kClass };
    struct Case {
        const char* what;
        int target;
        short component;
        bool bitmap;
        Selected selected;
        const char* control; // interactor name; null: no control
        const char* fieldName;
        const char* dataType;
    };
    const Case cases[] = {
        { "MFC object button, text", 0, 0, false, kField, "Function Button", "buyer", "CWCustomer" },
        { "MFC object button, bitmap", 0, 0, true, kField, "Object Button", "buyer", "CWCustomer" },
        { "MFC object button for the class itself", 0, 0, false, kClass, "Function Button", "this", "CWCustomer" },
        { "MFC function button, bitmap", 0, 1, true, kField, "Bitmap Function Button", "func", "KelFunction" },
        { "MFC function button, text", 0, 1, false, kClass, "Function Button", "func", "KelFunction" },
        { "Java menu: no button", 2, 0, false, kField, nullptr, "buyer", "CWCustomer" },
        { "Java menu function: no button", 2, 1, true, kField, nullptr, "func1", "KelFunction" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWizard wizard;
        choose(wizard, c.target, c.component, c.bitmap);
        KelProjectElement* selected = c.selected == kField ? static_cast<KelProjectElement*>(field("CWOrder", "buyer"))
                                                           : cls("CWCustomer");
        wizard.injectNewMemberToClass(nullptr, selected, nullptr);
        EXPECT_EQ(name(wizard.fNewMemberName), c.fieldName);
        KelRef<KelView> view = wizard.getViewChild(nullptr);
        if (!c.control) {
            EXPECT_FALSE(view);
            continue;
        }
        ASSERT_TRUE(view);
        EXPECT_EQ(name(view->getInteractorName()), c.control);
        KelBridge* bridge = view->getBridge();
        ASSERT_NE(bridge, nullptr);
        EXPECT_EQ(name(bridge->getFieldName()), c.fieldName);
        EXPECT_EQ(name(bridge->getDataType()), c.dataType);
    }
    // A field selected is the member; only function buttons add one.
    EXPECT_EQ(projtesting::names(cls("CWOrder")->fFields), "number buyer odd");
    EXPECT_EQ(projtesting::names(cls("CWOrder")->fFunctions), "func func1");
    EXPECT_EQ(projtesting::names(cls("CWCustomer")->fFunctions), "func");
}

TEST_F(ClassInjection, AFunctionButtonWithEveryCallbackAddsFourFunctionsNamingEachOther)
{
    OpenWizard wizard;
    choose(wizard, 0, 1, false);
    wizard.fGenerateInitFunction = true;
    wizard.fGenerateValidateFunction = true;
    wizard.fGenerateTerminateFunction = true;
    wizard.injectNewMemberToClass(nullptr, cls("CWOrder"), nullptr);

    EXPECT_EQ(projtesting::names(cls("CWOrder")->fFunctions), "func func_init func_validate func_terminate");
    struct Expected {
        const char* function;
        const char* signature;
    };
    const Expected expected[] = {
        { "func", "void(CWOrder*)" },
        { "func_init", "bool(CWOrder*)" },
        { "func_validate", "bool(CWOrder*, KelDialog*)" },
        { "func_terminate", "void(CWOrder*)" },
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.function);
        KelFunctionEl* made = function("CWOrder", e.function);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(signatureOf(*made), e.signature);
    }
    KelFunctionEl* button = function("CWOrder", "func");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(name(button->initFunction()), "func_init");
    EXPECT_EQ(name(button->validateFunction()), "func_validate");
    EXPECT_EQ(name(button->terminateFunction()), "func_terminate");
    EXPECT_EQ(name(button->argAssociatedFieldName()), "this") << "the class itself was selected";
    EXPECT_EQ(name(wizard.fNewMemberType), "KelFunction");
}

TEST_F(ClassInjection, ACallbackNameInUseIsMadeUniqueAndTheButtonNamesTheFunctionMade)
{
    cls("CWOrder")->fFunctions.add(new KelFunctionEl(KelAtom("func_init")));
    OpenWizard wizard;
    choose(wizard, 0, 1, false);
    wizard.fGenerateInitFunction = true;
    wizard.injectNewMemberToClass(nullptr, field("CWOrder", "buyer"), nullptr);
    EXPECT_EQ(projtesting::names(cls("CWOrder")->fFunctions), "func_init func func_init1");
    KelFunctionEl* button = function("CWOrder", "func");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(name(button->initFunction()), "func_init1") << "the function made, not the one there before";
    EXPECT_EQ(name(button->argAssociatedFieldName()), "buyer");
}

TEST_F(ClassInjection, AnEmbeddedDialogIsCopiedOrNamedByAVirtualView)
{
    ASSERT_TRUE(fScope.fFrame.loadDLL(KelFilePath(BUILDER_JAVA_EXTENSION_PATH)));
    struct Case {
        const char* what;
        int target;
        bool asVirtual;
        const char* view;
        const char* viewClass;
        const char* dialogName;
    };
    const Case cases[] = {
        { "MFC, virtual", 0, true, "Customer Form", "KelObjectView", "Customer Form" },
        { "Java, virtual", 3, true, "Customer Form", "KelJavaVirtualView", "Customer Form" },
        { "MFC, copied", 0, false, "Customer Form", "KelEmbeddedView", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWizard wizard;
        choose(wizard, c.target, 2, false, c.view);
        wizard.fAddEmbeddedAsVirtual = c.asVirtual;
        wizard.injectNewMemberToClass(nullptr, field("CWOrder", "buyer"), nullptr);
        KelRef<KelView> view = wizard.getViewChild(nullptr);
        ASSERT_TRUE(view);
        EXPECT_EQ(name(view->kelGetMetaObject()->className()), c.viewClass);
        ASSERT_NE(view->getBridge(), nullptr);
        EXPECT_EQ(name(view->getBridge()->getFieldName()), "buyer");
        EXPECT_EQ(name(view->getBridge()->getDataType()), "CWCustomer");
        std::unique_ptr<KelTable> properties(&view->getProperties(false));
        KelAtom dialog;
        if (properties->entryExists(KelAtom("Dialog Name")))
            properties->get(KelAtom("Dialog Name")).getAtom(dialog);
        if (c.dialogName)
            EXPECT_EQ(name(dialog), c.dialogName);
        else
            EXPECT_EQ(name(view->getInteractorName()), "Customer Form") << "the copy's name loses its dialog prefix";
    }
}

// A template's view table names the class its view is made of; only an
// embedded view is made, whatever a stored table names.
TEST_F(ClassInjection, AViewWhoseClassIsNoEmbeddedViewBuildsNoControl)
{
    OpenWizard wizard;
    choose(wizard, 0, 2, false, "Stranger Form");
    wizard.injectNewMemberToClass(nullptr, field("CWOrder", "odd"), nullptr);
    EXPECT_EQ(name(wizard.fTemplateClassName), "BldSampleStranger");
    EXPECT_FALSE(wizard.getViewChild(nullptr));
}

// Without a selection the template's primary class is shown by a new field
// of the class the edited dialog shows.
TEST_F(ClassInjection, WithoutASelectionAFieldOfThePrimaryClassJoinsTheDialogsClass)
{
    KelTable subproject;
    KelTable* customer = child(*child(subproject, "Types List"), "CWCustomer");
    customer->set(KelAtom("Name"), KelData(KelAtom("CWCustomer")));
    customer->set(KelAtom("Is Primary Class"), KelData(true));
    OpenWizard wizard;
    choose(wizard, 0, 0, true);
    wizard.injectNewMemberToClass(&subproject, nullptr, nullptr);
    EXPECT_EQ(projtesting::names(cls("CWOrder")->fFields), "number buyer odd field");
    KelFieldEl* added = field("CWOrder", "field");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(name(added->fieldTypeName()), "CWCustomer");
    KelRef<KelView> view = wizard.getViewChild(nullptr);
    ASSERT_TRUE(view);
    ASSERT_NE(view->getBridge(), nullptr);
    EXPECT_EQ(name(view->getBridge()->getFieldName()), "field");
}
