// KelLumToColorMapper binds an unsigned 16-bit number to the luminosity of a
// colour object. A new number keeps the hue and saturation of the colour the
// mapper saw last and takes the number as luminosity; a new colour gives the
// number its luminosity, on the 16-bit scale of KelColor.
#pragma once

#include <mapel.hpp>
#include <viewsglue.hpp>

class KelLumToColorMapper : public KelMapElement {
public:
    KelLumToColorMapper() = default;
    // The mapper part only: the remembered colour is not copied.
    KelLumToColorMapper(const KelLumToColorMapper& other);
    ~KelLumToColorMapper() override;
    // The mapper part only, under a compressor (the probes fire once).
    KelLumToColorMapper& operator=(const KelLumToColorMapper& other);

    KEL_GET_SDO(KelLumToColorMapper)
    KEL_SET_EQUALTO(KelLumToColorMapper)

    using KelMapElement::getCandidateList;
    using KelMapElement::validate;
    // One side a "KelColorObject", the other a "KelNum<unsigned short>", in
    // either order; the sides stored on the mapper are read.
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    bool validate(KelTypeElement* side) override;
    // One candidate: "Luminosity" for a colour, "Color" for anything else.
    void getCandidateList(KelTypeElement* element, KelTypedSeq& candidates) override;
    KelString getPrintName() override;
    // A number rewrites the colour object; a colour writes the number.
    // Nothing is written without a colour object to read or write.
    void valueChanged(KelData& value, KelProbeObject* probe, KelTypeElement* from, KelTypeElement* to) override;

    unsigned short fHue { 0 };
    unsigned short fSaturation { 0 };
    unsigned short fLuminosity { 0 };
};
