// KelStyleEl: one named style of the project, as the styles tab, the property
// sheet and the style toolbar see it. The element stands for a runtime
// KelStyle of the same name and edits it directly, so that the design
// windows that use the style change at once; it keeps the name of its parent
// style and, in fSubStyles, the styles that derive from it. The project's
// style list always begins with the two built-in elements "System" (the
// views library's root style) and "Same As Parent" (no runtime style), which
// are never saved; "Style" names the prototype new styles are made from.
#pragma once

#include "project/projel.hpp"

#include <ddrop.hpp>
#include <kelref.hpp>
#include <style.hpp>
#include <typedarray.hpp>

class KelTypedSeq;

// What a drag on the styles tab carries, for the tab and its styles alike.
namespace kelstyledrag {
// The element an item names: the element itself or the tree row that shows
// it.
KelProjectElement* namedElement(KelObject* named);
KelDragDropList::Data* firstItem(KelDragDropData& data);
// The element the item drags; null when it drags no object.
KelProjectElement* itemElement(KelDragDropList::Data& item);
// Whether the drag comes from the element list, the tab's factory.
bool fromListBox(KelDragDropData& data);
} // namespace kelstyledrag

class KelStyleEl : public KelProjectElement {
public:
    // A search key, and the element a typed name in the toolbar's list
    // makes: parent "System", no name, no runtime style.
    KelStyleEl();
    // A stored style: the table's "Parent" and its local attributes.
    KelStyleEl(const KelAtom& name, KelTable& table);
    // A new style whose only attribute is its parent; the prototype "Style"
    // and "Same As Parent" get no runtime style.
    KelStyleEl(const KelAtom& name, const KelAtom& parent);
    // Shares the runtime style without owning it.
    KelStyleEl(const KelStyleEl& other);
    ~KelStyleEl() override;
    KelStyleEl& operator=(const KelStyleEl& other);

    KEL_GET_SDO(KelStyleEl)
    KEL_SET_EQUALTO(KelStyleEl)

    using KelProjectElement::createProjectElement;
    using KelProjectElement::getProperties;
    using KelProjectElement::setProperty;

    // --- the element's operations, in this order
    // With true the effective attributes, "Name" and a "Parent" choice list;
    // with false the local attributes and "Parent" as stored.
    KelTable& getProperties(bool forDisplay) override;
    // The sub-styles in the hierarchy view; none in the alphabetical one.
    KelObjectDataArray* getView() override;
    bool isDragSource(KelDragDropData& data) override;
    bool mightAcceptDrop(KelDragDropData& data) override;
    bool acceptDrop(KelDragDropData& data) override;
    bool canDelete(bool interactive) override;
    bool setProperty(const KelAtom& key, KelData& value) override;
    bool deleteSelf(bool interactive) override;
    // The styles tab derives a new style from this one (hierarchy view) or
    // from the prototype given.
    KelRef<KelProjectElement> createProjectElement(KelProjectElement* prototype, bool select) override;
    void inspect() override;

    // --- the style's own
    // Binds the runtime style of the element's name: a registered one takes
    // a copy of the table as its local table ("System" never does); else a
    // new style is made and registered, and the element owns it.
    void setupStyle(KelTable& table);
    // Takes the runtime style out of the runtime list when this element made
    // it; a library's style or "System" stays registered.
    void unregisterStyle();
    const KelAtom& superStyle() const { return fSuperStyle; }
    KelStyle* getStyle() const { return fStyle; }
    bool ownsStyle() const { return fOwnsStyle; }
    // Moves the style under another parent, in the tree and in the runtime.
    void changeParent(const KelAtom& parent, bool fromPropertySheet);
    // "System", then every project style that may become the parent: never
    // "Same As Parent", this style or one of its descendants.
    void buildStyleParentList(KelTypedSeq* list);
    // Whether the style cannot be placed under its parent: the parent is
    // missing from the project, or the parent names lead back to this style.
    // Such a style stands at the top of the hierarchy.
    // Looked up in the list given, else in the project style list.
    bool isOrphan(KelObjectDataArray* list = nullptr);

    // --- published field
    KelArray<KelStyleEl> fSubStyles;

    // The element of that name in the list given, else in the project style
    // list; null when none.
    static KelStyleEl* findStyle(const KelAtom& name, KelObjectDataArray* list = nullptr);

protected:
    // Whether this style may take `name` as child or parent without making
    // a cycle: false when `name` is met on the way up from here, or the way
    // up meets a name twice.
    bool newChildNotParent(const KelAtom& name);

private:
    void initType();
    // Out of the parent's sub-styles and the hierarchy's top level.
    void unlink();
    // Under the parent's sub-styles, or at the top of the hierarchy when the
    // parent is "System" or cannot hold it.
    void link();

    KelAtom fSuperStyle;
    // Counted, so that a runtime style another holder lets go of is never
    // reached through a stale pointer.
    KelRef<KelStyle> fStyle;
    bool fOwnsStyle { false };
};
