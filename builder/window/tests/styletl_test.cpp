// The style toolbar on a dialog being designed, headless: the style the
// selection names shown (none for a mixed selection), an attribute
// overridden for the selected views alone through instances of their own, a
// typed name made into a style from the overrides, a confirmed style either
// redefined from the view or reapplied to it, the dialog drawn before and
// after, and the tool's own writes never taken as the user's, however they
// end.
#include "window/styletl.hpp"

#include "classes/classel.hpp"
#include "connections/dialogel.hpp"
#include "design/tests/designfixture.hpp"
#include "tests/fixtures/dialogscript.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "resources/resrces.hpp"
#include "tests/fixtures/projfixtures.hpp"
#include "window/styleel.hpp"
#include "window/stylevw.hpp"

#include <client.hpp>
#include <colorobj.hpp>
#include <containe.hpp>
#include <font.hpp>
#include <framewk.hpp>
#include <shell.hpp>
#include <viewhooks.hpp>
#include <rrinfo.hpp>
#include <style.hpp>
#include <table.hpp>

#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using designtest::expectDesignGolden;
using designtest::Label;

const KelAtom kBackground("Background Color");

unsigned long rgb(unsigned char r, unsigned char g, unsigned char b)
{
    return static_cast<unsigned long>(KelColor(r, g, b));
}
const KelAtom kTextColor("Text Color");

struct Answer {
    int reason { 2 };
    int define { 0 };
    int asked { 0 };
};
Answer& answer()
{
    static Answer scripted;
    return scripted;
}
int scriptedReapply(KelReapplyStyle& choice)
{
    ++answer().asked;
    choice.fDefine = answer().define;
    return answer().reason;
}

// The project's font resources, from which the runtime describes a font,
// as the frame's start has it; put back when the scope ends.
struct ProjectFonts {
    ProjectFonts()
    {
        KelFont::getFontInfoFunc = [](const KelAtom& name) -> KelFontInfo* {
            auto* fonts = dynamic_cast<KelFonts*>(KelProjectData::getProjectFonts());
            return fonts ? fonts->getFontInfo(name) : nullptr;
        };
    }
    ~ProjectFonts() { KelFont::getFontInfoFunc = fSaved; }
    ProjectFonts(const ProjectFonts&) = delete;
    ProjectFonts& operator=(const ProjectFonts&) = delete;

    KelRef<KelResources> fResources { new KelResources };
    KelFontInfo* (*fSaved)(const KelAtom&) { KelFont::getFontInfoFunc };
};

class StyleToolbar : public designtest::DesignDialog {
protected:
    void SetUp() override
    {
        DesignDialog::SetUp();
        answer() = Answer();
        fSavedDialog = KelStyleTool::fReapplyDialogFunc.get();
        KelStyleTool::fReapplyDialogFunc = &scriptedReapply;
        auto* styles = new KelTable(4);
        styles->set(KelAtom("Body"), KelData(entry("System", kBackground, KelColor(255, 255, 192))));
        styles->set(KelAtom("Heading"), KelData(entry("System", kTextColor, KelColor(128, 0, 0))));
        KelTable project(4);
        project.set(KelAtom("Style Table"), KelData(styles));
        fAdapter = new KelStylesInfoAdp;
        fScope.project().addProjInfoAdp(fAdapter);
        fAdapter->openProject(project);

        openTop();
        fA = add(fTop, new Label("a"), KelRect(10, 10, 80, 40));
        fB = add(fTop, new Label("b"), KelRect(90, 10, 160, 40));
        fC = add(fTop, new Label("c"), KelRect(10, 60, 160, 100));
        fA->setStyle(KelAtom("Body"));
        fB->setStyle(KelAtom("Body"));
        fC->setStyle(KelAtom("Heading"));
        // The frame's own style tool: a second one would follow the same
        // selection and ask too.
        fTool = &fScope.fFrame.fStyleTool;
        fTool->initStyleTool();
        rearrange();
    }
    void TearDown() override
    {
        KelContainer::fRRInfo.noSelection();
        fTool = nullptr;
        KelStyleTool::fReapplyDialogFunc = fSavedDialog;
        // The tool's edits leave the file to be saved; the next test
        // starts with nothing to save.
        KelFramework::fFileNeedsSaving = false;
        DesignDialog::TearDown();
        fAdapter->closeProject();
    }
    static KelTable* entry(const char* parent, const KelAtom& attribute, const KelColor& color)
    {
        auto* table = new KelTable(4);
        table->set(KelAtom("Parent"), KelData(KelAtom(parent)));
        table->set(attribute, KelData(color));
        return table;
    }
    KelArray<KelStyleEl>& list() { return fAdapter->fStyles; }
    long indexOf(const char* name) { return KelProjectElement::getElementNameIndex(list(), KelAtom(name)); }
    // The style names the toolbar's list shows as selected.
    std::string shown()
    {
        std::string text;
        for (long i = 0; i < list().length(); ++i)
            if (list().isSelected(i, 1))
                text += (text.empty() ? "" : " ") + std::string(KelProjectElement::elementAt(list(), i)->elementName().str());
        return text;
    }
    static unsigned long colour(KelView* view, const KelAtom& attribute)
    {
        return static_cast<unsigned long>(view->getStyle()->get(attribute));
    }
    // The user confirms the style in the toolbar's list.
    void confirm(const char* name)
    {
        list().superSelectAt(indexOf(name), 1);
    }
    void overrideColour(long attribute, const KelColor& color)
    {
        fTool->fColorList.singleSelectAt(attribute);
        fTool->fColor = color;
    }

    projtesting::FrameScope fScope;
    KelRef<KelStylesInfoAdp> fAdapter;
    KelRef<KelStyleTool> fTool;
    int (*fSavedDialog)(KelReapplyStyle&) { nullptr };
    Label* fA { nullptr };
    Label* fB { nullptr };
    Label* fC { nullptr };
};

TEST_F(StyleToolbar, ShowsTheSharedStyleAndNoneForAMixedSelection)
{
    select({ fA, fB });
    EXPECT_EQ(fTool->selectedContainer(), fShell);
    EXPECT_FALSE(fTool->mixedStyles());
    EXPECT_EQ(shown(), "Body");
    EXPECT_FALSE(fTool->isUpdating());

    // A tool bound before the project had styles follows the project's.
    KelRef<KelStyleTool> late = new KelStyleTool;
    EXPECT_EQ(late->styleList(), nullptr);

    select({ fC });
    EXPECT_EQ(late->styleList(), &list());
    EXPECT_TRUE(fTool->mixedStyles());
    EXPECT_EQ(shown(), "");

    // The colour still overrides on every selected view, each in its own
    // instance whose parent is the style it named.
    overrideColour(3, KelColor(0, 0, 255));
    for (KelView* view : { static_cast<KelView*>(fA), static_cast<KelView*>(fB), static_cast<KelView*>(fC) }) {
        KelStyle* style = view->getStyle();
        EXPECT_TRUE(style->isInstance());
        EXPECT_EQ(view->getStyleName(), KelAtom());
        EXPECT_EQ(colour(view, kTextColor), rgb(0, 0, 255));
    }
    EXPECT_NE(fA->getStyle(), fB->getStyle());
    EXPECT_EQ(fA->getStyle()->getParentName(), KelAtom("Body"));
    EXPECT_EQ(fC->getStyle()->getParentName(), KelAtom("Heading"));
    EXPECT_EQ(colour(fA, kBackground), rgb(255, 255, 192));
    // The named styles themselves are untouched.
    EXPECT_EQ(static_cast<unsigned long>(KelStyle::getStyleByName(KelAtom("Heading"))->get(kTextColor)),
              rgb(128, 0, 0));

    KelContainer::fRRInfo.noSelection();
    EXPECT_EQ(fTool->selectedContainer(), nullptr);
    overrideColour(0, KelColor(1, 2, 3));
    EXPECT_NE(colour(fA, kBackground), rgb(1, 2, 3));
}

TEST_F(StyleToolbar, ATypedNameMakesAStyleFromTheOverrides)
{
    select({ fA });
    overrideColour(0, KelColor(0, 128, 0));
    ASSERT_TRUE(fA->getStyle()->isInstance());

    list().fCurrentSelectionID = 1;
    auto* typed = new KelStyleEl();
    typed->fName = KelString("Green");
    list().add(typed);
    KelStyle* green = KelStyle::getStyleByName(KelAtom("Green"));
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(typed->getStyle(), green);
    EXPECT_EQ(green->getParentName(), KelAtom("Body"));
    EXPECT_EQ(static_cast<unsigned long>(green->get(kBackground)), rgb(0, 128, 0));
    EXPECT_EQ(fA->getStyleName(), KelAtom("Green"));
    EXPECT_EQ(fA->getStyle(), green);

    // The confirmation that follows the typing asks nothing.
    confirm("Green");
    EXPECT_EQ(answer().asked, 0);
    EXPECT_TRUE(twLastMessageBoxes().empty());

    // A typed name a style has already makes no second style.
    auto* again = new KelStyleEl();
    again->fName = KelString("Body");
    const long before = list().length();
    list().add(again);
    EXPECT_EQ(list().length(), before);
}

TEST_F(StyleToolbar, RedefineChangesTheStyleForEveryViewAndReapplyOnlyDropsTheOverrides)
{
    const struct {
        const char* name;
        int reason;
        int define;
        unsigned long body;       // Body's background afterwards
        bool keepsInstance;       // a keeps its overrides
    } cases[] = {
        { "cancelled", 2, 0, rgb(255, 255, 192), true },
        { "reapplied", 0, 1, rgb(255, 255, 192), false },
        { "redefined", 0, 0, rgb(0, 0, 128), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fShell->rrRemoveAllSelectedViews(false);
        select({ fA });
        overrideColour(0, KelColor(0, 0, 128));
        ASSERT_TRUE(fA->getStyle()->isInstance());
        answer() = Answer { c.reason, c.define, 0 };
        confirm("Body");
        EXPECT_EQ(answer().asked, 1);
        EXPECT_EQ(fA->getStyle()->isInstance(), c.keepsInstance);
        EXPECT_EQ(static_cast<unsigned long>(KelStyle::getStyleByName(KelAtom("Body"))->get(kBackground)), c.body);
        // b uses Body and so shows what Body is.
        EXPECT_EQ(colour(fB, kBackground), c.body);
        // The example's parent is where the instance came from: Body never
        // becomes its own parent.
        KelAtom parent;
        KelStyle::getStyleByName(KelAtom("Body"))->getLocalTable()->get(KelAtom("Parent")).getAtom(parent);
        EXPECT_EQ(parent, KelAtom("System"));
        fA->setStyle(KelAtom("Body"));
    }
}

TEST_F(StyleToolbar, TheBuiltInsAndSeveralViewsAreAskedBeforeTheStyleApplies)
{
    select({ fA });
    overrideColour(0, KelColor(0, 0, 128));
    twScriptMessageBoxAnswers({ IDNO });
    confirm("System");
    ASSERT_EQ(twLastMessageBoxes().size(), 1u);
    EXPECT_EQ(twLastMessageBoxes()[0].caption, "Apply Style");
    EXPECT_EQ(twLastMessageBoxes()[0].text, "Apply style System to selected control(s)?");
    EXPECT_TRUE(fA->getStyle()->isInstance());
    EXPECT_EQ(answer().asked, 0);

    twScriptMessageBoxAnswers({ IDYES });
    confirm("System");
    EXPECT_EQ(fA->getStyleName(), KelAtom("System"));
    EXPECT_EQ(answer().asked, 0);
}

TEST_F(StyleToolbar, TheDialogIsDrawnWithTheStylesBeforeAndAfter)
{
    fitTop(fTop, kWidth, kHeight);
    paint();
    expectDesignGolden(fWindow.m_hWnd, "styletool-before");
    select({ fA, fC });
    overrideColour(0, KelColor(160, 220, 255));
    fShell->rrRemoveAllSelectedViews(false);
    select({ fB });
    answer() = Answer { 0, 0, 0 };
    overrideColour(0, KelColor(0, 176, 80));
    confirm("Body");
    EXPECT_EQ(answer().asked, 1);
    fShell->rrRemoveAllSelectedViews(false);
    paint();
    expectDesignGolden(fWindow.m_hWnd, "styletool-after");
}

// A probe of the test's on the style list throws while the tool selects in
// it: the tool's own writes still end, and the next change is the user's.
TEST_F(StyleToolbar, TheUpdatingFlagIsClearedOnEveryWayOut)
{
    struct Thrower : KelObject {
        void fire(KelProbeObject*) { throw KelString("refused"); }
    };
    KelRef<Thrower> thrower = new Thrower;
    list().fSelectedAt.addProbe(static_cast<KelProbeCallback>(&Thrower::fire), thrower, 2048);
    EXPECT_THROW(select({ fA }), KelString);
    list().fSelectedAt.removeProbe(static_cast<KelProbeCallback>(&Thrower::fire), thrower);
    EXPECT_FALSE(fTool->isUpdating());

    // A view whose style the project lacks takes "System"; the flag ends
    // cleared on that way too.
    fShell->rrRemoveAllSelectedViews(false);
    fC->setStyle(KelAtom("Unlisted"));
    select({ fC });
    EXPECT_EQ(fC->getStyleName(), KelAtom("System"));
    EXPECT_EQ(shown(), "System");
    EXPECT_FALSE(fTool->isUpdating());
    overrideColour(3, KelColor(9, 9, 9));
    EXPECT_EQ(colour(fC, kTextColor), rgb(9, 9, 9));
}

} // namespace

namespace {

// A view that takes its parent's style gets an instance whose parent is
// the named style behind it, and the views inside it that inherit follow.
TEST_F(StyleToolbar, AnOverrideOnAnInheritingViewDerivesFromTheStyleBehindIt)
{
    fTop->setStyle(KelAtom("Heading"));
    KelContainer* row = addBox(fTop, 0, KelRect(10, 110, 160, 150), "row");
    Label* inner = add(row, new Label("inner"), KelRect(10, 110, 80, 150));
    row->setStyle(KelAtom("Same As Parent"));
    inner->setStyle(KelAtom("Same As Parent"));
    ASSERT_EQ(row->getStyle(), KelStyle::getStyleByName(KelAtom("Heading")));
    select({ row });
    overrideColour(0, KelColor(10, 20, 30));
    KelStyle* own = row->getStyle();
    ASSERT_TRUE(own->isInstance());
    EXPECT_EQ(own->getParentName(), KelAtom("Heading"));
    EXPECT_EQ(colour(row, kTextColor), rgb(128, 0, 0));
    EXPECT_EQ(inner->getStyle(), own);
    EXPECT_EQ(colour(inner, kBackground), rgb(10, 20, 30));
}

TEST_F(StyleToolbar, AFontChangeAddsAFontResourceEveryTime)
{
    ProjectFonts projectFonts;
    ASSERT_NE(KelProjectData::getProjectFonts(), nullptr);
    KelObjectDataArray& fonts = *KelProjectData::getProjectFonts()->getView();
    select({ fA });
    KelFontInfo chosen;
    chosen.name = KelString("Arial");
    chosen.pointSize = 12;
    chosen.size = 16;
    fTool->fFont = chosen;
    ASSERT_EQ(fonts.length(), 1);
    const KelAtom name = KelProjectElement::elementAt(fonts, 0)->elementName();
    ASSERT_TRUE(fA->getStyle()->isInstance());
    ASSERT_TRUE(static_cast<bool>(fA->getStyle()->getFont()));
    EXPECT_EQ(fA->getStyle()->getFont()->getName(), name);
    fTool->fFont = chosen;
    EXPECT_EQ(fonts.length(), 2);
    EXPECT_EQ(KelProjectElement::elementAt(fonts, 1)->elementName(), name);
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

TEST_F(StyleToolbar, AColourChosenWithNothingSelectedStillKeepsTheCustomColours)
{
    KelTypedSeq saved(KelColorObject::fCustomColorList);
    KelColorObject::fCustomColorList.setLength(0);
    KelColorObject::fCustomColorList.pushValue(KelData(KelColor(1, 2, 3)));
    KelContainer::fRRInfo.noSelection();
    ASSERT_EQ(fTool->selectedContainer(), nullptr);
    fTool->fColorList.singleSelectAt(0);
    fTool->fColor = KelColor(4, 5, 6);
    EXPECT_EQ(fScope.project().fCustomColorList.getLength(), 1);
    EXPECT_EQ(colour(fA, kBackground), rgb(255, 255, 192));
    KelColorObject::fCustomColorList = saved;
}

} // namespace

namespace {

// Choosing a style in the toolbar's list applies it to the selected views;
// the tool's own selection in the list applies nothing. The size field
// overrides the size the size list names.
TEST_F(StyleToolbar, AChosenStyleAppliesAndTheSizeFieldOverridesTheChosenSize)
{
    select({ fA, fB });
    EXPECT_EQ(fA->getStyleName(), KelAtom("Body"));
    list().singleSelectAt(indexOf("Heading"), 1);
    EXPECT_EQ(fA->getStyleName(), KelAtom("Heading"));
    EXPECT_EQ(fB->getStyle(), KelStyle::getStyleByName(KelAtom("Heading")));
    EXPECT_EQ(fC->getStyleName(), KelAtom("Heading"));

    fShell->rrRemoveAllSelectedViews(false);
    select({ fC });
    KelStyle* heading = KelStyle::getStyleByName(KelAtom("Heading"));
    const long headingMargin = heading->getMarginWidth();
    const struct {
        long index;
        long (KelStyle::*read)() const;
    } sizes[] = {
        { 0, &KelStyle::getLineThickness },
        { 1, &KelStyle::getMarginWidth },
        { 2, &KelStyle::getMarginHeight },
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.index);
        fTool->fNumberList.singleSelectAt(size.index);
        EXPECT_FALSE(fTool->isUpdating());
        fTool->fNumber = static_cast<int>(3 + size.index);
        ASSERT_TRUE(fC->getStyle()->isInstance());
        EXPECT_EQ((fC->getStyle()->*size.read)(), 3 + size.index);
        // The list's entry shows the value back.
        fTool->fNumberList.singleSelectAt(-1);
        fTool->fNumberList.singleSelectAt(size.index);
        EXPECT_EQ(static_cast<int>(fTool->fNumber), 3 + size.index);
    }
    EXPECT_EQ(heading->getMarginWidth(), headingMargin);
}

} // namespace

namespace {

// The dialog being designed is a class's dialog open in the builder: every
// edit of the toolbar marks that dialog's connection and the file changed.
class StyleToolbarEdits : public StyleToolbar {
protected:
    void SetUp() override
    {
        StyleToolbar::SetUp();
        fTypes = new projtesting::ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        fOrder = new KelClassEl(KelAtom("DlgOrder"), false);
        fOrder->superClass(KelAtom("KelObject"));
        fTypes->fElements.add(fOrder);
        fDialog = new KelDialogEl(KelAtom("MFC Order Form"), fOrder, false);
        fOrder->fConnections.add(fDialog);
        fDialog->getOpenShell() = fShell;
    }
    void TearDown() override
    {
        fDialog->getOpenShell() = nullptr;
        StyleToolbar::TearDown();
    }
    void clearMarks()
    {
        fDialog->isDirty(false);
        KelFramework::fFileNeedsSaving = false;
    }
    KelStyle* body() { return KelStyle::getStyleByName(KelAtom("Body")); }

    KelRef<projtesting::ListAdapter> fTypes;
    KelRef<KelClassEl> fOrder;
    KelRef<KelDialogEl> fDialog;
};

TEST_F(StyleToolbarEdits, EveryEditOfTheSelectedViewsMarksTheDialogAndTheFileChanged)
{
    ProjectFonts fonts;
    const unsigned long bodyBackground = rgb(255, 255, 192);
    const struct {
        const char* name;
        std::function<void()> edit;
        std::function<void()> check;
    } cases[] = {
        { "style chosen", [this] { list().singleSelectAt(indexOf("Heading"), 1); },
          [this] {
              EXPECT_EQ(fA->getStyleName(), KelAtom("Heading"));
              EXPECT_EQ(fB->getStyleName(), KelAtom("Heading"));
          } },
        { "colour overridden", [this] { overrideColour(0, KelColor(0, 64, 0)); },
          [this, bodyBackground] {
              EXPECT_EQ(colour(fA, kBackground), rgb(0, 64, 0));
              EXPECT_EQ(colour(fB, kBackground), rgb(0, 64, 0));
              EXPECT_EQ(static_cast<unsigned long>(body()->get(kBackground)), bodyBackground);
          } },
        { "size overridden",
          [this] {
              fTool->fNumberList.singleSelectAt(1);
              fTool->fNumber = 11;
          },
          [this] {
              EXPECT_EQ(fA->getStyle()->getMarginWidth(), 11);
              EXPECT_EQ(fB->getStyle()->getMarginWidth(), 11);
              EXPECT_NE(body()->getMarginWidth(), 11);
          } },
        { "font overridden",
          [this] {
              KelFontInfo chosen;
              chosen.name = KelString("Arial");
              chosen.pointSize = 14;
              chosen.size = 18;
              fTool->fFont = chosen;
          },
          [this] {
              ASSERT_TRUE(fA->getStyle()->isInstance());
              ASSERT_TRUE(static_cast<bool>(fA->getStyle()->getFont()));
              EXPECT_NE(fA->getStyle()->getFont(), body()->getFont());
              EXPECT_EQ(fA->getStyle()->getFont()->getName(), fB->getStyle()->getFont()->getName());
          } },
        { "new name typed",
          [this] {
              list().fCurrentSelectionID = 1;
              auto* typed = new KelStyleEl();
              typed->fName = KelString("Typed");
              // The combo box adds the typed name, then confirms it.
              list().add(typed);
              confirm("Typed");
          },
          [this] {
              ASSERT_NE(KelStyle::getStyleByName(KelAtom("Typed")), nullptr);
              EXPECT_EQ(fA->getStyleName(), KelAtom("Typed"));
          } },
        { "reapplied",
          [this] {
              answer() = Answer { 0, KelReapplyStyle::kelReapply, 0 };
              confirm("Body");
          },
          [this, bodyBackground] {
              EXPECT_EQ(answer().asked, 1);
              EXPECT_FALSE(fA->getStyle()->isInstance());
              EXPECT_EQ(static_cast<unsigned long>(body()->get(kBackground)), bodyBackground);
          } },
        { "redefined",
          [this] {
              answer() = Answer { 0, KelReapplyStyle::kelRedefine, 0 };
              confirm("Body");
          },
          [this] {
              EXPECT_EQ(answer().asked, 1);
              EXPECT_FALSE(fA->getStyle()->isInstance());
              EXPECT_EQ(static_cast<unsigned long>(body()->get(kBackground)), rgb(0, 0, 128));
              EXPECT_EQ(colour(fB, kBackground), rgb(0, 0, 128));
          } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fShell->rrRemoveAllSelectedViews(false);
        fA->setStyle(KelAtom("Body"));
        fB->setStyle(KelAtom("Body"));
        KelData background(KelColor(255, 255, 192));
        body()->set(kBackground, background);
        body()->updateStyle();
        const bool reapplying = std::string(c.name) == "reapplied" || std::string(c.name) == "redefined" ||
                                std::string(c.name) == "new name typed";
        if (reapplying) {
            // One view with overrides of its own.
            select({ fA });
            overrideColour(0, KelColor(0, 0, 128));
            ASSERT_TRUE(fA->getStyle()->isInstance());
        } else {
            select({ fA, fB });
        }
        clearMarks();
        c.edit();
        c.check();
        EXPECT_TRUE(fDialog->isDirty());
        EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));
        EXPECT_TRUE(twLastMessageBoxes().empty());
    }

    // A dialog no class connection shows still leaves the file to be saved.
    fDialog->getOpenShell() = nullptr;
    fShell->rrRemoveAllSelectedViews(false);
    select({ fA });
    clearMarks();
    list().singleSelectAt(indexOf("Heading"), 1);
    EXPECT_EQ(fA->getStyleName(), KelAtom("Heading"));
    EXPECT_FALSE(fDialog->isDirty());
    EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));
}

// The toolbar's page over the frame's tool; a view of "Body" is selected
// while it is open: the list shows the style, the attribute lists their
// first entries and the size field the line thickness.
TEST_F(StyleToolbarEdits, ThePageShowsTheSelectedViewsStyleAndAttributes)
{
    twSetFontRendering(TW_FONTS_BUILTIN);
    fShell->rrRemoveAllSelectedViews(false);
    {
        KelLocalClient client;
        KelCurrentClientSwitch current(&client);
        KelDialogArg arg(KelAtom("Dialog1"));
        KelRef<KelDialog> dialog(fTool->createDialog(arg));
        KelShell* shell = kelShellOfDialog(dialog);
        ASSERT_NE(shell, nullptr);
        std::string errors;
        for (const auto& box : twLastMessageBoxes())
            errors += box.caption + ": " + box.text + "\n";
        EXPECT_EQ(errors, "") << "every control of the page is found";
        HWND window = shell->getHWND();
        ASSERT_TRUE(window);
        EXPECT_EQ(shell->getWidth(), 463);
        select({ fA });
        EXPECT_EQ(shown(), "Body");
        UpdateWindow(window);
        expectDesignGolden(window, "styletool-page");
        dialogscript::close(*dialog, kelCloseCancel);
    }
    EXPECT_EQ(fTool->styleList(), &list());
}

// A styles adapter that goes lets go of the tool first: the tool never
// reaches the list of a project that is no more.
TEST_F(StyleToolbar, AToolBoundToAListThatGoesIsUnbound)
{
    KelRef<KelStyleTool> tool = new KelStyleTool;
    {
        KelRef<KelStylesInfoAdp> other = new KelStylesInfoAdp;
        tool->fStyleList = &other->fStyles;
    }
    EXPECT_EQ(tool->styleList(), nullptr);
    tool->initStyleTool();
    EXPECT_EQ(tool->styleList(), &list());
}

} // namespace
