// KelTypedSeq: bare payloads of one value type, assembled into values only
// when asked for. Whether an element is a reference (the type's duplicate and
// delete hooks) or owned (deep copy and deep delete) is the sequence's owns
// bit; every path that stores, copies or drops a payload goes through the
// matching hook so that shares and objects are neither leaked nor freed twice.
#include "seq.hpp"

#include "atom.hpp"
#include "values/keldataaccess.hpp"
#include "keldebug.hpp"
#include "string.hpp"
#include "table.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool isStringCode(KelType t)
{
    return t == kelStringType;
}

// A value over a payload that holds no reference of its own: it is made null
// before it goes, so no hook runs.
struct PayloadView {
    KelData value;
    ~PayloadView() { value.makeNull(); }
};

void readPayload(const void* slot, unsigned int size, KelUnion& words)
{
    words = {};
    std::memcpy(&words, slot, size < sizeof words ? size : sizeof words);
}

void deepDuplicateSeq(KelData& d)
{
    if (auto* seq = static_cast<KelTypedSeq*>(d.getPtr()))
        KelDataAccess::setPointer(d, new KelTypedSeq(*seq));
}

void deepDeleteSeq(KelData& d)
{
    delete static_cast<KelTypedSeq*>(d.getPtr());
    KelDataAccess::word0(d) = 0;
}

// Sequences own the deep hooks of their value type.
[[maybe_unused]] const bool gSeqHooksInstalled = [] {
    KelDataTypeInfo& row = KelDataTypeInfo::typeInfoFromType(kelSeqType);
    row.fDeepDuplicate = deepDuplicateSeq;
    row.fDeepDelete = deepDeleteSeq;
    return true;
}();

} // namespace

KelTypedSeq::KelTypedSeq(KelType type, long initialCount, bool ownsElements)
    : KelSeq(KelDataTypeInfo::sizeFromType(type) ? KelDataTypeInfo::sizeFromType(type) : 4, initialCount)
    , fSeqType(static_cast<std::uint16_t>((static_cast<unsigned>(type) << 1) | (ownsElements ? 1u : 0u)))
{
}

KelTypedSeq::KelTypedSeq(const KelTypedSeq& other)
    : KelSeq(other)
    , fSeqType(other.fSeqType)
    , fSelected(other.fSelected)
{
    adoptElements();
}

KelTypedSeq& KelTypedSeq::operator=(const KelTypedSeq& other)
{
    if (&other == this)
        return *this;
    setLength(0);
    KelSeq::operator=(other);
    // The type goes with the element size, or the hooks would run on
    // payloads of another type.
    fSeqType = other.fSeqType;
    adoptElements();
    return *this;
}

KelTypedSeq::~KelTypedSeq()
{
    setLength(0);
}

void KelTypedSeq::adoptElements()
{
    KelType type = getType();
    KelDataTypeInfo& info = KelDataTypeInfo::typeInfoFromType(type);
    for (long i = 0; i < KelSeq::getLength(); ++i) {
        PayloadView element { view(i) };
        if (element.value.isNull())
            continue;
        if (getOwnsElements()) {
            KelData copy = element.value.deepCopy();
            std::memcpy(KelSeq::get(i), copy.dataAddress(), elementSize());
            copy.makeNull();
        } else {
            // A hook may replace the payload (a borrowed string node gets one
            // of its own).
            info.fDuplicate(element.value);
            std::memcpy(KelSeq::get(i), element.value.dataAddress(), elementSize());
        }
    }
}

KelData KelTypedSeq::view(long index) const
{
    KelUnion words;
    readPayload(KelSeq::get(index), elementSize(), words);
    KelData value;
    KelDataAccess::storeWords(value, getType(), words.fWord0, words.fWord1);
    return value;
}

void KelTypedSeq::releaseElement(long index)
{
    PayloadView element { view(index) };
    if (!element.value.isNull()) {
        KelDataTypeInfo& info = KelDataTypeInfo::typeInfoFromType(getType());
        (getOwnsElements() ? info.fDeepDelete : info.fDelete)(element.value);
    }
    std::memset(KelSeq::get(index), 0, elementSize());
}

bool KelTypedSeq::setOwnsElements(bool owns)
{
    fSeqType = static_cast<std::uint16_t>((fSeqType & ~1u) | (owns ? 1u : 0u));
    return owns;
}

long KelTypedSeq::select(long index)
{
    if (index < -32768 || index > 32767)
        index = -1;
    fSelected = static_cast<std::int16_t>(index);
    return fSelected;
}

KelData KelTypedSeq::get(long index) const
{
    KelData out;
    get(index, out);
    return out;
}

KelData& KelTypedSeq::get(long index, KelData& out) const
{
    if (index < 0 || index >= KelSeq::getLength()) {
        out = KelData();
        return out;
    }
    KelUnion words;
    readPayload(KelSeq::get(index), elementSize(), words);
    KelData value;
    value.setTypeValue(getType(), words);
    out = std::move(value);
    return out;
}

void KelTypedSeq::setValue(long index, const KelData& value)
{
#ifdef KEL_DEBUG
    if (getType() != value.getType()) {
        char detail[96];
        std::snprintf(detail, sizeof detail, "type=%ld,%s should be = %s", static_cast<long>(value.getType()),
                      value.getPrettyTypeName(), KelDataTypeInfo::typeInfoFromType(getType()).fTypeName);
        kel::debug::reportAssertion(__FILE__, __LINE__, "(KelType)seqType == value.getType()", detail);
    }
    if (elementSize() != value.dataSize()) {
        char detail[64];
        std::snprintf(detail, sizeof detail, "elSize=%ld,dataSize=%ld", static_cast<long>(elementSize()),
                      static_cast<long>(value.dataSize()));
        kel::debug::reportAssertion(__FILE__, __LINE__, "elSize == value.dataSize()", detail);
    }
#endif
    // A payload of another type would later meet the wrong hooks.
    if (getType() != value.getType() || elementSize() != value.dataSize())
        return;
    KelData copy(value);
    if (index < KelSeq::getLength()) {
        bool same = std::memcmp(KelSeq::get(index), copy.dataAddress(), elementSize()) == 0;
        // Storing the object a slot already holds must not free it; a string
        // slot gives back the share the copy just took.
        if (!same || isStringCode(getType()))
            releaseElement(index);
    }
    KelSeq::set(index, copy.dataAddress());
    copy.makeNull();
}

void KelTypedSeq::insertValue(long index, const KelData& value)
{
    if (getType() != value.getType() || elementSize() != value.dataSize()) {
        setValue(index, value);
        return;
    }
    expand(index);
    setValue(index, value);
}

void KelTypedSeq::pushValue(const KelData& value)
{
    setValue(KelSeq::getLength(), value);
}

void KelTypedSeq::deleteValue(long index)
{
    if (index < 0 || index >= KelSeq::getLength())
        return;
    releaseElement(index);
    KelSeq::del(index);
}

KelData KelTypedSeq::popValue()
{
    long last = KelSeq::getLength() - 1;
    if (last < 0)
        return KelData();
    // The slot's reference (a share, or the object of an owning sequence)
    // moves into the answer: a copy followed by a release would hand out an
    // object that the release had just deleted.
    KelData out = view(last);
    std::memset(KelSeq::get(last), 0, elementSize());
    KelSeq::del(last);
    return out;
}

void KelTypedSeq::swap(long i, long j)
{
    if (i == j)
        return;
    unsigned char scratch[8];
    std::memcpy(scratch, KelSeq::get(i), elementSize());
    std::memmove(KelSeq::get(i), KelSeq::get(j), elementSize());
    std::memcpy(KelSeq::get(j), scratch, elementSize());
}

void* KelTypedSeq::steal(long index)
{
    KelType type = getType();
    bool stealable = type == kelTableType || type == kelSeqType || type == kelBinaryType || type == kelBitArrayType
                     || type == kelObjectType || type == kelStringType;
    KEL_DEBUG_ONLY(if (!stealable) kel::debug::reportAssertion(
        __FILE__, __LINE__,
        "type == kelTableType || type == kelSeqType || type == kelBinaryType || type == kelBitArrayType || "
        "type == kelObjectType || type == kelStringType",
        nullptr));
    if (!stealable || index < 0 || index >= KelSeq::getLength())
        return nullptr;
    std::uint32_t word;
    std::memcpy(&word, KelSeq::get(index), sizeof word);
    std::memset(KelSeq::get(index), 0, elementSize());
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(word));
}

void KelTypedSeq::setLength(long n)
{
    if (n < 0)
        n = 0;
    const long length = KelSeq::getLength();
    // Payloads of the types whose values hold nothing are only cleared.
    if (n < length && getType() <= kelColorType)
        std::memset(KelSeq::get(n), 0, static_cast<std::size_t>(length - n) * elementSize());
    else
        for (long i = n; i < length; ++i)
            releaseElement(i);
    KelSeq::setLength(n);
}

long KelTypedSeq::findValue(const KelData& value, int (*compare)(const void*, const void*)) const
{
    if (value.getType() != getType())
        return -2;
    auto* self = const_cast<KelTypedSeq*>(this);
    self->fSelected = 0;
    for (long i = 0; i < KelSeq::getLength(); ++i) {
        const void* slot = KelSeq::get(i);
        bool match = compare ? compare(value.dataAddress(), slot) == 0
                             : std::memcmp(value.dataAddress(), slot, elementSize()) == 0;
        if (match) {
            self->fSelected = static_cast<std::int16_t>(i);
            return i;
        }
    }
    return -1;
}

void KelTypedSeq::lieInImage(unsigned char* elements)
{
    KelSeq::lieInImage(elements);
    fSelected = 0;
}

void KelTypedSeq::sort(bool keepDuplicates)
{
    KelType type = getType();
    unsigned int size = elementSize();
    if (size > 4) {
        KEL_DEBUG_ONLY(kel::debug::reportAssertion(__FILE__, __LINE__, "0", "8-byte elements are not sorted"));
        return;
    }
    auto text = [&](long i) -> const char* {
        std::uint32_t word;
        std::memcpy(&word, KelSeq::get(i), sizeof word);
        if (type == kelStringType) {
            auto* node = reinterpret_cast<KelString::Node*>(static_cast<std::uintptr_t>(word));
            return node ? node->text() : "";
        }
        KelAtom atom(reinterpret_cast<_KelAtomRecord*>(static_cast<std::uintptr_t>(word)), 0);
        return word ? atom.str() : "";
    };
    auto less = [&](long a, long b) {
        if (size == 4 && (type == kelStringType || type == kelAtomType))
            return std::strcmp(text(a), text(b)) < 0;
        PayloadView x { view(a) };
        PayloadView y { view(b) };
        return x.value < y.value;
    };
    long length = KelSeq::getLength();
    for (long i = 0; i < length; ++i) {
        for (long j = i + 1; j < length; ++j) {
            if (less(j, i))
                swap(i, j);
        }
    }
    if (keepDuplicates)
        return;
    for (long i = KelSeq::getLength() - 1; i >= 1; --i) {
        PayloadView current { view(i) };
        PayloadView previous { view(i - 1) };
        if (current.value == previous.value)
            deleteValue(i);
    }
}

void* KelTypedSeq::operator new(std::size_t size)
{
    return KelSeq::operator new(size);
}

void* KelTypedSeq::operator new(std::size_t size, const char* file, int line)
{
    return KelSeq::operator new(size, file, line);
}

void KelTypedSeq::operator delete(KelTypedSeq* p, std::destroying_delete_t)
{
    if (!p)
        return;
    bool keep = (p->storageFlags() & kelHeaderInImage) != 0;
    p->~KelTypedSeq();
    if (!keep)
        std::free(p);
}

// The blocks come from the sequence's allocation functions: they go back
// through its release.
void KelTypedSeq::operator delete(void* p)
{
    KelSeq::operator delete(p);
}

void KelTypedSeq::operator delete(void* p, const char* file, int line)
{
    KelSeq::operator delete(p, file, line);
}

KelData& KelTypedSeqIterator::getCurrent()
{
    if (!fSeq || fPosition < 0 || fPosition >= fSeq->getLength())
        fCurrent = KelData();
    else
        fSeq->get(fPosition, fCurrent);
    return fCurrent;
}
