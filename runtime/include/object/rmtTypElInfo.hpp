// KelRemoteForTypeElInfo: the member proxy of a remote control, one for each
// value the client control exposes. It is what a mapper's right-hand side
// binds to: a value the application writes into it goes to the client as a
// data change of that member; a value the client sends is stored and
// announced through its probes, so that the mapper carries it back.
#pragma once

#include <object.hpp>

class KelRemoteControl;
class KelRemoteDialog;

class KelRemoteForTypeElInfo : public KelObject {
public:
    KelRemoteForTypeElInfo() = default;
    // Member proxies are not copied: both report and copy the object part.
    KelRemoteForTypeElInfo(const KelRemoteForTypeElInfo& other);
    KelRemoteForTypeElInfo& operator=(const KelRemoteForTypeElInfo& other);
    ~KelRemoteForTypeElInfo() override;

    KEL_GET_SDO(KelRemoteForTypeElInfo)
    KEL_SET_EQUALTO(KelRemoteForTypeElInfo)

    KelData& getKelData(KelData& out) const override;
    // The application side writes the member.
    void setKelData(const KelData& value) override;
    // The client wrote the member.
    virtual void dataChanged(const KelData& value);
    virtual void invokeFunction(KelParameterList& parameters);
    virtual KelRemoteDialog* getDialog();

    void setParent(KelRemoteControl* parent) { fParent = parent; }
    void setMemberName(const KelAtom& name) { fMemberName = name; }
    const KelAtom& getMemberName() const { return fMemberName; }
    void setType(KelType type) { fType = type; }
    KelType getType() const { return fType; }
    long getRemoteId() const;

private:
    KelAtom fMemberName;
    KelType fType { kelLastType };
    KelData fData;
    KelRemoteControl* fParent { nullptr };
};
