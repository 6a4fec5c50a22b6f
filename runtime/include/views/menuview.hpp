// The views that stand for menu entries when a menu description is built
// as views: KelMenuView, a decoration and bridge that draws like one native
// entry (check mark and caption), the base of the entry views; and
// KelMenuSepView, the fixed separator between them.
#pragma once

#include <decorati.hpp>
#include <glue.hpp>
#include <viewsglue.hpp>

#include <interact.hpp>

class KelMenuView : public KelDecoration, public KelBridge {
public:
    KelMenuView();
    KelMenuView(const KelMenuView& other);
    KelMenuView& operator=(const KelMenuView& other);
    ~KelMenuView() override;

    KEL_GET_SDO(KelMenuView)
    KEL_SET_EQUALTO(KelMenuView)

    // The interactor's and the bridge's keys; the stored form names both
    // forms of the entry.
    KelTable& getProperties(bool sheet) override;
    KelBridge* getBridge() override { return this; }
    using KelDecoration::setProperties;
    // No appearance of its own is read: a menu view looks as the menu does.
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;
    void draw(KelRect area) override;

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }

    const KelAtom& getMenuInteractorName() const { return fMenuInteractorName; }
    void setMenuInteractorName(const KelAtom& name) { fMenuInteractorName = name; }
    bool isMarked() const { return fMarked; }
    void setMarked(bool marked) { fMarked = marked; }

protected:
    KelAtom fMenuInteractorName;
    bool fMarked { false };
};

class KelMenuSepView : public KelGlueView {
public:
    KelMenuSepView();
    KelMenuSepView(const KelMenuSepView& other) = default;
    KelMenuSepView& operator=(const KelMenuSepView& other);
    ~KelMenuSepView() override;

    KEL_GET_SDO(KelMenuSepView)
    KEL_SET_EQUALTO(KelMenuSepView)

    KelTable& getProperties(bool sheet) override;
    using KelGlueView::setProperties;
    // A fixed separator, whatever the description says.
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelString getPrettyName() override;
};
