// The indirect string and the numeric instances the core library carries.
#include "indirect.hpp"

#include <algorithm>
#include <cstring>

#define KEL_IMPLEMENT_IND_INSTANCE(type) template class KelInd<type, KelNum<type>, type>;
KEL_NUM_TYPES(KEL_IMPLEMENT_IND_INSTANCE)
#undef KEL_IMPLEMENT_IND_INSTANCE

using KelIndString = KelInd<KelString, KelString, const char>;

namespace {

std::size_t heldBy(const char* p)
{
    return p ? std::strlen(p) + 1 : 0;
}

} // namespace

KelIndString::KelInd(const char* p)
{
    bind(p, heldBy(p));
}

KelIndString::KelInd(const char* p, std::size_t capacity)
{
    bind(p, capacity);
}

KelIndString::KelInd(const KelInd& other) : KelString(other), fPointer(other.fPointer), fCapacity(other.fCapacity)
{
}

KelIndString::~KelInd() = default;

KelIndString& KelIndString::operator=(const char* text)
{
    KelString::operator=(text);
    return *this;
}

KelIndString& KelIndString::operator=(const KelInd& other)
{
    KelString::operator=(static_cast<const KelString&>(other));
    return *this;
}

void KelIndString::refresh()
{
    syncPointer();
}

void KelIndString::fireProbes()
{
    KelString::fireProbes();
    if (!fPointer || fCapacity == 0)
        return;
    // The buffer is the application's; the pointer is to constant
    // characters only because the variable is declared so.
    char* buffer = const_cast<char*>(fPointer);
    const char* text = *this;
    std::size_t n = std::min<std::size_t>(length(), fCapacity - 1);
    std::memmove(buffer, text, n);
    buffer[n] = 0;
}

void KelIndString::setPointer(const char* p, bool sync)
{
    setPointer(p, heldBy(p), sync);
}

void KelIndString::setPointer(const char* p, std::size_t capacity, bool sync)
{
    bind(p, capacity);
    if (sync && p)
        syncPointer();
}

const char* KelIndString::getPointer()
{
    return fPointer;
}

void KelIndString::setValue(const char& first)
{
    if (&first != fPointer)
        bind(&first, heldBy(&first));
    KelString::operator=(&first);
}

void KelIndString::syncPointer()
{
    if (fPointer)
        setValue(*fPointer);
}

void KelIndString::bind(const char* p, std::size_t capacity)
{
    fPointer = p;
    fCapacity = p ? capacity : 0;
}
