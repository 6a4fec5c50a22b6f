// KelIconDecoration shows one icon named in its properties; KelIconView is
// the same decoration bound to data, showing the icon its editor sends.
#pragma once

#include <decorati.hpp>
#include <viewsglue.hpp>

#include <icon.hpp>
#include <interact.hpp>
#include <kelref.hpp>

class KelIconDecoration : public KelDecoration {
public:
    // Named "Icon", showing the icon resource "companyIcon".
    KelIconDecoration();
    KelIconDecoration(const KelIconDecoration& other);
    KelIconDecoration& operator=(const KelIconDecoration& other);
    ~KelIconDecoration() override;

    KEL_GET_SDO(KelIconDecoration)
    KEL_SET_EQUALTO(KelIconDecoration)

    KelTable& getProperties(bool sheet) override;
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelString getPrettyName() override;
    // The icon's size; a view without an icon that is being rearranged
    // takes the system's icon size, so that it can still be seen and held.
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;
    void draw(KelRect area) override;

    // Never null.
    KelRef<KelIcon> fIcon;
};

class KelIconView : public KelIconDecoration, public KelBridge {
public:
    KelIconView();
    // The decoration part; the bridge is new.
    KelIconView(const KelIconView& other);
    KelIconView& operator=(const KelIconView& other);
    ~KelIconView() override;

    KEL_GET_SDO(KelIconView)
    KEL_SET_EQUALTO(KelIconView)

    KelTable& getProperties(bool sheet) override;
    KelBridge* getBridge() override { return this; }
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelString getPrettyName() override;
    KelInteractor* getInteractor() override { return this; }
    // The value is the icon to show: one of the same size is redrawn in
    // place, another asks for new bounds.
    void receiveFromEditor(const KelData& value) override;
};
