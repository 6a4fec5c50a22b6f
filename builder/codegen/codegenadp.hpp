// The code generators' base, KelCodeGenAdp: an adapter chosen in the
// builder's configuration that names the files it would write and writes
// them, with a dependency number that orders it among the others, and the
// indentation of the text it writes. KelProjectCodeGenIterator walks the
// configured generators in that order.
#pragma once

#include "project/projel.hpp"

#include <iterate.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <hookslot.hpp>

#include <vector>

class KelCodeGenAdp : public KelAdapter {
public:
    KelCodeGenAdp();
    explicit KelCodeGenAdp(const KelAtom& name);
    KelCodeGenAdp(const KelCodeGenAdp& other);
    ~KelCodeGenAdp() override;
    KelCodeGenAdp& operator=(const KelCodeGenAdp& other);

    KEL_GET_SDO(KelCodeGenAdp)
    KEL_SET_EQUALTO(KelCodeGenAdp)

    // --- the generator's own, in this order
    // Smaller numbers run first.
    virtual long getDependencyNumber() const;
    // Adds the full path of each file this generator would write that exists
    // read-only.
    virtual void checkFileAccessiblities(KelPrimitiveArray<KelString>& readOnly);
    // Keeps `status` for printMessage; subclasses call this first.
    virtual void generate(KelString& status);
    // Assigns the text to the kept status, whose owner shows it; nothing
    // before the first generate.
    virtual void printMessage(const KelString& text);

    KelString indentString();
    void computeIndentString();
    static KelString addSpaces(long count);

    KelNum<int> fIndentLevel { 0 };
    KelString fIndentUnit { "  " };

protected:
    KelString* fStatusText { nullptr };
    KelString fIndentText;
};

class KelProjectCodeGenIterator : public KelIterator {
public:
    // With `fill`, the configured generators sorted by dependency number;
    // equal numbers keep their configured order, so runs repeat.
    explicit KelProjectCodeGenIterator(bool fill = true);
    ~KelProjectCodeGenIterator() override;

    bool isDone() override;
    void* getLowLevelCurrent() override;
    long countItems() override;

    KelCodeGenAdp* getCurrent();
    KelCodeGenAdp* operator->() { return getCurrent(); }

    // The configuration's list of generators; the frame fills it when the
    // library loads, as the configuration sits above the generators.
    static KelHookSlot<KelArray<KelAdapter>* (*)()> fConfiguredFunc;

private:
    std::vector<KelRef<KelCodeGenAdp>> fGenerators;
};
