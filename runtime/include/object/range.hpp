// Range values: a current value with its lower and upper limits, the data
// behind progress bars, sliders, spin buttons and scroll bars. KelRange
// holds whole numbers, KelRealRange real ones. The three values are ordinary
// probed fields; nothing keeps them in order, which is the controls' and
// mappers' business.
#pragma once

#include <kelnum.hpp>
#include <object.hpp>

class KelRange : public KelObject {
public:
    KelRange() = default;
    KelRange(const KelRange& other);
    ~KelRange() override;
    // The three values' probes fire once, after all three are copied.
    KelRange& operator=(const KelRange& other);

    KEL_GET_SDO(KelRange)
    KEL_SET_EQUALTO(KelRange)

    KelNum<long> fCurrent;
    KelNum<long> fMin;
    KelNum<long> fMax;
};

class KelRealRange : public KelObject {
public:
    KelRealRange() = default;
    KelRealRange(const KelRealRange& other);
    ~KelRealRange() override;
    KelRealRange& operator=(const KelRealRange& other);

    KEL_GET_SDO(KelRealRange)
    KEL_SET_EQUALTO(KelRealRange)

    KelNum<double> fCurrent;
    KelNum<double> fMin;
    KelNum<double> fMax;
};
