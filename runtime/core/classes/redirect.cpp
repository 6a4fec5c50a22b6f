// Redirecting meta-objects and their register. The register lists every live
// one in creation order and owns them; a flag set while it deletes one keeps
// the destructor's own clean-up from walking the register again.
#include "redirect.hpp"

#include "filepath.hpp"

#include <vector>

namespace {

// Made on first use; emptied and deleted at the core's exit, after which no
// redirecting meta-object exists.
std::vector<KelRedirectMetaObject*>* gRedirectors = nullptr;
bool gDeleting = false;

void deleteListed(KelRedirectMetaObject* redirector)
{
    bool wasDeleting = gDeleting;
    gDeleting = true;
    delete redirector;
    gDeleting = wasDeleting;
}

struct RedirectorRegisterExit {
    ~RedirectorRegisterExit()
    {
        if (!gRedirectors)
            return;
        // Deleting one may add none and remove none: the flag is set.
        std::vector<KelRedirectMetaObject*>* listed = gRedirectors;
        for (KelRedirectMetaObject* redirector : *listed)
            deleteListed(redirector);
        gRedirectors = nullptr;
        delete listed;
    }
};
const RedirectorRegisterExit gRegisterExit;

} // namespace

KelRedirectMetaObject::KelRedirectMetaObject(KelRTMetaObject* target, const KelAtom& className,
                                             const KelAtom& elementType)
    : KelRTMetaObject(target), fTarget(target), fClassName(className), fElementType(elementType)
{
    if (!gRedirectors)
        gRedirectors = new std::vector<KelRedirectMetaObject*>;
    gRedirectors->push_back(this);
}

KelRedirectMetaObject::~KelRedirectMetaObject()
{
    if (fClassName.getCompanionData() == this)
        setMetaObject(fClassName, nullptr);
    fTarget = nullptr;
    fClassName = KelAtom(nullptr, 0);
    fElementType = KelAtom(nullptr, 0);
}

void KelRedirectMetaObject::removeRedirectors(KelMetaObject* meta)
{
    if (!meta || gDeleting || !gRedirectors)
        return;
    std::vector<KelMetaObject*> work { meta };
    while (!work.empty()) {
        KelMetaObject* gone = work.front();
        work.erase(work.begin());
        for (std::size_t i = 0; gRedirectors && i < gRedirectors->size();) {
            KelRedirectMetaObject* redirector = (*gRedirectors)[i];
            if (redirector->fTarget != gone) {
                ++i;
                continue;
            }
            // The one after it moves into slot i and is looked at next.
            gRedirectors->erase(gRedirectors->begin() + static_cast<long>(i));
            work.push_back(redirector);
            deleteListed(redirector);
        }
    }
    if (gRedirectors && gRedirectors->empty()) {
        delete gRedirectors;
        gRedirectors = nullptr;
    }
}

KelAtom KelRedirectMetaObject::getFieldTypeName(long index)
{
    // Our own element type takes part.
    return KelRTMetaObject::getFieldTypeName(index);
}

KelMetaObject* KelRedirectMetaObject::getFieldTypeMetaObject(long index)
{
    return KelMetaObject::getFieldTypeMetaObject(index);
}

bool KelRedirectMetaObject::isProjectMO()
{
    return false;
}

KelAtom KelRedirectMetaObject::getElementType()
{
    return fElementType;
}

void KelRedirectMetaObject::setElementType(const KelAtom& name)
{
    fElementType = name;
}

// The forwarded questions, one definition each from the lists.
#define KEL_DEFINE_REDIRECT(KIND, REDIRECT, RESULT, NAME, PARAMETERS, ARGUMENTS)                            \
    KEL_DEFINE_REDIRECT_##REDIRECT(RESULT, NAME, PARAMETERS, ARGUMENTS)
#define KEL_DEFINE_REDIRECT_FORWARD(RESULT, NAME, PARAMETERS, ARGUMENTS)                                    \
    RESULT KelRedirectMetaObject::NAME PARAMETERS { return fTarget->NAME ARGUMENTS; }
#define KEL_DEFINE_REDIRECT_OWN(RESULT, NAME, PARAMETERS, ARGUMENTS)
#define KEL_DEFINE_REDIRECT_KEEP(RESULT, NAME, PARAMETERS, ARGUMENTS)

KEL_META_OBJECT_QUESTIONS(KEL_DEFINE_REDIRECT)
KEL_RT_META_OBJECT_OPERATIONS(KEL_DEFINE_REDIRECT)
KEL_META_OBJECT_SIGNATURE_SLOTS(KEL_DEFINE_REDIRECT)
