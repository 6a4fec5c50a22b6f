// The status bar's model: KelStatusObject holds a framework's indicators
// (KelStatusIndicator, one per pane) and a set of "current" fields through
// which the application changes one pane. A status bar of the views library
// reads the indicators and listens to the current fields; each change names
// the pane (fCurrentID) before the value, so a listener of the value finds
// the pane already named.
#pragma once

#include <kelnum.hpp>
#include <object.hpp>
#include <string.hpp>
#include <typedarray.hpp>

class KelStatusIndicator : public KelObject {
public:
    KelStatusIndicator() = default;
    KelStatusIndicator(int id, const KelString& text, int style, int width, bool enabled, bool useDefaultText);
    KelStatusIndicator(const KelStatusIndicator& other);
    ~KelStatusIndicator() override;
    KelStatusIndicator& operator=(const KelStatusIndicator& other);

    KEL_GET_SDO(KelStatusIndicator)
    KEL_SET_EQUALTO(KelStatusIndicator)

    KelString fText;
    // The class library's status-pane style bits.
    KelNum<int> fStyle { 0 };
    KelNum<int> fWidth { 0 };
    // The pane's command identifier.
    KelNum<int> fID { 0 };
    KelNum<bool> fEnabled { true };
    // For a standard indicator identifier the status bar puts the system's
    // default text into fText. Not published.
    bool fUseDefaultText { false };
};

class KelStatusObject : public KelObject {
public:
    KelStatusObject() = default;
    // The object part only: a copy starts with no indicators.
    KelStatusObject(const KelStatusObject& other);
    ~KelStatusObject() override;
    KelStatusObject& operator=(const KelStatusObject& other);

    KEL_GET_SDO(KelStatusObject)
    KEL_SET_EQUALTO(KelStatusObject)

    void add(int id, const KelString& text, int style, int width, bool enabled, bool useDefaultText);
    void addStatusIndicator(KelStatusIndicator* indicator);
    // The first indicator of that identifier; nothing when none is listed.
    void remove(int id);
    void setText(int id, const KelString& text);
    void setStyle(int id, int style);
    void setWidth(int id, int width);
    // Does nothing: no pane is enabled or disabled through the model.
    void setEnabled(int id, bool enabled);

    KelArray<KelStatusIndicator> fStatusIndicatorList;
    KelNum<int> fCurrentID { 0 };
    KelNum<int> fCurrentStyle { 0 };
    KelNum<int> fCurrentWidth { 0 };
    KelString fCurrentText;
    KelNum<long> fCurrentCommandID { 0L };
    KelNum<bool> fCurrentEnabled { false };
};
