// KelObjectViewMapper as the object layer's connections use it: the mapper
// list that keeps an object and a view in step, made for a named connection
// of the object's class. This is the small stand-in that connections need
// until the mapper family is built: it records its description and property
// tables and whether its probes are in; it maps nothing.
#pragma once

#include <object.hpp>

class KelFunctionDescriptor;

class KelObjectViewMapper : public KelObject {
public:
    KelObjectViewMapper() = default;
    KelObjectViewMapper(const KelObjectViewMapper& other);
    ~KelObjectViewMapper() override;
    KelObjectViewMapper& operator=(const KelObjectViewMapper& other);

    using KelObject::setProperties;
    // Keeps a copy of the connection's stored mapper description.
    virtual void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool forBuilder);
    virtual void setPropertyTable(KelTable* left, KelTable* right);
    // Puts the probes on the two sides (right first, then left).
    virtual void insertProbes(KelProbeObject* left, KelProbeObject* right);
    // Takes them off again (left first, then right); null sides are those
    // the probes were put in for.
    virtual void removeProbes(KelProbeObject* left, KelProbeObject* right);

    bool isConnected() const { return fConnected; }
    KelProbeObject* getLeftObject() const { return fLeft; }
    KelProbeObject* getRightObject() const { return fRight; }
    // Null before setProperties.
    KelTable* getDescription() const { return fDescription; }
    KelTable* getLeftPropertyTable() const { return fLeftProperties; }
    KelTable* getRightPropertyTable() const { return fRightProperties; }

private:
    bool fConnected { false };
    KelProbeObject* fLeft { nullptr };
    KelProbeObject* fRight { nullptr };
    KelTable* fDescription { nullptr };
    KelTable* fLeftProperties { nullptr };
    KelTable* fRightProperties { nullptr };
};
