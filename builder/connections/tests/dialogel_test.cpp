// The menu and dialog elements: what a dialog's property sheet shows and
// how its edits reach the stored descriptor, the stored form, what happens
// when something the dialog names goes, and the edit cycle of a view in
// its design shell.
#include "connections/tests/connfixtures.hpp"
#include "design/tests/designfixture.hpp"
#include "design/viewpict.hpp"

#include "connections/dialogel.hpp"
#include "connections/elemhelp.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <framewk.hpp>
#include <icon.hpp>
#include <menubar.hpp>
#include <metaobj.hpp>
#include <shell.hpp>
#include <edit.hpp>
#include <statusbar.hpp>
#include <view.hpp>
#include <viewobj.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace conntesting;

// Gives null for a null table, a missing key or a value that is not a table, so calls can be
// chained. The result points into the enclosing table, so the caller must keep that table alive
// while using it.
KelTable* subTable(KelTable* table, const char* key)
{
    if (!table || !table->entryExists(KelAtom(key)) || table->getType(KelAtom(key)) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table->get(KelAtom(key)));
}

// "(none)" means that the key is absent or the table is null. That differs from "-", which the
// tests expect from text() for a name that has been cleared.
std::string atomAt(KelTable* table, const char* key)
{
    if (!table || !table->entryExists(KelAtom(key)))
        return "(none)";
    KelAtom value;
    table->get(KelAtom(key)).getAtom(value);
    return text(value);
}

// The stored value is wrapped in a KelResource and compared by resource name. An absent key reads
// "(none)", as in atomAt.
std::string iconAt(KelTable* table, const char* key)
{
    if (!table || !table->entryExists(KelAtom(key)))
        return "(none)";
    return text(KelResource(table->get(KelAtom(key))).getName());
}

// A choice list of the sheet: its entries, the chosen one in brackets.
std::string choice(KelTable& sheet, const char* key)
{
    if (!sheet.entryExists(KelAtom(key)))
        return "(none)";
    auto* list = static_cast<KelTypedSeq*>(sheet.get(KelAtom(key)));
    std::string all;
    for (long i = 0; list && i < list->getLength(); ++i) {
        KelAtom entry;
        list->get(i).getAtom(entry);
        // A selection outside the list puts brackets around no entry, so a list without a valid
        // choice differs from one with its first entry chosen. Three entries with the second
        // chosen read "A [B] C".
        const std::string shown = list->selected() == i ? "[" + text(entry) + "]" : text(entry);
        all += (i ? " " : "") + shown;
    }
    return all;
}

// getProperties hands back a reference to a table that the caller must free, so its address goes
// straight into a unique_ptr. The argument false asks for the stored form, and true for the
// property sheet.
std::unique_ptr<KelTable> stored(KelProjectElement& element)
{
    return std::unique_ptr<KelTable>(&element.getProperties(false));
}

std::unique_ptr<KelTable> sheetOf(KelProjectElement& element)
{
    return std::unique_ptr<KelTable>(&element.getProperties(true));
}

// A class with a string, two status fields and a count, two menus and a
// dialog; the class keeps them as a loaded project keeps them.
class DialogElements : public ::testing::Test {
protected:
    // The order of adding matters to the list tests. "status" is declared before "progress" and
    // "Zeta Bar" is added before "Alpha Bar", so the sheet's reversed status fields and sorted
    // menus both differ from the order in which they went in.
    DialogElements()
    {
        fTypes = new ListAdapter("Type Adapter", "Types List");
        fScope.project().addProjInfoAdp(fTypes);
        fOrder = new KelClassEl(KelAtom("DlgOrder"), false);
        fOrder->superClass(KelAtom("KelObject"));
        fTypes->fElements.add(fOrder);
        for (const auto& [type, name] : { std::pair { "KelString", "name" }, std::pair { "KelStatusObject", "status" },
                                          std::pair { "KelNum<int>", "count" },
                                          std::pair { "KelStatusObject", "progress" } })
            fOrder->fFields.add(new KelFieldEl(KelAtom(type), KelAtom(name), fOrder, false));
        fMenu = add(new KelMenuEl(KelAtom("MFC Zeta Bar"), fOrder));
        add(new KelMenuEl(KelAtom("MFC Alpha Bar"), fOrder));
        fDialog = add(new KelDialogEl(KelAtom("MFC Order Form"), fOrder, false));
    }

    // Does what puts a new element to use in its class: lists it among the connections, stores its
    // descriptor as a view under its full name, prefix included, and then computes its
    // dependencies. The KelRef holds the element from the start, and the descriptor table is freed
    // on return.
    template <class Element>
    KelRef<Element> add(Element* made)
    {
        KelRef<Element> element = made;
        fOrder->fConnections.add(element);
        std::unique_ptr<KelTable> descriptor = stored(*element);
        fOrder->storeView(element->elementName(), *descriptor);
        element->computeDependencies(false);
        return element;
    }

    // The sheet's list of `key` with entry `index` chosen, as the sheet
    // hands it over; the test keeps it.
    KelData chosen(KelTable& sheet, const char* key, long index)
    {
        // The list is copied, so choosing an entry leaves the sheet's own selection alone and the
        // choice outlives the sheet. The index counts from the default entry: in "[Has No Menu]
        // Alpha Bar Zeta Bar", 0 is no menu and 2 is "Zeta Bar".
        auto* list = new KelTypedSeq(*static_cast<KelTypedSeq*>(sheet.get(KelAtom(key))));
        fChoices.emplace_back(list);
        list->select(index);
        return KelData(list);
    }

    // A frame, which may have a status bar.
    void framed()
    {
        // A KelEnum is built from the atom of its enumeration type and a number. Number 0 is a
        // frame kind that stores no "kelShellType".
        KelData frame(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("Shell Type")), 0));
        fDialog->setProperty(KelAtom("Dialog Type"), frame);
    }

    // "Zeta Bar" and "status", as the sheet offers them.
    void chooseMenuAndStatus()
    {
        // Call framed() first, because a simple dialog ignores a chosen status field. Index 2 is
        // "Zeta Bar" in the sorted menu list and "status" in "[Nothing] progress status"; adding a
        // menu or a status field to the fixture can shift both.
        std::unique_ptr<KelTable> sheet = sheetOf(*fDialog);
        KelData menu = chosen(*sheet, "Menu Bar Name", 2);
        fDialog->setProperty(KelAtom("Menu Bar Name"), menu);
        KelData status = chosen(*sheet, "Attach Status Bar To", 2);
        fDialog->setProperty(KelAtom("Attach Status Bar To"), status);
    }

    // The returned pointer lies inside fLastStored, which the next call replaces. Fetch it again
    // after each edit and do not use a pointer from an earlier call.
    KelTable* shellDescriptor(KelProjectElement& element)
    {
        fLastStored = stored(element);
        return subTable(fLastStored.get(), "Shell Descriptor");
    }

    // Declared first and therefore destroyed last, so the frame and project outlive the element
    // references declared below it.
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<KelClassEl> fOrder;
    KelRef<KelMenuEl> fMenu;
    KelRef<KelDialogEl> fDialog;
    std::unique_ptr<KelTable> fLastStored;
    // Owns the copies made by chosen() until the fixture goes, so a list handed to setProperty
    // stays valid for the rest of the test.
    std::vector<std::unique_ptr<KelTypedSeq>> fChoices;
};

TEST_F(DialogElements, TheSheetListsTheFrameKindMenusAndStatusFields)
{
    // This sheet is taken before any edit, so it shows the defaults of a new dialog: the first
    // entry of both lists, dialog type 2 and the stock icon.
    std::unique_ptr<KelTable> sheet = sheetOf(*fDialog);
    EXPECT_EQ(atomAt(sheet.get(), "Name"), "Order Form") << "shown without its prefix";
    EXPECT_EQ(choice(*sheet, "Menu Bar Name"), "[Has No Menu] Alpha Bar Zeta Bar") << "sorted, without prefixes";
    EXPECT_EQ(choice(*sheet, "Attach Status Bar To"), "[Nothing] progress status") << "in reverse field order";
    EXPECT_EQ(static_cast<long>(static_cast<int>(sheet->get(KelAtom("Dialog Type")))), 2) << "a new dialog is simple";
    EXPECT_EQ(iconAt(sheet.get(), "Minimized Icon"), "companyIcon");
    EXPECT_FALSE(sheet->entryExists(KelAtom("Can Dock Toolbars"))) << "a simple dialog cannot dock bars";
    EXPECT_TRUE(sheet->entryExists(KelAtom("Title Bar"))) << "the shell's own rows pass through";

    // Each frame kind the sheet offers is the class stored, and a frame
    // that can dock offers docking.
    struct Case {
        // The number is the value set for "Dialog Type". "(none)" in the next field means that no
        // "kelShellType" key is stored at all.
        short dialogType;
        const char* stored;
        bool docks;
    };
    // Kinds 0 and 7 both store no class, so "kelShellType" alone does not tell them apart. Kind 2
    // comes last and leaves the dialog simple again, the one kind here without docking.
    const Case cases[] = {
        { 0, "(none)", true }, { 1, "KelMDIFrameView", true }, { 3, "KelMiniFrameView", true },
        { 7, "(none)", true }, { 2, "KelCWndShellView", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogType);
        KelData value(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("Shell Type")), c.dialogType));
        fDialog->setProperty(KelAtom("Dialog Type"), value);
        EXPECT_EQ(atomAt(stored(*fDialog).get(), "kelShellType"), c.stored);
        EXPECT_EQ(sheetOf(*fDialog)->entryExists(KelAtom("Can Dock Toolbars")), c.docks);
    }
}

// Follows one choice through the places it must reach: the dialog's own names, the stored shell
// descriptor, the dependency lists of the menu and the field, and the selection a newly built
// sheet shows. It then undoes the choice and checks those places again.
TEST_F(DialogElements, ChoosingAMenuAndAStatusFieldStoresThemAndRegistersTheDialog)
{
    framed();
    chooseMenuAndStatus();
    EXPECT_EQ(text(fDialog->menuName()), "Zeta Bar");
    EXPECT_EQ(text(fDialog->statusObjName()), "status");
    KelTable* shell = shellDescriptor(*fDialog);
    EXPECT_EQ(atomAt(shell, "Menu Bar Name"), "Zeta Bar");
    EXPECT_EQ(atomAt(shell, "Attach Status Bar To"), "status");
    // getElementIndex gives the position in the list, or -1 when the element is absent. The menu's
    // only expected user is this dialog, hence exactly 0; for the field, being listed anywhere is
    // enough.
    EXPECT_EQ(KelProjectElement::getElementIndex(*fMenu->getDependencies(), fDialog), 0L) << "the menu knows the dialog uses it";
    EXPECT_GE(KelProjectElement::getElementIndex(*fOrder->getField(KelAtom("status"))->getDependencies(), fDialog), 0L);
    EXPECT_EQ(choice(*sheetOf(*fDialog), "Menu Bar Name"), "Has No Menu Alpha Bar [Zeta Bar]");

    // "Has No Menu" and "Nothing" leave the dialog without either, and the
    // stored shell without their keys.
    std::unique_ptr<KelTable> sheet = sheetOf(*fDialog);
    KelData noMenu = chosen(*sheet, "Menu Bar Name", 0);
    fDialog->setProperty(KelAtom("Menu Bar Name"), noMenu);
    KelData nothing = chosen(*sheet, "Attach Status Bar To", 0);
    fDialog->setProperty(KelAtom("Attach Status Bar To"), nothing);
    // Must be fetched again: the earlier pointer belonged to a table that this call frees, and
    // that table was built before the two settings were cleared.
    shell = shellDescriptor(*fDialog);
    EXPECT_EQ(atomAt(shell, "Menu Bar Name"), "(none)");
    EXPECT_EQ(atomAt(shell, "Menu Name"), "(none)");
    EXPECT_EQ(atomAt(shell, "Attach Status Bar To"), "(none)");
    EXPECT_EQ(KelProjectElement::getElementIndex(*fMenu->getDependencies(), fDialog), -1L);

    // A simple dialog leaves its status field as it is.
    KelData simple(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("Shell Type")), 2));
    fDialog->setProperty(KelAtom("Dialog Type"), simple);
    // Entry 1 is "progress", but the dialog is now simple, so the edit has no effect and the name
    // stays "-" from the clearing above. The temporary sheet lives to the end of this statement,
    // and the copied list longer.
    KelData again = chosen(*sheetOf(*fDialog), "Attach Status Bar To", 1);
    fDialog->setProperty(KelAtom("Attach Status Bar To"), again);
    EXPECT_EQ(text(fDialog->statusObjName()), "-");
}

TEST_F(DialogElements, AMenuNoLongerOfTheClassShowsNoMenuButIsKept)
{
    // A class with neither menus nor status fields. Its dialog's lists shrink to their default
    // entry, which stays chosen.
    KelRef<KelClassEl> plain = new KelClassEl(KelAtom("DlgPlain"), false);
    plain->superClass(KelAtom("KelObject"));
    fTypes->fElements.add(plain);
    KelRef<KelDialogEl> bare = new KelDialogEl(KelAtom("MFC Bare"), plain, false);
    std::unique_ptr<KelTable> sheet = sheetOf(*bare);
    EXPECT_EQ(choice(*sheet, "Menu Bar Name"), "[Has No Menu]");
    EXPECT_EQ(choice(*sheet, "Attach Status Bar To"), "[Nothing]");

    // Released from its unique_ptr, so the test does not free the table that the loaded dialog is
    // built from.
    auto* descriptor = stored(*fDialog).release();
    subTable(descriptor, "Shell Descriptor")->set(KelAtom("Menu Bar Name"), KelData(KelAtom("Gone Bar")));
    KelRef<KelDialogEl> loaded = new KelDialogEl(*descriptor, true, fOrder);
    // "Gone Bar" is not among the class's menus, so the list falls back to its first entry. The
    // sheet is built before menuName() is read, which shows that merely displaying the dialog does
    // not overwrite the missing name.
    EXPECT_EQ(choice(*sheetOf(*loaded), "Menu Bar Name"), "[Has No Menu] Alpha Bar Zeta Bar");
    EXPECT_EQ(text(loaded->menuName()), "Gone Bar") << "kept until the user chooses";
}

// The sheet's table is the caller's: the selection manager frees it when
// the next element is selected. An edit that comes after that still
// writes through the dialog's own table.
TEST_F(DialogElements, AnEditAfterTheSheetsTableWentStillReachesTheStoredShell)
{
    // Asks for the sheet and frees it at once, as its owner may. The dialog must not write its
    // later edits through this table.
    delete &fDialog->getProperties(true);
    // A table allocated straight after the delete may take over the freed storage. An edit written
    // through a stale pointer could then land in this table instead of the stored shell, and the
    // checks below would miss it there.
    KelTable* noise = new KelTable(*sheetOf(*fMenu));
    KelData off(false);
    fDialog->setProperty(KelAtom("Title Bar"), off);
    KelData frame(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("Shell Type")), 1));
    fDialog->setProperty(KelAtom("Dialog Type"), frame);
    delete noise;
    KelTable* shell = shellDescriptor(*fDialog);
    ASSERT_NE(shell, nullptr);
    // The key's presence is checked before its value, so a missing "Title Bar" cannot pass for one
    // that is switched off.
    EXPECT_TRUE(shell->entryExists(KelAtom("Title Bar")));
    EXPECT_FALSE(static_cast<bool>(shell->get(KelAtom("Title Bar"))));
    EXPECT_EQ(atomAt(fLastStored.get(), "kelShellType"), "KelMDIFrameView");

    // A dialog never asked for its sheet builds the table it writes through.
    KelRef<KelDialogEl> fresh = new KelDialogEl(KelAtom("MFC Fresh"), fOrder, false);
    fresh->setProperty(KelAtom("Title Bar"), off);
    shell = shellDescriptor(*fresh);
    ASSERT_NE(shell, nullptr);
    // The default is true, so this fails both when the key is missing and when the edit was stored
    // as true.
    EXPECT_FALSE(static_cast<bool>(shell->getOrDefault(KelAtom("Title Bar"), KelData(true))));
}

// Each case takes a copy of a new dialog's descriptor, alters it to an older or different form,
// loads an element from it and stores that again. What comes back shows which values are kept,
// translated or dropped.
TEST_F(DialogElements, TheStoredFormKeepsTheShellClassIconAndPlatform)
{
    std::unique_ptr<KelTable> fresh = stored(*fDialog);
    EXPECT_EQ(atomAt(fresh.get(), "kelShellType"), "KelCWndShellView");
    EXPECT_EQ(iconAt(subTable(fresh.get(), "Shell Descriptor"), "Minimized Icon"), "companyIcon");

    struct Case {
        // In these rows a null shellType means that the key is removed before loading, menuKey is
        // the key the menu name is read from, and a platform of -1 means that no "Control
        // Platform" may be stored.
        const char* constructor;
        const char* shellType;
        const char* icon;
        const char* menuKey;
        const char* storedShellType;
        const char* storedIcon;
        const char* menuName;
        long platform;
    };
    const Case cases[] = {
        // No "kelShellType" reads as a frame, which stores none.
        { "KelEmbeddedView", nullptr, "companyIcon", "Menu Bar Name", "(none)", "companyIcon", "Bar", -1 },
        // The builder's design icons come back as the dialog's own.
        { "KelEmbeddedView", "KelMDIFrameView", "mfcdialog", "Menu Name", "KelMDIFrameView", "companyIcon", "Bar", -1 },
        { "KelJavaEmbeddedView", "KelCWndShellView", "javadialog", "Menu Bar Name", "KelCWndShellView", "companyIcon",
          "-", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.constructor) + " " + c.icon);
        auto* descriptor = new KelTable(*fresh);
        descriptor->set(KelAtom("Constructor"), KelData(KelAtom(c.constructor)));
        // The copy carries "KelCWndShellView" from the new dialog, so the key is removed first;
        // otherwise the case with a null shellType would load as a simple dialog.
        descriptor->delIfExists(KelAtom("kelShellType"));
        if (c.shellType)
            descriptor->set(KelAtom("kelShellType"), KelData(KelAtom(c.shellType)));
        KelTable* shell = subTable(descriptor, "Shell Descriptor");
        shell->set(KelAtom("Minimized Icon"), KelData(KelAtom(c.icon)));
        // The second case puts "Bar" under the old key "Menu Name". Loading accepts either key,
        // while storing writes only "Menu Bar Name", so an old project moves to the new key the
        // next time it is stored.
        shell->set(KelAtom(c.menuKey), KelData(KelAtom("Bar")));
        // Held by the common base because a Java dialog is not a KelDialogEl. The constructor
        // named in the descriptor decides which class is created.
        KelRef<KelViewConnection> loaded;
        if (std::string(c.constructor) == "KelJavaEmbeddedView")
            loaded = new KelJavaDialogEl(*descriptor, true, fOrder);
        else
            loaded = new KelDialogEl(*descriptor, true, fOrder);
        EXPECT_EQ(text(loaded->fMenuName), c.menuName);
        std::unique_ptr<KelTable> back = stored(*loaded);
        EXPECT_EQ(atomAt(back.get(), "kelShellType"), c.storedShellType);
        KelTable* storedShell = subTable(back.get(), "Shell Descriptor");
        EXPECT_EQ(iconAt(storedShell, "Minimized Icon"), c.storedIcon);
        EXPECT_EQ(atomAt(storedShell, "Menu Name"), "(none)") << "the old key is never written";
        // The Java case drops its menu on loading: "Bar" goes in, the menu name reads "-", and no
        // menu key is stored.
        EXPECT_EQ(atomAt(storedShell, "Menu Bar Name"), c.platform < 0 ? "Bar" : "(none)");
        if (c.platform < 0)
            EXPECT_FALSE(back->entryExists(KelAtom("Control Platform")));
        else
            EXPECT_EQ(static_cast<short>(back->get(KelAtom("Control Platform"))), c.platform);
    }
}

// The Windows rows are left out of the sheet, both the dialog's own, such as "Menu Bar Name", and
// those of the shell, such as "Title Bar". The stored form carries platform 1 instead.
TEST_F(DialogElements, AJavaDialogsSheetLeavesOutTheWindowsOwnSettings)
{
    KelRef<KelJavaDialogEl> java = add(new KelJavaDialogEl(KelAtom("Java Applet Form"), fOrder, false));
    std::unique_ptr<KelTable> sheet = sheetOf(*java);
    EXPECT_EQ(atomAt(sheet.get(), "Name"), "Applet Form");
    for (const char* key : { "Dialog Type", "Menu Bar Name", "Minimized Icon", "Attach Status Bar To",
                             "Title Bar", "Can Dock Toolbars", "System Menu", "Window Edge" })
        EXPECT_FALSE(sheet->entryExists(KelAtom(key))) << key;
    EXPECT_EQ(static_cast<short>(stored(*java)->get(KelAtom("Control Platform"))), 1);
    EXPECT_EQ(text(java->getClassName()), "KelJavaDialogEl");
    // Goes through the base pointer so that the cast is decided at run time. Code that looks for a
    // KelDialogEl will therefore not find a Java dialog and has to handle it separately.
    EXPECT_EQ(dynamic_cast<KelDialogEl*>(static_cast<KelViewConnection*>(java)), nullptr)
        << "a Java dialog is no MFC dialog";
    // Compares addresses, not contents: both kinds share a single prototype object, so a change to
    // it would affect both.
    EXPECT_EQ(&KelJavaDialogEl::prototypeShell(), &KelDialogEl::prototypeShell()) << "one prototype serves both kinds";
}

TEST_F(DialogElements, ANameTypedInTheSheetGetsItsPrefixBack)
{
    struct Case {
        // Plain pointers, kept alive by the references in the fixture and by the local Java
        // dialog.
        KelConnectionEl* element;
        const char* typed;
        const char* stored;
    };
    KelRef<KelJavaDialogEl> java = add(new KelJavaDialogEl(KelAtom("Java Applet Form"), fOrder, false));
    const Case cases[] = {
        { fDialog, "Invoice Form", "MFC Invoice Form" },
        { fMenu, "Main Bar", "MFC Main Bar" },
        { java, "Applet", "Java Applet" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The typed name comes in as a string without a prefix, and the element adds the one of
        // its own kind. "Applet" typed for the Java dialog is stored as "Java Applet", while the
        // editing name and the listed name stay "Applet".
        KelData value(KelString(c.typed));
        c.element->setProperty(KelAtom("Name"), value);
        EXPECT_EQ(text(c.element->elementName()), c.stored);
        EXPECT_EQ(text(c.element->getPropertyEditingName()), c.typed);
        EXPECT_EQ(text(c.element->fName), c.typed) << "listed without the prefix";
    }
}

// Deleting the menu, the icon or the status field a dialog names clears
// that setting and keeps the dialog; anything else it depends on takes the
// dialog with it.
TEST_F(DialogElements, WhatGoesDecidesWhetherTheDialogStays)
{
    // Needed before a status field can be chosen, because a simple dialog would leave it empty and
    // the status column below could not hold.
    framed();
    // This element bears the very name the dialog holds as its icon. "DlgElsewhere" matches
    // nothing that the dialog names.
    KelRef<Target> icon = named<Target>("companyIcon");
    KelRef<Target> other = named<Target>("DlgElsewhere");
    struct Case {
        KelProjectElement* gone;
        const char* menu;
        const char* icon;
        const char* status;
        bool stays;
    };
    // The second row is a menu of the same class that the dialog does not use: nothing is cleared
    // and the dialog stays. Only the last row, an element that is none of the dialog's menu, icon
    // or status field, removes the dialog from its class.
    const Case cases[] = {
        { fMenu, "-", "companyIcon", "status", true },
        { fOrder->getConnection(KelAtom("MFC Alpha Bar")), "Zeta Bar", "companyIcon", "status", true },
        { icon, "Zeta Bar", "-", "status", true },
        { fOrder->getField(KelAtom("status")), "Zeta Bar", "companyIcon", "-", true },
        { other, "Zeta Bar", "companyIcon", "status", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.gone->elementName()));
        // Puts back a dialog that an earlier case removed, so each row starts with it among the
        // class's connections and a new row can be added in any place.
        if (KelProjectElement::getElementIndex(fOrder->fConnections, fDialog) < 0)
            fOrder->fConnections.add(fDialog);
        // Restores the settings cleared by the case before. The menu and the field themselves stay
        // in the class, because only the dialog is told that they are gone, so the sheet still
        // offers them at index 2.
        chooseMenuAndStatus();
        KelData companyIcon(KelAtom("companyIcon"));
        fDialog->setProperty(KelAtom("Minimized Icon"), companyIcon);
        fDialog->deleteDependency(c.gone);
        EXPECT_EQ(text(fDialog->menuName()), c.menu);
        EXPECT_EQ(text(fDialog->iconName()), c.icon);
        EXPECT_EQ(text(fDialog->statusObjName()), c.status);
        EXPECT_EQ(KelProjectElement::getElementIndex(fOrder->fConnections, fDialog) >= 0, c.stays);
    }
}

TEST_F(DialogElements, RenamesOfWhatTheDialogNamesFollow)
{
    // Choosing a menu and a status field first gives the dialog three names that can be renamed:
    // those two and its default icon.
    framed();
    chooseMenuAndStatus();

    // The rename passes the menu's full names, prefix included, while the dialog holds the short
    // one. Both have to be matched without the prefix, so "MFC Omega Bar" is kept as "Omega Bar".
    fDialog->changeDependencyName(fMenu, KelAtom("MFC Zeta Bar"), KelAtom("MFC Omega Bar"));
    EXPECT_EQ(text(fDialog->menuName()), "Omega Bar") << "kept without its prefix";
    fDialog->changeDependencyName(fOrder->getField(KelAtom("status")), KelAtom("status"), KelAtom("state"));
    EXPECT_EQ(text(fDialog->statusObjName()), "state");
    // No element comes with an icon's rename here, so the old name alone has to identify the
    // setting.
    fDialog->changeDependencyName(nullptr, KelAtom("companyIcon"), KelAtom("shopIcon"));
    EXPECT_EQ(text(fDialog->iconName()), "shopIcon");
    EXPECT_EQ(text(fDialog->menuName()), "Omega Bar") << "one rename changes one setting";
}

TEST_F(DialogElements, AMenuStoresItsBarClassAndIsListedWithoutPrefix)
{
    EXPECT_EQ(text(fMenu->menuConstructor()), "KelMenuBar");
    EXPECT_EQ(atomAt(stored(*fMenu).get(), "Menu Constructor"), "KelMenuBar");
    EXPECT_EQ(text(fMenu->fName), "Zeta Bar");
    // The element types are compared as plain numbers, so renumbering the enumeration fails here.
    EXPECT_EQ(static_cast<int>(fMenu->fType), 66);
    EXPECT_EQ(static_cast<int>(fDialog->fType), 65);
}

TEST_F(DialogElements, ARenamedViewTakesItsPictureAlongAndMarksTheFile)
{
    // Pictures are filed by class and then by the view's full name. The entry for "MFC Order Form"
    // must exist before the rename for there to be a picture to move.
    KelClassViewPictureMgr& pictures = fScope.fFrame.fViewManager;
    pictures.addClass(KelAtom("DlgOrder"), new KelViewPictureList(KelAtom("DlgOrder")));
    pictures.addView(KelAtom("DlgOrder"), new KelViewPicture(KelAtom("MFC Order Form")));
    // Both marks are cleared first, so finding them set afterwards shows that the rename did it.
    KelFramework::fFileNeedsSaving = false;
    fDialog->isDirty(false);
    KelData value(KelString("Invoice"));
    EXPECT_TRUE(fDialog->setProperty(KelAtom("Name"), value));
    EXPECT_EQ(pictures.lookup(KelAtom("DlgOrder"), KelAtom("MFC Order Form")), nullptr);
    EXPECT_NE(pictures.lookup(KelAtom("DlgOrder"), KelAtom("MFC Invoice")), nullptr);
    EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));
    EXPECT_TRUE(fDialog->isDirty());
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("DlgOrder"), false);
    ASSERT_NE(meta, nullptr);
    // A negative index means that the class has no view of that name. The old name must be gone
    // and the new one present, or the class would still build the view under its former name.
    EXPECT_LT(meta->getComposedViewIndex(KelAtom("MFC Order Form"), kelMFCDialogType, false), 0);
    EXPECT_GE(meta->getComposedViewIndex(KelAtom("MFC Invoice"), kelMFCDialogType, false), 0)
        << "the class's meta-object builds the view by its new name";
}

// Projects older than 2.9 stored the dialog prefix in names the dialog
// refers to; the conversion takes one prefix off wherever such a key
// stands.
TEST_F(DialogElements, TheConversionStripsOnePrefixFromTheNamesOfViews)
{
    struct Case {
        const char* key;
        const char* stored;
        const char* converted;
    };
    // Only the first prefix goes: "MFC MFC Twice" keeps one, and "MFC Java Pair" becomes "Java
    // Pair". A name without a prefix is left alone, and so is "Caption Name", which does not refer
    // to a dialog.
    const Case cases[] = {
        { "PopUp Dialog Name", "MFC Details", "Details" },
        { "Right-Click Popup Name", "Java Choices", "Choices" },
        { "Popup View Name", "MFC Java Pair", "Java Pair" },
        { "Super Select Popup Name", "Plain", "Plain" },
        { "Dialog Name", "MFC MFC Twice", "MFC Twice" },
        { "Caption Name", "MFC Kept", "MFC Kept" },
    };
    // The dialog's live descriptor is edited directly. Going through setProperty would not leave
    // the old, prefixed names that the conversion has to find.
    KelTable* parent = fDialog->getParentDescriptor();
    auto* children = static_cast<KelTypedSeq*>(parent->get(KelAtom("View Children")));
    auto* nested = new KelTable(4, false, false);
    for (const Case& c : cases)
        nested->set(KelAtom(c.key), KelData(KelAtom(c.stored)));
    // For "Interactor Name" the conversion depends on the entry's other keys. With the container
    // editor and a "Field Name" the prefix is removed; the second table has the same editor but no
    // field, and keeps its prefix.
    nested->set(KelAtom("Editor Name"), KelData(KelAtom("KelContainerEditor")));
    nested->set(KelAtom("Field Name"), KelData(KelAtom("buyer")));
    nested->set(KelAtom("Interactor Name"), KelData(KelAtom("Java Customer Form")));
    auto* unbound = new KelTable(4, false, false);
    unbound->set(KelAtom("Editor Name"), KelData(KelAtom("KelContainerEditor")));
    unbound->set(KelAtom("Interactor Name"), KelData(KelAtom("MFC Unbound")));
    children->pushValue(KelData(nested));
    children->pushValue(KelData(unbound));
    fDialog->getShellDescriptor()->set(KelAtom("Menu Bar Name"), KelData(KelAtom("MFC Zeta Bar")));
    fDialog->updatePrefixProperties();
    // Fetched from the parent again instead of reusing the earlier pointer, so the checks hold
    // even if the conversion puts a new list in place. The two tables were pushed last, hence
    // length - 2 and length - 1, whatever entries the dialog had before them.
    children = static_cast<KelTypedSeq*>(parent->get(KelAtom("View Children")));
    auto* converted = static_cast<KelTable*>(children->get(children->getLength() - 2));
    for (const Case& c : cases)
        EXPECT_EQ(atomAt(converted, c.key), c.converted) << c.key;
    EXPECT_EQ(atomAt(converted, "Interactor Name"), "Customer Form") << "an embedded dialog bound to a field";
    EXPECT_EQ(atomAt(static_cast<KelTable*>(children->get(children->getLength() - 1)), "Interactor Name"),
              "MFC Unbound") << "an embedded view bound to no field keeps its name";
    EXPECT_EQ(atomAt(fDialog->getShellDescriptor(), "Menu Bar Name"), "Zeta Bar");
}

// The edit cycle: a design shell opened from the class's view, placed
// right of the project window, and written back into the descriptor as it
// closes.
class DialogEditing : public DialogElements {
protected:
    // Windows, message boxes, fonts and styles are set to a known state first, since the golden
    // pictures depend on them. The project window's rectangle runs from left 12 to right 212 with
    // its top at 30, so a design shell beside it opens at 212, 30.
    DialogEditing()
    {
        twResetWindows();
        twResetMessageBoxes();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        fProjectWindow = new KelShell;
        fProjectWindow->setBoundsValue(KelRect(12, 30, 212, 330));
        fScope.fFrame.fProjectWindowShell = fProjectWindow;
    }
    ~DialogEditing() override
    {
        // The design shells are closed while the frame still has its project window. Only the
        // fixture's dialog and menu are covered, so a test that opens another element must close
        // that itself.
        for (KelViewConnection* element : { static_cast<KelViewConnection*>(fDialog), static_cast<KelViewConnection*>(fMenu) })
            element->closeShell();
        fScope.fFrame.fProjectWindowShell = nullptr;
        // The test's window made the design shell the focus as it was
        // activated; the shell goes only once that lets go of it.
        KelView::fCurrentFocusView = nullptr;
        if (fWindow.m_hWnd)
            fWindow.DestroyWindow();
        KelStyle::deleteStyleList();
        twResetWindows();
        twResetMessageBoxes();
    }

    // The design shell in a window of its own at the size its top view is
    // described with (the shell opened for editing has none).
    void attachWindow(KelShell& shell)
    {
        // The width and height come from the described top view. A missing key counts as 0.
        KelTable* parent = fDialog->getParentDescriptor();
        const long width = static_cast<long>(parent->getOrDefault(KelAtom("Width"), KelData(0L)));
        const long height = static_cast<long>(parent->getOrDefault(KelAtom("Height"), KelData(0L)));
        designtest::attachShellWindow(fWindow, shell, width, height);
    }

    void detachWindow(KelShell& shell) { designtest::detachShellWindow(fWindow, shell); }

    void draw(KelShell& shell, const std::string& golden)
    {
        attachWindow(shell);
        // The menu bar and the status bar come with the window, above and
        // below the dialog, as a shown frame maps and lays them out.
        CRect window;
        fWindow.GetWindowRect(&window);
        // Collects the heights of the menu bar and the status bar. The window grows by that sum,
        // so the dialog keeps the room it was described with instead of losing some to the bars.
        long extra = 0;
        KelRef<KelMenuBar> menu = shell.getMenu();
        if (menu) {
            // The menu is mapped before its handle is asked for and given to the window.
            menu->mapParent(KelRef<KelMenuContainer>(), &menu->shellIdList(), nullptr, nullptr);
            SetMenu(fWindow.m_hWnd, reinterpret_cast<HMENU>(menu->getMenu()));
            extra += GetSystemMetrics(SM_CYMENU);
        }
        shell.setUpStatusBarControl();
        // A dialog without a status field has no bar here, and nothing is added for it.
        if (KelStatusBar* bar = shell.getStatusBar())
            extra += bar->CalcFixedLayout(TRUE, TRUE).cy;
        fWindow.SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + extra, SWP_NOMOVE | SWP_NOZORDER);
        fWindow.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
        // Marks the view for repainting, paints it at once and then empties the message queue, so
        // the picture is compared only after the pending drawing is done.
        shell.invalidateView(true);
        UpdateWindow(fWindow.m_hWnd);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        designtest::expectDesignGolden(fWindow.m_hWnd, golden);
        if (menu) {
            // Windows destroys a menu together with the window it is attached to. Taking it off
            // first leaves the handle to the menu object, which unmapParent then releases.
            SetMenu(fWindow.m_hWnd, nullptr);
            menu->unmapParent();
        }
        detachWindow(shell);
    }

    // A caption, and a box holding another, beside the composer's buttons.
    void describeViews()
    {
        KelTable* parent = fDialog->getParentDescriptor();
        auto* children = static_cast<KelTypedSeq*>(parent->get(KelAtom("View Children")));
        // The rectangle is given by its edges but stored as a position and a size: (16, 16, 176,
        // 39) becomes X 16, Y 16, Width 160 and Height 23. A null caption leaves the key out.
        auto entry = [](const char* interactor, long viewType, const char* caption, KelRect at) {
            auto* view = new KelTable(4, false, false);
            view->set(KelAtom("Interactor Name"), KelData(KelAtom(interactor)));
            view->set(KelAtom("KelViewType"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelViewType")), viewType)));
            if (caption)
                view->set(KelAtom("Caption"), KelData(KelString(caption)));
            view->set(KelAtom("X"), KelData(at.left));
            view->set(KelAtom("Y"), KelData(at.top));
            view->set(KelAtom("Width"), KelData(at.width()));
            view->set(KelAtom("Height"), KelData(at.height()));
            return view;
        };
        children->pushValue(KelData(entry("Text", 1, "Customer", KelRect(16, 16, 176, 39))));
        // The string's own control, bound to the class's "name".
        KelTable* name = entry("Output Only", 2, nullptr, KelRect(184, 16, 304, 39));
        name->set(KelAtom("Data Type"), KelData(KelAtom("KelString")));
        name->set(KelAtom("Field Name"), KelData(KelAtom("name")));
        children->pushValue(KelData(name));
        KelTable* box = entry("Box", 0, nullptr, KelRect(16, 56, 296, 120));
        auto* inner = new KelTypedSeq(kelTableType, 2, true);
        inner->pushValue(KelData(entry("Text", 1, "Delivery", KelRect(0, 0, 120, 23))));
        box->set(KelAtom("View Children"), KelData(inner));
        children->pushValue(KelData(box));
        describeShippingControls(*children);
        // The entries were pushed straight into the dialog's descriptor, so the class's stored
        // view and the dialog's control elements are both out of date until these steps. Call
        // describeViews before inspect() so that the shell opens with the new views.
        std::unique_ptr<KelTable> descriptor = stored(*fDialog);
        fOrder->storeView(fDialog->elementName(), *descriptor);
        fDialog->setupControls();
    }

    // The controls the enumeration field "shipping" is shown with: two
    // radio buttons of one group, a tab control and a deck with a card per
    // tag, each card holding a caption.
    void describeShippingControls(KelTypedSeq& children)
    {
        // The field is added before the controls that name it, so their "Field Name" and "Data
        // Type" refer to a field the class has.
        fOrder->fFields.add(new KelFieldEl(KelAtom("BldSampleShipping"), KelAtom("shipping"), fOrder, false));
        // Every control made here is bound to the same field "shipping" with the same editor. They
        // differ in interactor and place, and the radio buttons also in the tag each one stands
        // for.
        auto control = [](const char* interactor, KelRect at) {
            auto* view = new KelTable(4, false, false);
            view->set(KelAtom("Interactor Name"), KelData(KelAtom(interactor)));
            view->set(KelAtom("KelViewType"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelViewType")), 2)));
            view->set(KelAtom("Data Type"), KelData(KelAtom("BldSampleShipping")));
            view->set(KelAtom("Field Name"), KelData(KelAtom("shipping")));
            view->set(KelAtom("Editor Name"), KelData(KelAtom("KelNumericEditor")));
            view->set(KelAtom("X"), KelData(at.left));
            view->set(KelAtom("Y"), KelData(at.top));
            view->set(KelAtom("Width"), KelData(at.width()));
            view->set(KelAtom("Height"), KelData(at.height()));
            return view;
        };
        const struct {
            const char* tag;
            const char* caption;
            KelRect at;
        } radios[] = { { "bldByPost", "By Post", KelRect(16, 128, 136, 151) },
                       { "bldByCourier", "By Courier", KelRect(144, 128, 264, 151) } };
        for (const auto& radio : radios) {
            KelTable* button = control("Radio", radio.at);
            button->set(KelAtom("Enum Tag Name"), KelData(KelAtom(radio.tag)));
            button->set(KelAtom("Caption"), KelData(KelString(radio.caption)));
            children.pushValue(KelData(button));
        }
        children.pushValue(KelData(control("Tab Control", KelRect(16, 160, 296, 200))));
        KelTable* deck = control("Deck", KelRect(16, 208, 296, 240));
        auto* cards = new KelTypedSeq(kelTableType, 3, true);
        // Each card is a box with one caption inside, so the deck adds seven views: itself, three
        // cards and three captions. The cards carry no position or size of their own.
        for (const char* caption : { "Posted", "Sent by courier", "Collected at the desk" }) {
            auto* card = new KelTable(4, false, false);
            card->set(KelAtom("Interactor Name"), KelData(KelAtom("Box")));
            card->set(KelAtom("KelViewType"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelViewType")), 0)));
            auto* shown = new KelTypedSeq(kelTableType, 1, true);
            auto* text = new KelTable(4, false, false);
            text->set(KelAtom("Interactor Name"), KelData(KelAtom("Text")));
            text->set(KelAtom("KelViewType"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelViewType")), 1)));
            text->set(KelAtom("Caption"), KelData(KelString(caption)));
            shown->pushValue(KelData(text));
            card->set(KelAtom("View Children"), KelData(shown));
            cards->pushValue(KelData(card));
        }
        deck->set(KelAtom("View Children"), KelData(cards));
        children.pushValue(KelData(deck));
    }

    KelRef<KelShell> fProjectWindow;
    // Declared after the project window's reference and therefore destroyed before it. The
    // destructor has already destroyed the window itself by then, if a test created one.
    designtest::DialogWindow fWindow;
};

TEST_F(DialogEditing, InspectOpensOneShellBesideTheProjectWindow)
{
    // The views must be described before the dialog is opened, because the live views checked
    // below are built from these entries.
    describeViews();
    // A frame with the class's "Zeta Bar" as its menu bar and "status" as
    // its status object.
    framed();
    chooseMenuAndStatus();
    // The count is the top view 1, OK and Cancel 2, the customer caption, the name control, the
    // box and its caption 4, two radio buttons, the tab control and the deck 4, and three cards
    // with a caption each 6, which makes 17.
    EXPECT_EQ(fDialog->fMembers.length(), 17) << "closed: the top view and each entry, the box's and the cards' too";
    fDialog->isDirty(false);
    // Other shells, such as the project window, may already exist, so the later check compares
    // with this count instead of a fixed number.
    const std::size_t shellsBefore = KelShell::liveShells().size();
    fDialog->inspect();
    KelRef<KelShell> shell = fDialog->getOpenShell();
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->getBounds().left, 212) << "the project window's right edge";
    EXPECT_EQ(shell->getBounds().top, 30);
    EXPECT_TRUE(fDialog->isDirty());
    EXPECT_TRUE(shell->viewIsEnabled());
    EXPECT_EQ(shell->fValidateCallback, &kelValidateElementClose);
    ASSERT_NE(shell->getEditor(), nullptr);
    // The editor of the design shell belongs to a view object that knows the view's full name.
    // This is how the open shell is tied to the view being edited.
    auto* viewObject = dynamic_cast<KelViewObj*>(static_cast<KelObject*>(shell->getEditor()->getParentObject()));
    ASSERT_NE(viewObject, nullptr);
    EXPECT_EQ(text(viewObject->getViewName()), "MFC Order Form");
    EXPECT_EQ(fScope.fFrame.fChildViewList.length(), 1);
    EXPECT_FALSE(static_cast<bool>(fScope.fFrame.fDeleteTool.fEnabled));
    ASSERT_TRUE(shell->getMinimizedIcon());
    EXPECT_EQ(text(shell->getMinimizedIcon()->getName()), "mfcdialog") << "the design window shows the builder's icon";
    EXPECT_EQ(text(fDialog->iconName()), "companyIcon");
    EXPECT_TRUE(shell->getMenu()) << "the design window holds the class's Zeta Bar";
    EXPECT_EQ(text(shell->getStatusBarField()), "status");
    KelView* top = shell->childView(0);
    ASSERT_NE(top, nullptr);
    // One control element per live view, depth first.
    std::vector<KelView*> live;
    // Visits a view before its children, the order in which the control elements are listed. The
    // two lists can therefore be compared index by index, and a change of order on either side
    // breaks the pairing.
    std::function<void(KelView*)> walk = [&](KelView* view) {
        live.push_back(view);
        for (long i = 0; i < view->numChildren(); ++i)
            walk(view->childView(i));
    };
    walk(top);
    ASSERT_EQ(live.size(), 17u);
    ASSERT_EQ(fDialog->fMembers.length(), 17);
    for (long i = 0; i < fDialog->fMembers.length(); ++i) {
        auto* control = dynamic_cast<KelControlEl*>(static_cast<KelProjectElement*>(fDialog->fMembers[i]));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->liveView(), live[i]) << i;
    }
    // After the composer's two buttons and the caption.
    KelControlEl* bound = fDialog->findControlEl(live[4]);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(text(bound->getFieldName()), "name");
    ASSERT_NE(live[4]->getBridge(), nullptr);
    EXPECT_EQ(text(live[4]->getBridge()->getFieldName()), "name") << "the view is bound to the class's field";

    // Inspecting a dialog that is already open must not build a second shell: the pointer is the
    // same, only one shell has been added in all, and the frame still lists one child view.
    fDialog->inspect();
    EXPECT_EQ(static_cast<KelShell*>(fDialog->getOpenShell()), static_cast<KelShell*>(shell)) << "brought to the top";
    EXPECT_EQ(KelShell::liveShells().size(), shellsBefore + 1);
    EXPECT_EQ(fScope.fFrame.fChildViewList.length(), 1);
    draw(*shell, "dialogel-design-shell");
}

TEST_F(DialogEditing, AReadOnlyDialogOpensDisabledAndStaysClean)
{
    // The dirty mark is cleared before opening, because an editable dialog is marked dirty just by
    // being opened. A read-only one must stay unmarked, and its view disabled.
    fDialog->isReadOnly(true);
    fDialog->isDirty(false);
    fDialog->inspect();
    KelShell* shell = fDialog->getOpenShell();
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(shell->viewIsEnabled());
    EXPECT_FALSE(fDialog->isDirty());
}

TEST_F(DialogEditing, ClosingWritesTheShellBackAndRebuildsTheControls)
{
    fDialog->inspect();
    // This reference keeps the shell alive after the dialog lets go of it in okView, since the
    // test closes it once more at the end.
    KelRef<KelShell> shell = fDialog->getOpenShell();
    ASSERT_TRUE(shell);
    KelView* top = shell->childView(0);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->numChildren(), 2) << "the composer's OK and Cancel";
    top->setBounds(KelRect(0, 0, 300, 200), true, true, true);
    shell->setTitle(KelString("Order Entry"));

    // With one child fewer live than described, only the live ones have
    // control elements while the view is open.
    KelRef<KelView> gone = top->childView(1);
    static_cast<KelContainer*>(top)->deleteChild(gone);
    // While the shell is open the control elements follow the live views: the top view and the one
    // remaining button make 2, although the descriptor still lists both buttons.
    fDialog->setupControls();
    EXPECT_EQ(fDialog->fMembers.length(), 2);

    shell->okView();
    EXPECT_FALSE(fDialog->getOpenShell()) << "the view object's close saved and let the shell go";
    EXPECT_EQ(fScope.fFrame.fChildViewList.length(), 0);
    std::unique_ptr<KelTable> after = stored(*fDialog);
    // The golden path is relative, so the result depends on the directory the tests run in.
    EXPECT_EQ(kelCompareWithGolden(kelDumpTable(*after), "../../../connections/tests/data/dialogel-closed.golden"), "");
    EXPECT_EQ(atomAt(subTable(after.get(), "Shell Descriptor"), "Interactor Name"), "MFC Order Form");
    KelTable* parentDescriptor = subTable(after.get(), "Parent Descriptor");
    ASSERT_NE(parentDescriptor, nullptr);
    auto* children = static_cast<KelTypedSeq*>(parentDescriptor->get(KelAtom("View Children")));
    ASSERT_NE(children, nullptr);
    EXPECT_EQ(children->getLength(), 1) << "the views as they were when the shell closed";
    // After closing, the elements are rebuilt from the saved descriptor. One child was saved, so
    // there are two: the top view and that child.
    EXPECT_EQ(fDialog->fMembers.length(), 1 + children->getLength()) << "one per entry once closed";
    KelShell* closing = shell;
    KelShell::closeShell(closing, kelCloseCancel);
}

TEST_F(DialogEditing, ClearingTheStatusFieldOfAnOpenDialogDropsItsStatusBar)
{
    // Only a frame takes a status field, so without this the choice below would be ignored and the
    // shell would open with no status bar.
    framed();
    KelData status = chosen(*sheetOf(*fDialog), "Attach Status Bar To", 2);
    fDialog->setProperty(KelAtom("Attach Status Bar To"), status);
    fDialog->inspect();
    KelShell* shell = fDialog->getOpenShell();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(text(shell->getStatusBarField()), "status");
    // The bar is created in a window, and a shell opened for editing has none until this call.
    attachWindow(*shell);
    shell->setUpStatusBarControl();
    ASSERT_NE(shell->getStatusBar(), nullptr);
    KelData nothing = chosen(*sheetOf(*fDialog), "Attach Status Bar To", 0);
    // The edit acts on the open shell at once: its field name is cleared and its bar removed
    // without the dialog being reopened. The dialog's own setting is cleared with it.
    fDialog->setProperty(KelAtom("Attach Status Bar To"), nothing);
    EXPECT_EQ(text(shell->getStatusBarField()), "-");
    EXPECT_EQ(shell->getStatusBar(), nullptr);
    EXPECT_EQ(text(fDialog->statusObjName()), "-");
    detachWindow(*shell);
}

TEST_F(DialogEditing, AJavaDialogOpensWithTheJavaIconAndAsksForTheJavaSources)
{
    KelRef<KelJavaDialogEl> java = add(new KelJavaDialogEl(KelAtom("Java Applet Form"), fOrder, false));
    // Cleared after the dialog is added, so that only opening it can account for the mark found
    // below.
    fOrder->fJavaDirty = false;
    java->inspect();
    KelShell* shell = java->getOpenShell();
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(shell->getMinimizedIcon());
    EXPECT_EQ(text(shell->getMinimizedIcon()->getName()), "javadialog");
    EXPECT_TRUE(static_cast<bool>(fOrder->fJavaDirty)) << "opening marks the dialog dirty, and its class for Java";
    // The fixture's destructor closes the shells of its own dialog and menu only, so this one has
    // to be closed here.
    java->closeShell();
    EXPECT_FALSE(java->getOpenShell());
}

TEST_F(DialogEditing, AViewThatCannotBeOpenedLeavesNoOpenView)
{
    // A dialog made without a name, class or descriptor has nothing to open. The attempt must end
    // quietly, with no shell and nothing added to the frame's list of child views.
    KelRef<KelDialogEl> orphan = new KelDialogEl;
    orphan->inspect();
    EXPECT_FALSE(orphan->getOpenShell());
    EXPECT_EQ(fScope.fFrame.fChildViewList.length(), 0);
}

TEST_F(DialogEditing, AnOpenDesignShellLeadsBackToItsConnectionAndItsClass)
{
    // Both lookups accept a null shell and answer null, so callers need no check of their own.
    EXPECT_EQ(kelFindViewConnection(nullptr), nullptr);
    EXPECT_EQ(kelFindViewConnectionClass(nullptr), nullptr);
    fDialog->inspect();
    KelShell* shell = fDialog->getOpenShell();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(kelFindViewConnection(shell), static_cast<KelViewConnection*>(fDialog));
    EXPECT_EQ(kelFindViewConnectionClass(shell), static_cast<KelClassEl*>(fOrder));
    // The project window is a shell as well, but no connection has it open, so the lookup answers
    // null instead of some other view's connection.
    EXPECT_EQ(kelFindViewConnection(fProjectWindow), nullptr) << "a shell no open view shows";
}

} // namespace
