// KelMemberPathIterator walks a member path: a class name, then the names of
// the members reached one after another. Each step yields the class it
// starts from, the class that declares the member (perhaps a superclass)
// and the member element.
#pragma once

#include <atom.hpp>
#include <iterate.hpp>
#include <typedarray.hpp>

class KelClassEl;
class KelMetaObject;
class KelProjectElement;

class KelMemberPathIterator : public KelIterator {
public:
    // `kind` is the member kind looked up at the last entry: 1 a field, 3 a
    // function.
    KelMemberPathIterator(KelPrimitiveArray<KelAtom>* path, int kind);

    void first();
    bool atEnd() const { return !fClassEl || !fMember; }
    void next() override;
    bool isDone() override { return atEnd(); }
    long currentIndex() override { return fPosition; }

    KelAtom currentClassName() const { return fStepClassName; }
    KelAtom declaringClassName() const { return fDeclaringClassName; }
    KelClassEl* getClassEl() const { return fClassEl; }
    KelProjectElement* getMember() const { return fMember; }

private:
    KelAtom entry(long index) const;

    KelPrimitiveArray<KelAtom>* fPath;
    KelMetaObject* fMetaObject { nullptr };
    KelClassEl* fClassEl { nullptr };
    KelProjectElement* fMember { nullptr };
    KelAtom fNextClassName;
    KelAtom fDeclaringClassName;
    int fKind;
    KelAtom fStepClassName;
};
