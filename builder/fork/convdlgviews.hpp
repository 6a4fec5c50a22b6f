// The dialog converter's class for the fork's generator: the choice of
// direction and the overwrite question.
#pragma once

#include "toolviews.hpp"

#include <forkwriter.hpp>

#include <vector>

namespace kel::builderfork {

namespace convdlgview {

using namespace toolview;

// Describes the dialog converter as one class with two dialogs, the choice of direction and the
// question before overwriting. convertDialogClasses returns the entry with conversionView and
// overwriteView inside, which fill the view tables given to them. addConvertDialogTypeViews works
// instead on a list of classes passed in, to which it adds the radio view of the enumeration that
// fConvertType holds.
inline KelTable* direction(const char* caption, long value)
{
    KelTable* choice = bound("Radio", "KelEnumT<KelConvertDialogType>", "fConvertType", "KelNumericEditor");
    choice->set(KelAtom("Caption"), KelData(KelString(caption)));
    choice->set(KelAtom("Value"), KelData(value));
    return choice;
}

// The value decides, not the place in the box: 0 converts to Java and 1 to MFC. Both buttons are
// bound to fConvertType, so choosing one replaces the other.
inline void conversionView(KelTable& view)
{
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Modality State"), KelData(short(2)));
    holding(content(view, "KelConvertDialog", 239, 136, "Dialog Conversion", "dialogs\\Dialog Conversion"),
            { direction("Convert Dialogs to Java", 0), direction("Convert Dialogs to MFC", 1),
              box(0, { shellButton("OK", "okView", true), shellButton("Cancel", "cancelView", false) }) });
}

inline void overwriteView(KelTable& view)
{
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Modality State"), KelData(short(2)));
    // The question's text comes from the field, which therefore has to be filled before the dialog
    // is shown.
    KelTable* message = bound("Output Only", "KelString", "fDialogOverwriteMessage", "KelOVMapEditor");
    message->set(KelAtom("Output Only"), KelData(true));
    KelTable* container = content(view, "KelConvertDialog", 504, 98, "Dialog Conversion");
    // Set after content has run, so this caption stands whatever content wrote to the same key.
    view.getOrCreate(KelAtom("Shell Descriptor"))->set(KelAtom("Caption"), KelData(KelString("Overwrite Message")));
    // The ampersand marks the access key: "Yes To &All" takes A, so "No &To All" uses T. The names
    // yesToAll, noOverwrite and noOverwriteAll must match the functions declared in
    // convertDialogClasses.
    holding(container, { message, box(0, { shellButton("&Yes", "okView", true), shellButton("Yes To &All", "yesToAll", false),
                                           shellButton("&No", "noOverwrite", false),
                                           shellButton("No &To All", "noOverwriteAll", false),
                                           shellButton("Cancel", "cancelView", false) }) });
}

// The direction's radio buttons show the enumeration's value through its
// own editor.
inline void directionRadio(KelTable& view)
{
    view.getOrCreate(KelAtom("Parent Descriptor"))->set(KelAtom("Editor Name"), atom("KelNumericEditor"));
    // Puts a new, empty table in place of any local descriptor the view had.
    view.set(KelAtom("Local Descriptor"), KelData(new KelTable(4, false, false)));
}

} // namespace convdlgview

// The direction's enumeration gets the radio button its dialog shows it
// with.
inline void addConvertDialogTypeViews(std::vector<KelForkClass>& classes)
{
    using namespace convdlgview;
    // The name selects the class that gets the view, so it must be spelled as the enumeration's
    // own entry is.
    const ClassViews described[] = {
        { "KelConvertDialogType", { { "Radio", 0, nullptr, "KelValueButton", {}, {}, directionRadio } } },
    };
    attachViews(classes, described);
}

inline std::vector<KelForkClass> convertDialogClasses()
{
    using namespace convdlgview;
    KelForkClass converter { "KelConvertDialog",
                             "KelObject",
                             { { "fConvertType", "KelConvertDialogType" },
                               { "fDialogOverwriteMessage", "KelString" } },
                             { KelForkFunction("yesToAll", { "void" }, {}), KelForkFunction("noOverwrite", { "void" }, {}),
                               KelForkFunction("noOverwriteAll", { "void" }, {}) } };
    converter.views = { { "MFC Dialog Conversion", 0, nullptr, "KelEmbeddedView", {}, {}, conversionView },
                        { "MFC Overwrite Message", 0, nullptr, "KelEmbeddedView", {}, {}, overwriteView } };
    converter.attributes = { { "ID", "240", true }, { "Header File", "include\\conectel" } };
    return { converter };
}

} // namespace kel::builderfork
