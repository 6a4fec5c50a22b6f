// Indirect primitives: what reaches the bound variable and what fires, the
// empty markers, and the bound character buffer that is never overrun.
#include "indirect.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <string>

namespace {

// Derives from KelProbeObject so that it can be handed to addProbe as the listening object. It
// ignores which object changed and only adds up the calls.
class Counter : public KelProbeObject {
public:
    void onChange(KelProbeObject*) { ++fCount; }
    int fCount { 0 };
};

template <class V>
using Ind = KelInd<V, KelNum<V>, V>;

template <class Object>
void listen(Object& object, Counter& counter)
{
    // The cast turns a pointer to a Counter member into the general callback type, so it must be
    // paired with a real Counter, as it is here.
    object.addProbe(static_cast<KelProbeCallback>(&Counter::onChange), &counter, 1024);
}

// Bound with sync to a variable holding the marker, the object shows 0 and
// fires; the variable keeps the marker.
template <class V>
void expectMarkerReadAsZero(V marker)
{
    // The unary plus promotes the char types to int, so the trace shows 127 or 255 instead of an
    // unprintable character.
    SCOPED_TRACE(testing::Message() << +marker);
    V variable = marker;
    Ind<V> object;
    // Set before the listener is attached, so this call isn't counted and the later event can only
    // come from the binding.
    object.setValue(V(0));
    Counter counter;
    listen(object, counter);
    object.setPointer(&variable, true);
    EXPECT_EQ(object.getValue(nullptr), V(0));
    EXPECT_EQ(counter.fCount, 1) << "fires although the object held 0 already";
    EXPECT_EQ(variable, marker);
}

TEST(KelInd, EmptyMarkersShowAsZero)
{
    // Each marker is the largest value of its type, taking plain char as signed.
    expectMarkerReadAsZero<char>(127);
    expectMarkerReadAsZero<unsigned char>(255);
    expectMarkerReadAsZero<short>(32767);
    expectMarkerReadAsZero<unsigned short>(65535);
    expectMarkerReadAsZero<int>(INT_MAX);
    expectMarkerReadAsZero<unsigned int>(UINT_MAX);
    expectMarkerReadAsZero<long>(LONG_MAX);
    expectMarkerReadAsZero<unsigned long>(ULONG_MAX);
    expectMarkerReadAsZero<float>(FLT_MAX);
    expectMarkerReadAsZero<double>(DBL_MAX);

    // true is the largest bool, yet it must come through as true and not be turned into false.
    bool flag = true;
    Ind<bool> object;
    object.setPointer(&flag, true);
    EXPECT_TRUE(object.getValue(nullptr)) << "bool has no marker";
}

TEST(KelInd, SetValueWritesTheVariableAndFiresOnlyOnAChange)
{
    int variable = 0;
    Ind<int> object(&variable);
    Counter counter;
    listen(object, counter);

    object.setValue(6);
    EXPECT_EQ(variable, 6);
    EXPECT_EQ(object, 6);
    EXPECT_EQ(counter.fCount, 1);

    // Changes the variable behind the object's back. The object still holds 6, and setValue
    // compares with that held value, so the 1 survives.
    variable = 1;
    object.setValue(6);
    EXPECT_EQ(variable, 1) << "an unchanged value writes nothing";
    EXPECT_EQ(counter.fCount, 1) << "and fires nothing";

    // Object and variable now differ, 8 against 1, until refresh pulls the 1 back in and fires a
    // third time.
    object = 8;
    EXPECT_EQ(object, 8);
    EXPECT_EQ(counter.fCount, 2);
    EXPECT_EQ(variable, 1) << "assignment leaves the variable alone";

    object.refresh();
    EXPECT_EQ(object, 1);
    EXPECT_EQ(counter.fCount, 3);
    object.refresh();
    EXPECT_EQ(counter.fCount, 3) << "refreshing unchanged contents fires nothing";

    // The copy takes over the binding as well as the value, so both objects now point at the same
    // variable.
    Ind<int> copy(object);
    EXPECT_EQ(copy.getPointer(), &variable);
    EXPECT_EQ(copy, 1);
}

TEST(KelInd, UnboundObjectKeepsToItself)
{
    Ind<double> object;
    Counter counter;
    listen(object, counter);
    // With no variable bound, refresh must leave the held value alone and fire nothing.
    object.refresh();
    EXPECT_EQ(counter.fCount, 0);
    object.setValue(2.5);
    EXPECT_EQ(object, 2.5);
    EXPECT_EQ(object.getPointer(), nullptr);
}

using IndString = KelInd<KelString, KelString, const char>;

// A buffer with guard bytes after its capacity.
struct Buffer {
    // The text may have at most 31 characters, since strcpy adds the terminator. Bytes after it
    // keep the '#' fill.
    explicit Buffer(const char* text)
    {
        std::memset(bytes, '#', sizeof bytes);
        std::strcpy(bytes, text);
    }
    std::string text() const { return bytes; }
    // The capacity counts from the start of the array: with 8, bytes 8 to 31 must still be '#'. A
    // stray '#' written there would go unnoticed, so the test texts contain none.
    bool guardIntact(std::size_t capacity) const
    {
        for (std::size_t i = capacity; i < sizeof bytes; ++i) {
            if (bytes[i] != '#')
                return false;
        }
        return true;
    }
    char bytes[32];
};

TEST(KelIndString, EveryChangeReachesTheBufferWithinItsCapacity)
{
    Buffer buffer("old");
    IndString text;
    text.setPointer(buffer.bytes, 8, true);
    EXPECT_EQ(text, "old");

    text = "new text";
    EXPECT_EQ(buffer.text(), "new tex") << "cut to the capacity, terminator included";
    EXPECT_EQ(text, "new text") << "the string itself keeps the whole text";
    EXPECT_TRUE(buffer.guardIntact(8));

    // The string grows to nine characters, but its first seven are the same, so the buffer looks
    // unchanged. The shorter "ok" then shows that writes still arrive.
    text.concat("!");
    EXPECT_EQ(buffer.text(), "new tex");
    text = "ok";
    EXPECT_EQ(buffer.text(), "ok");
    EXPECT_TRUE(buffer.guardIntact(8));
}

TEST(KelIndString, ABindingWithoutCapacityWritesNoMoreThanTheBufferHeld)
{
    Buffer buffer("abc");
    // Without a stated capacity the limit comes from the text found at binding: "abc" and its
    // terminator make 4 bytes, which leaves room for three characters, "a m".
    IndString text(buffer.bytes);
    text = "a much longer text";
    EXPECT_EQ(buffer.text(), "a m");
    EXPECT_TRUE(buffer.guardIntact(4));

    Buffer other("wxyz");
    // Passing the first character binds the string to that character's address and reads the text
    // there at once. The capacity becomes 5, four letters and the terminator.
    text.setValue(other.bytes[0]);
    EXPECT_EQ(text.getPointer(), other.bytes);
    EXPECT_EQ(text, "wxyz");
    text.refresh();
    EXPECT_EQ(text.capacity(), 5u) << "re-binding the same buffer keeps its capacity";
    text = "longer";
    EXPECT_EQ(other.text(), "long");
    EXPECT_TRUE(other.guardIntact(5));
}

TEST(KelIndString, RefreshTakesTheBuffersText)
{
    Buffer buffer("first");
    IndString text;
    text.setPointer(buffer.bytes, sizeof buffer.bytes, false);
    EXPECT_TRUE(text.isEmpty()) << "binding without sync reads nothing";
    std::strcpy(buffer.bytes, "second");
    text.refresh();
    EXPECT_EQ(text, "second");

    IndString unbound;
    unbound = "alone";
    // Nothing is bound, so refresh must not clear the string.
    unbound.refresh();
    EXPECT_EQ(unbound, "alone");
}

} // namespace
