// The list controls of the arrays in the library's fork: list boxes (plain,
// of objects, drawn by their owner), a combo box and a tab control, each
// fed by the array's changes through the control's list functions, as the
// window list is.
#pragma once

#include "forkwriter.hpp"

#include <atom.hpp>
#include <table.hpp>

#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

struct KelListControl {
    const char* name;
    const char* constructor;
};

inline constexpr KelListControl kelListControls[] = {
    { "ListBox", "KelListbox" },
    { "ComboBox", "KelCombobox" },
    { "TabObjectView", "KelObjectTabControl" },
    { "Object ListBox", "KelObjectList" },
    { "Owner Draw ListBox", "KelOwnerDrawListbox" },
};

// The control's own description names it, so that a control made from the
// connection stores its name with the dialog.
template <int I>
void kelNameListControl(KelTable& view)
{
    KelTable* parent = view.getOrCreate(KelAtom("Parent Descriptor"));
    parent->set(KelAtom("KelViewType"), KelData(2L));
    parent->set(KelAtom("Interactor Name"), KelData(KelAtom(kelListControls[I].name)));
}

template <int... I>
std::vector<KelForkView> kelListControlViews(std::vector<KelForkMapping> (*listMappings)(bool selection),
                                             std::integer_sequence<int, I...>)
{
    return { { kelListControls[I].name, 0, kelListControls[I].constructor, kelListControls[I].constructor,
               listMappings(true), {}, &kelNameListControl<I> }... };
}

// Adds the controls to the base array's views; `listMappings` makes the
// children of a list's mapper (with the array's selection when asked).
inline void kelAddArrayControlViews(std::vector<KelForkClass>& classes,
                                    std::vector<KelForkMapping> (*listMappings)(bool selection))
{
    for (KelForkClass& described : classes) {
        if (std::strcmp(described.name, "KelBaseArray") != 0)
            continue;
        for (KelForkView& view : kelListControlViews(
                 listMappings, std::make_integer_sequence<int, static_cast<int>(std::size(kelListControls))>()))
            described.views.push_back(std::move(view));
    }
}
