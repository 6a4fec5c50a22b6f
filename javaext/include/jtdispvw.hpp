// KelJavaTextDisplayView, the design-time view of a Java text display: the
// text editor view of the views library, titled with the field it shows and
// stored with the Java side's names.
#pragma once

#include <textview.hpp>
#include <viewsglue.hpp>

class KelJavaTextDisplayView : public KelTextEditorView {
public:
    KelJavaTextDisplayView();
    // Keeps the source's interactor name.
    KelJavaTextDisplayView(const KelJavaTextDisplayView& other);
    // Under a compressor, so that probes fire once.
    KelJavaTextDisplayView& operator=(const KelJavaTextDisplayView& other);
    ~KelJavaTextDisplayView() override;

    KEL_GET_SDO(KelJavaTextDisplayView)
    KEL_SET_EQUALTO(KelJavaTextDisplayView)

    using KelTextEditorView::getProperties;
    KelTable& getProperties(bool full) override;
    // Either form titles the view with its bridge's field name.
    using KelTextEditorView::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;

    KelAtom fJavaClassName;
};
