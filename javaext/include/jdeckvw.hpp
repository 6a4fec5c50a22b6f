// KelJavaDeckView, the design-time view of a Java deck: the card stack of
// the views library, stored under the Java deck's names. Made in jdeck.cpp
// with its object, KelJavaDeck (jdeck.hpp).
#pragma once

#include <deck.hpp>
#include <viewsglue.hpp>

class KelJavaDeckView : public KelDeck {
public:
    KelJavaDeckView();
    KelJavaDeckView(const KelJavaDeckView& other);
    // Under a compressor, so that probes fire once.
    KelJavaDeckView& operator=(const KelJavaDeckView& other);
    ~KelJavaDeckView() override;

    KEL_GET_SDO(KelJavaDeckView)
    KEL_SET_EQUALTO(KelJavaDeckView)

    using KelDeck::getProperties;
    KelTable& getProperties(bool full) override;
    using KelDeck::setProperties;
    // Read from a description, the deck takes its own name back.
    void setProperties(KelTable& local, KelTable& parent, bool full) override;
    KelString getPrettyName() override;
    bool isJava() override { return true; }

    KelAtom fJavaClassName;
};
