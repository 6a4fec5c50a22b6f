// KelEmbeddedViewMenu, the embedded view that stands for a group of menu
// entries inside a menu built as views: it binds its entries to one object
// as an embedded view binds a dialog, takes none of the dialog's own
// settings, and lays the entries out as a menu box.
#pragma once

#include <embedvw.hpp>
#include <viewsglue.hpp>

class KelEmbeddedViewMenu : public KelEmbeddedView {
public:
    KelEmbeddedViewMenu() = default;
    KelEmbeddedViewMenu(const KelEmbeddedViewMenu& other) = default;
    KelEmbeddedViewMenu& operator=(const KelEmbeddedViewMenu& other);
    ~KelEmbeddedViewMenu() override;

    KEL_GET_SDO(KelEmbeddedViewMenu)
    KEL_SET_EQUALTO(KelEmbeddedViewMenu)

    KelTable& getProperties(bool edit) override;
    KelBridge* getBridge() override { return this; }
    using KelEmbeddedView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool edit) override;
    // A new table holding the children's descriptions.
    KelTable* localProperties() override;
    // "Embedded Menu Group: " and the interactor name.
    KelString getPrettyName() override;
    // Horizontal under a shell, else as the parent.
    void parentChanged() override;

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }

    bool fInlinePopups { false };
};
