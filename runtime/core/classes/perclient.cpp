// The per-client primitive classes and the per-client reference that the
// core library carries, instantiated once here; their storage lists are
// built among the library's static initialisers.
#include "perclient.hpp"

[[gnu::tls_model("initial-exec")]] constinit thread_local const void* kelns::tOwnPartReader = nullptr;

#define KEL_IMPLEMENT_NS_PRIM(C)                                                                  \
    template class KelNS<C>;                                                                      \
    template class KelNSPrim<C>;
KEL_NS_PRIM_CLASSES(KEL_IMPLEMENT_NS_PRIM)
#undef KEL_IMPLEMENT_NS_PRIM

template class KelNS<KelRef<KelNum<bool>>>;
