// KelMapNumToNum, the range mapper: a number on one side becomes the number
// at the corresponding place of the other side's range, or is shifted and
// clipped into it. Each side's bounds come from its type's natural range,
// from a configured constant, or from further members of the same object (a
// side may be a list of the value, its minimum and its maximum); one side
// may control the other's range, so that moving its bounds moves the
// other's too. kelGetTypeRange gives the natural range of a numeric type,
// which the other number mappers use as well. The builder edits the mapper
// through KelNumToNumPropertyObject (mapntonsheet.hpp).
#pragma once

#include <enumt.hpp>
#include <kelref.hpp>
#include <mapel.hpp>
#include <typeells.hpp>

// Which side's bounds move the other's.
enum KelMapNumericController : int {
    kelRightControlsRange = 0,
    kelLeftControlsRange = 1,
    kelBothControl = 2,
};
KEL_DECLARE_ENUM_T(KelMapNumericController)

// The bounds of the numeric kind the type names, as values of that kind;
// the short range for any other name. The double range is the float's
// (a side holds values a float view can show).
void kelGetTypeRange(KelAtom typeName, KelData& min, KelData& max);
// The bounds of a side with fixed bounds: a named field's from its field
// properties "Min Value" and "Max Value" (its type's where it has none),
// whatever a class property list set; any other side's from its type,
// except a bound a class property list set.
void kelGetFixedRange(KelTypeElement* element, double& min, double& max, bool minSet, bool maxSet);
// A class property list's "Min Value" or "Max Value" (isMax): the bound
// and its flag are set when the list has it.
void kelBoundFromList(KelTable* list, bool isMax, double& bound, bool& set);
// Whether the value kind is one of the integers (bool included).
bool kelIsIntegerKind(KelType kind);
// The number converted to the kind, kept within the kind's range first so
// that the conversion never wraps or falls to 0; with round, a number for
// an integer kind is rounded to the nearest whole one (half away from
// below), and one for a floating kind is left as it is.
KelData kelNumberOfKind(double value, KelType kind, bool round);

class KelNumToNumPropertyObject;

class KelMapNumToNum : public KelMapElement {
public:
    // Where a bound comes from, beside a position in the side's list.
    static constexpr short kelTypeBased = -1;
    static constexpr short kelConstantValue = -2;

    KelMapNumToNum() = default;
    // The base, the flag, the indices, the controller and the working
    // range; no lists, no configured constants, no bound probes, no
    // property object.
    KelMapNumToNum(const KelMapNumToNum& other);
    ~KelMapNumToNum() override;
    KelMapNumToNum& operator=(const KelMapNumToNum& other);

    KEL_GET_SDO(KelMapNumToNum)
    KEL_SET_EQUALTO(KelMapNumToNum)

    using KelMapElement::getCandidateList;
    using KelMapElement::setProperties;
    using KelMapElement::validate;
    // For the sheet, a new property object fills the table.
    KelTable& getProperties(bool sheet) override;
    void getTableProperties(KelTable* table) override;
    // The sheet's table goes to the property object.
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet) override;
    // A list side gives way to its value element; its bound elements are
    // bound too and, where this side controls the range, probed.
    void insertLeftHandSide(KelProbeObject* object) override;
    void insertRightHandSide(KelProbeObject* object) override;
    void removeLeftHandSide(KelProbeObject* object) override;
    void removeRightHandSide(KelProbeObject* object) override;
    bool validate(KelTypeElement* element) override;
    bool validate(KelObjectDataArray& left, KelObjectDataArray& right) override;
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    void getCandidateList(KelTypeElement* element, KelTypedSeq& list) override;
    KelString getPrintName() override;
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;
    void computeMapType() override;
    // The ranges first, then the base's transfer.
    void initProbeValues() override;

    // Numeric, at most three others, and one of them numeric and mappable
    // with it.
    virtual bool accessNumericElement(KelTypeElement* element, KelObjectDataArray& others);

    // The element's value as a double; current where there is none.
    double getValue(KelTypeElement* element, double current);
    double getLeftMin();
    double getLeftMax();
    double getRightMin();
    double getRightMax();
    // The element at index of the container list; for a negative index
    // nothing (a bound) or the container itself (a value).
    KelTypeElement* getElement(KelTypeElement* container, short index, bool bound);
    KelTypeElement* getLeftElement();
    KelTypeElement* getRightElement();
    KelTypeElement* getLeftMinElement();
    KelTypeElement* getLeftMaxElement();
    KelTypeElement* getRightMinElement();
    KelTypeElement* getRightMaxElement();

    void initLeftRange();
    void initRightRange();
    void setRangeInformation(bool leftControls);
    // The controlled side's bounds from the master's, within the limits
    // (the slave type's range where the limits are equal): never beyond
    // them.
    void setRange(double masterMin, double masterMax, double limitMin, double limitMax, KelTypeElement* slaveMinElement,
                  KelTypeElement* slaveMaxElement, KelAtom slaveType);
    void setRangeOnSlave(double newMin, double newMax, KelTypeElement* minElement, KelTypeElement* maxElement);

    double computeValue(double value, bool fromLeft);
    // Linear, without rounding (0.0 for a zero span): rounding belongs to
    // integer destinations.
    double scaleValue(double value, double inMin, double inMax, double outMin, double outMax);
    double clipValue(double value, double min, double max, double offset);
    double computeOffset(double inMin, double inMax, double outMin, double outMax, bool flag);

    void recalculateRange(bool leftChanged);
    // The callbacks of the probes on the bound members.
    void recalculateLeftRange(KelProbeObject* changed);
    void recalculateRightRange(KelProbeObject* changed);
    void removeProbe(KelTypeElement* element, long& handle);

    bool validMultipleSelection(KelObjectDataArray& elements);
    // The member type; for a list, its first element's.
    KelAtom getType(KelTypeElement* element);

    bool getRangeIsChanging() const { return fRangeIsChanging; }
    void setRangeIsChanging(bool changing) { fRangeIsChanging = changing; }

    // Owned; made by the sheet's form of getProperties.
    KelNumToNumPropertyObject* fPropertyObject { nullptr };
    bool fRangeIsChanging { false };
    KelRef<KelTypeElementList> fLeftList;
    KelRef<KelTypeElementList> fRightList;
    short fLeftValueIndex { -1 };
    short fLeftMinIndex { -1 };
    short fLeftMaxIndex { -1 };
    short fRightValueIndex { -1 };
    short fRightMinIndex { -1 };
    short fRightMaxIndex { -1 };
    short fController { kelRightControlsRange };
    double fLeftMin { 0.0 };
    double fLeftMax { 0.0 };
    double fRightMin { 0.0 };
    double fRightMax { 0.0 };
    double fConfLeftMin { 0.0 };
    double fConfLeftMax { 0.0 };
    double fConfRightMin { 0.0 };
    double fConfRightMax { 0.0 };
    long fLeftMinProbe { -1 };
    long fLeftMaxProbe { -1 };
    long fRightMinProbe { -1 };
    long fRightMaxProbe { -1 };

private:
    // The kept list of the side, else the side.
    KelTypeElement* leftContainer();
    KelTypeElement* rightContainer();
    void initRange(KelTypeElement* side, short minIndex, short maxIndex, double& min, double& max,
                   KelTypeElement* minElement, KelTypeElement* maxElement);
    void insertBounds(KelProbeObject* object, KelTypeElement* minElement, KelTypeElement* maxElement, bool probe,
                      KelProbeCallback callback, long& minProbe, long& maxProbe);
};

// The property object reads and writes the mapper, so it stands above it:
// the mapper makes it, hands it the sheet's table and deletes it only
// through these, which are defined with it (mapntonsheet.cpp).
KelNumToNumPropertyObject* kelNewPropertyObject(KelMapNumToNum* mapper, KelTable* table);
void kelPropertyObjectSetProperties(KelNumToNumPropertyObject* object, KelTable& table);
void kelDeletePropertyObject(KelNumToNumPropertyObject* object);
