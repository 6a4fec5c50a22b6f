// The views tab of the project window: every connection of every project
// class listed once under its name. Where several classes have a view of
// one name, the tab shows one group entry (KelVirtualConnectionEl) whose
// children are the classes' connections (KelTypeConnectionEl), each
// labelled with its class's name and edited in the property sheet as the
// connection itself.
#pragma once

#include "connections/conectel.hpp"
#include "window/projview.hpp"

#include <utility>
#include <vector>

class KelTypeConnectionEl : public KelProjectElement {
public:
    KelTypeConnectionEl() = default;
    explicit KelTypeConnectionEl(const KelRef<KelConnectionEl>& connection);
    // The element part only.
    KelTypeConnectionEl(const KelTypeConnectionEl& other) : KelProjectElement(other) { }
    ~KelTypeConnectionEl() override;
    KelTypeConnectionEl& operator=(const KelTypeConnectionEl& other);

    KEL_GET_SDO(KelTypeConnectionEl)
    KEL_SET_EQUALTO(KelTypeConnectionEl)

    using KelProjectElement::setProperty;
    // Both the connection's own.
    KelTable& getProperties(bool forBuilder) override;
    bool setProperty(const KelAtom& key, KelData& value) override;

    KelRef<KelConnectionEl> fConnection;
};

class KelVirtualConnectionEl : public KelProjectElement {
public:
    KelVirtualConnectionEl() = default;
    // A group of the view name.
    explicit KelVirtualConnectionEl(const KelAtom& name);
    KelVirtualConnectionEl(const KelVirtualConnectionEl& other) : KelProjectElement(other) { }
    ~KelVirtualConnectionEl() override;
    KelVirtualConnectionEl& operator=(const KelVirtualConnectionEl& other);

    KEL_GET_SDO(KelVirtualConnectionEl)
    KEL_SET_EQUALTO(KelVirtualConnectionEl)

    KelObjectDataArray* getView() override { return &fTypeConnections; }
    // The type connection of that connection leaves the group, and its row
    // the tree.
    void removeConnectionElement(KelConnectionEl* connection);

    KelArray<KelTypeConnectionEl> fTypeConnections;
};

class KelViewsView : public KelProjectView {
public:
    KelViewsView();
    // The base part only.
    KelViewsView(const KelViewsView& other);
    ~KelViewsView() override;
    KelViewsView& operator=(const KelViewsView& other);

    KEL_GET_SDO(KelViewsView)
    KEL_SET_EQUALTO(KelViewsView)

    // A drag only within the tab; nothing is dropped on it.
    bool isDragSource(KelDragDropData& data) override;
    bool mightAcceptDrop(KelDragDropData& data) override;
    bool acceptDrop(KelDragDropData& data) override;
    KelObjectDataArray* getHierarchyView() override { return &fHierarchicalView; }
    KelObjectDataArray* getAlphabeticalView() override { return &fAlphabeticalView; }
    KelObjectDataArray* getCustomView() override { return &fCustomView; }
    void openProject() override;
    void closeProject() override;
    // The first time after a project opened, the tab lists the views.
    void projectViewSelected() override;
    void removeProjectElement(KelProjectElement* element) override;

    // The entry listed under a view name; null when none.
    KelProjectElement* viewEntry(const KelAtom& name);

    KelArray<KelProjectElement> fAlphabeticalView;
    KelArray<KelProjectElement> fHierarchicalView;
    KelArray<KelProjectElement> fCustomView;

private:
    using Entry = std::pair<KelAtom, KelRef<KelProjectElement>>;
    void list(KelConnectionEl* connection);
    Entry* find(const KelAtom& name);

    // The views table: one entry per view name, in the order first seen.
    std::vector<Entry> fViews;
};
