// KelRedirectMetaObject: the description of a class that exists only as an
// instance of a generic container, such as "KelArray<KelString>". It is
// registered under the instance's full name, answers every question by asking
// the meta-object of the generic class (its target), and adds what the target
// cannot know, the element type. The process-wide register owns every
// redirecting meta-object and deletes those that stand on a meta-object that
// goes away, so that no name is left pointing at a dead description.
#pragma once

#include "kelclass.hpp"

class KelRedirectMetaObject : public KelRTMetaObject {
public:
    // Joins the register; registering it under its name is the caller's.
    KelRedirectMetaObject(KelRTMetaObject* target, const KelAtom& className, const KelAtom& elementType);
    // Leaves the registry when it is registered under its name.
    ~KelRedirectMetaObject() override;

    KelRTMetaObject* target() const { return fTarget; }
    const KelAtom& registeredName() const { return fClassName; }

    // Deletes every redirecting meta-object that stands on `meta`, directly
    // or through others.
    static void removeRedirectors(KelMetaObject* meta);

    // Every question is asked of the target with the same arguments,
    // except those that the lists of metaquestions.hpp mark as the
    // redirecting meta-object's own (the element type, the project flag,
    // never set, and the field type, which sees the element type) or kept
    // (answered by the base from the forwarded questions).
    KEL_META_OBJECT_QUESTIONS(KEL_REDIRECT_META_QUESTION)
    KEL_RT_META_OBJECT_OPERATIONS(KEL_REDIRECT_META_QUESTION)

protected:
    KEL_META_OBJECT_SIGNATURE_SLOTS(KEL_REDIRECT_META_QUESTION)

private:
    KelRTMetaObject* fTarget;
    KelAtom fClassName;
    KelAtom fElementType;
};
