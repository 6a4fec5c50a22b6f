// The code generators' base and their ordered walk.
#include "codegen/codegenadp.hpp"

#include "glue/builderregister.hpp"

#include <algorithm>

// ==== the generator base

KelCodeGenAdp::KelCodeGenAdp() = default;

KelCodeGenAdp::KelCodeGenAdp(const KelAtom& name) : KelAdapter(name) { }

KelCodeGenAdp::KelCodeGenAdp(const KelCodeGenAdp& other)
    : KelAdapter(other), fIndentLevel(other.fIndentLevel), fIndentUnit(other.fIndentUnit)
{
}

KelCodeGenAdp::~KelCodeGenAdp() = default;

KelCodeGenAdp& KelCodeGenAdp::operator=(const KelCodeGenAdp& other)
{
    KelAdapter::operator=(other);
    fIndentLevel = other.fIndentLevel;
    fIndentUnit = other.fIndentUnit;
    return *this;
}

long KelCodeGenAdp::getDependencyNumber() const
{
    return 100;
}

void KelCodeGenAdp::checkFileAccessiblities(KelPrimitiveArray<KelString>&) { }

void KelCodeGenAdp::generate(KelString& status)
{
    fStatusText = &status;
}

void KelCodeGenAdp::printMessage(const KelString& text)
{
    if (fStatusText)
        *fStatusText = text;
}

KelString KelCodeGenAdp::indentString()
{
    computeIndentString();
    return fIndentText;
}

void KelCodeGenAdp::computeIndentString()
{
    std::string text;
    for (int i = 0; i < fIndentLevel; ++i)
        text += static_cast<const char*>(fIndentUnit);
    fIndentText = KelString(text.c_str());
}

KelString KelCodeGenAdp::addSpaces(long count)
{
    return KelString(std::string(count > 0 ? static_cast<size_t>(count) : 0, ' ').c_str());
}

KEL_GLUE_WITHOUT_MEMBERS(KelCodeGenAdp, KelAdapter, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelCodeGenAdp)

// ==== the ordered walk

namespace {

KelArray<KelAdapter>* noConfiguredGenerators()
{
    return nullptr;
}

} // namespace

KelHookSlot<KelArray<KelAdapter>* (*)()> KelProjectCodeGenIterator::fConfiguredFunc(noConfiguredGenerators);

KelProjectCodeGenIterator::KelProjectCodeGenIterator(bool fill)
{
    if (!fill)
        return;
    if (KelArray<KelAdapter>* configured = fConfiguredFunc()) {
        for (long i = 0; i < configured->length(); ++i) {
            if (auto* generator = dynamic_cast<KelCodeGenAdp*>((*configured)[i]))
                fGenerators.emplace_back(generator);
        }
    }
    std::stable_sort(fGenerators.begin(), fGenerators.end(),
                     [](const KelRef<KelCodeGenAdp>& a, const KelRef<KelCodeGenAdp>& b) {
                         return a->getDependencyNumber() < b->getDependencyNumber();
                     });
}

KelProjectCodeGenIterator::~KelProjectCodeGenIterator() = default;

bool KelProjectCodeGenIterator::isDone()
{
    return fPosition < 0 || fPosition >= static_cast<long>(fGenerators.size());
}

void* KelProjectCodeGenIterator::getLowLevelCurrent()
{
    return getCurrent();
}

long KelProjectCodeGenIterator::countItems()
{
    return static_cast<long>(fGenerators.size());
}

KelCodeGenAdp* KelProjectCodeGenIterator::getCurrent()
{
    return isDone() ? nullptr : static_cast<KelCodeGenAdp*>(fGenerators[static_cast<size_t>(fPosition)]);
}
