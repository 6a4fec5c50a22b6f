// KelResourceSeq, the value of a resource sequence (kind 38): a name that
// stands for a typed sequence of resources kept among the application's
// "Resource Seqs", and the kind of resource it holds. Values carry it by its
// two words; the sequence is looked up when asked for.
#pragma once

#include "atom.hpp"
#include "keldata.hpp"

class KelResourceSeq {
public:
    using SeqFunc = KelTypedSeq* (*)(const KelAtom& name, KelType type);

    void init(KelType type)
    {
        fName = KEL_NIL_ATOM;
        fType = type;
    }
    const KelAtom& name() const { return fName; }
    KelType type() const { return fType; }
    bool isEmpty() const { return fName == KEL_NIL_ATOM; }

    // The sequence of the name among the "Resource Seqs", else what the hook
    // gives, else null.
    KelTypedSeq* getSeq() const;

    static void setResourceSeqFunc(SeqFunc function) { fResourceSeqFunc = function; }
    static SeqFunc getResourceSeqFunc() { return fResourceSeqFunc; }

    KelAtom fName;
    KelType fType { kelVoidType };

private:
    static SeqFunc fResourceSeqFunc;
};
