// KelResourceSeq: a resource sequence's name looked up among the
// application's "Resource Seqs", else through the hook that a library above
// installs.
#include "resseq.hpp"

#include "coreatomlist.hpp"
#include "kelapp.hpp"
#include "seq.hpp"

KelResourceSeq::SeqFunc KelResourceSeq::fResourceSeqFunc = nullptr;

KelTypedSeq* KelResourceSeq::getSeq() const
{
    if (isEmpty())
        return nullptr;
    KelData found = KEL::getResourceListItem(kelKeyResourceSeqs, fName, KelData());
    if (found.getType() == kelSeqType)
        return static_cast<KelTypedSeq*>(found);
    return fResourceSeqFunc ? fResourceSeqFunc(fName, fType) : nullptr;
}
