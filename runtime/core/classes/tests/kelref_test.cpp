// Reference handles: counting the referent by its own rule, the forwarding
// probe that follows the referent, the order of counting, firing and release
// when a handle is re-pointed, compressions passed on to the referent, and
// the class checks of the untyped setters.
#include "tests/primitivetesting.hpp"

#include "kelclass.hpp"
#include <primitive.hpp>

#include <gtest/gtest.h>

using namespace primitivetesting;

namespace {

// The root's handle: the test double carries no class glue of its own.
using CountedRef = KelRef<KelProbeObject>;

TEST(KelRef, CountsHeapReferentsAndDeletesTheLastOne)
{
    // The object sets this flag when it is destroyed, so its end can be checked without touching
    // freed memory.
    bool died = false;
    auto* object = new Counted(&died);
    {
        CountedRef a(object);
        CountedRef b(a);
        // The two handles make up the whole count. Whoever created the object holds no reference,
        // so there is no delete here and the last handle ends it.
        EXPECT_EQ(object->getRefCount(), 2u);
        b = nullptr;
        EXPECT_EQ(object->getRefCount(), 1u);
        EXPECT_TRUE(b.isNull());
        EXPECT_FALSE(died);
    }
    EXPECT_TRUE(died);
}

// An object on the stack must not be deleted by a handle. Construction, clearing and setEqualTo
// all leave its count alone, with neither an increment nor a decrement.
TEST(KelRef, NeverCountsAnInlineReferent)
{
    Counted local;
    {
        CountedRef a(&local);
        CountedRef b(&local);
        a = nullptr;
        b.setEqualTo(local);
    }
    EXPECT_EQ(local.fIncrements, 0);
    EXPECT_EQ(local.fDecrements, 0);
    EXPECT_EQ(local.getRefCount(), 1u);
}

TEST(KelRef, RePointingCountsAndWatchesTheNewReferentBeforeListenersRunAndReleasesTheOldAfter)
{
    bool oldDied = false;
    auto* oldObject = new Counted(&oldDied);
    auto* newObject = new Counted;
    CountedRef ref(oldObject);
    Listener listener;
    ref.addProbe(Listener::callback(), &listener, 1024);
    // The listener sits on the handle, not on the object: the handle itself began to watch its
    // referent when the listener was added.
    ASSERT_TRUE(oldObject->hasProbes());

    // These checks run in the middle of the assignment, while the handle is firing. By then the
    // new object is held, counted and watched, and the old one is no longer watched but still
    // alive, so a listener may still use a pointer to it.
    listener.fAction = [&] {
        EXPECT_EQ(static_cast<KelProbeObject*>(ref), newObject);
        EXPECT_EQ(newObject->getRefCount(), 1u);
        EXPECT_TRUE(newObject->hasProbes());
        EXPECT_FALSE(oldObject->hasProbes());
        EXPECT_FALSE(oldDied);
    };
    ref = newObject;
    EXPECT_EQ(listener.fCalls, 1);
    EXPECT_EQ(listener.fLastChanged, &ref);
    // Only after the firing is the old object released, and this was its last reference.
    EXPECT_TRUE(oldDied);

    // The probe now forwards the new referent's changes.
    listener.fAction = nullptr;
    newObject->change();
    EXPECT_EQ(listener.fCalls, 2);
    // The listener was declared after the handle and is destroyed first, so its probe has to come
    // off before the scope ends.
    ref.removeProbe(Listener::callback(), &listener);
}

TEST(KelRef, AssigningTheHeldObjectOnlyFiresTheListeners)
{
    auto* object = new Counted;
    CountedRef ref(object);
    Listener listener;
    ref.addProbe(Listener::callback(), &listener, 1024);
    // The identity of the handle's own probe on the object. If it is the same afterwards, the
    // assignment did not take the probe off and put a new one on.
    const long forwarding = object->getProbeID(0);
    // Starts from a clean state, so the check below shows that assigning the same object does not
    // mark the handle as changed even though it fires.
    ref.markClean(kelScopeObject);

    ref = ref;
    ref = object;

    EXPECT_EQ(listener.fCalls, 2);
    EXPECT_EQ(object->getRefCount(), 1u);
    EXPECT_EQ(object->getProbeID(0), forwarding);
    EXPECT_FALSE(ref.objectHasChanged(kelScopeObject));
    ref.removeProbe(Listener::callback(), &listener);
}

TEST(KelRef, WatchesItsReferentOnlyWhileItHasListeners)
{
    auto* object = new Counted;
    CountedRef ref(object);
    Listener first;
    Listener second;
    EXPECT_FALSE(object->hasProbes());

    // The first listener starts the watch and the last one to leave ends it. Taking the first off
    // while the second remains must not stop it.
    ref.addProbe(Listener::callback(), &first, 1024);
    EXPECT_TRUE(object->hasProbes());
    ref.addProbe(Listener::callback(), &second, 1024);
    ref.removeProbe(Listener::callback(), &first);
    EXPECT_TRUE(object->hasProbes());
    ref.removeProbe(Listener::callback(), &second);
    EXPECT_FALSE(object->hasProbes());

    // The object changes while nobody listens to the handle, and neither former listener hears of
    // it.
    object->change();
    EXPECT_EQ(first.fCalls + second.fCalls, 0);
}

TEST(KelRef, AListenerThatChangesTheReferentDoesNotFireTheHandleAgain)
{
    auto* object = new Counted;
    CountedRef ref(object);
    Listener listener;
    ref.addProbe(Listener::callback(), &listener, 1024);
    // The handle watches this object, so the change made inside the listener comes straight back
    // to the handle. Without a guard the handle would fire again from within its own firing, and
    // so on without end.
    listener.fAction = [&] { object->change(); };

    ref.fireProbes();
    EXPECT_EQ(listener.fCalls, 1);
    ref.removeProbe(Listener::callback(), &listener);
}

TEST(KelRef, ReadingAPersistentReferentLoadsItButTestingForNullDoesNot)
{
    Counted object;
    // Makes the object a persistent one that is not loaded yet, so each real access through a
    // handle shows up as a refresh.
    object.setPersistentInfo(1);
    CountedRef source(&object);

    EXPECT_FALSE(source.isNull());
    EXPECT_EQ(object.fRefreshes, 0);
    // Copying reads the referent and so loads it, once. isNull looks only at the pointer, which is
    // why a null test costs no load.
    CountedRef copy(source);
    EXPECT_EQ(object.fRefreshes, 1);
    EXPECT_TRUE(object.isLoaded());
}

TEST(KelRef, ValueOfAHandleIsItsReferentsValue)
{
    KelRef<KelNum<int>> empty;
    KelData value;
    // An empty handle gives a null object reference, not a void value, so the type still says that
    // an object was meant.
    empty.getKelData(value);
    EXPECT_EQ(value.getType(), kelProbeObjectType);
    EXPECT_EQ(static_cast<KelProbeObject*>(value), nullptr);

    KelNum<int> number(42);
    KelRef<KelNum<int>> ref(&number);
    // With a referent the value is the number itself, an int of 42, and not a reference to the
    // object.
    ref.getKelData(value);
    EXPECT_EQ(value.getType(), kelIntType);
    EXPECT_EQ(static_cast<int>(value), 42);
}

TEST(KelRef, AnEmptyHandleAnswersForItsClass)
{
    KelRef<KelNum<int>> ref;
    // With no object to ask, the handle answers with the meta-object of the class it was declared
    // for.
    EXPECT_EQ(ref.kelGetMetaObject(), &KelNum<int>::_kelMO);
    EXPECT_TRUE(ref.isPrimitive());
    EXPECT_TRUE(ref.isIndirect());

    KelNum<int> number;
    ref = &number;
    EXPECT_EQ(ref.kelGetMetaObject(), number.kelGetMetaObject());
}

TEST(KelRef, TurningProbesOnWithFireFiresAlsoWithoutAChange)
{
    KelNum<int> number;
    KelRef<KelNum<int>> ref(&number);
    Listener listener;
    ref.addProbe(Listener::callback(), &listener, 1024);
    {
        // Nothing changes in this scope. The firing comes from the end of the compressor, whose
        // last argument asks for one.
        KelProbeCompressor compress(ref, kelScopeObject, true);
    }
    EXPECT_EQ(listener.fCalls, 1);
    {
        // With false the change made in the scope is dropped and not delivered late: the count
        // stays at 1.
        KelProbeCompressor quiet(ref, kelScopeObject, false);
        number = 3;
    }
    EXPECT_EQ(listener.fCalls, 1);
    ref.removeProbe(Listener::callback(), &listener);
}

TEST(KelRef, CompressionReachesTheReferentAndFoldsItsChanges)
{
    KelNum<int> number;
    KelRef<KelNum<int>> ref(&number);
    Listener listener;
    ref.addProbe(Listener::callback(), &listener, 1024);
    {
        KelProbeCompressor compress(ref, kelScopeObject, true);
        EXPECT_EQ(number.compressCount(), 1);
        // Neither change is heard while the compression lasts. Both are folded into the one firing
        // at the end of the scope.
        number = 1;
        number = 2;
        EXPECT_EQ(listener.fCalls, 0);
    }
    EXPECT_EQ(number.compressCount(), 0);
    EXPECT_EQ(listener.fCalls, 1);
    ref.removeProbe(Listener::callback(), &listener);
}

TEST(KelRef, RePointingWhileCompressedLeavesTheNewReferentAloneAndGivesTheOldOneBack)
{
    KelNum<int> first;
    KelNum<int> second;
    KelRef<KelNum<int>> ref(&first);
    Listener firstListener;
    first.addProbe(Listener::callback(), &firstListener, 1024);
    {
        // Two nested compressions put a count of 2 on the referent, so re-pointing has to give
        // back both and not just one.
        KelProbeCompressor outer(ref, kelScopeObject, false);
        KelProbeCompressor inner(ref, kelScopeObject, false);
        EXPECT_EQ(first.compressCount(), 2);
        ref = &second;
        EXPECT_EQ(first.compressCount(), 0);
        EXPECT_EQ(second.compressCount(), 0);
    }
    // The compressors have now ended on a handle that points to the second number. They must not
    // undo a compression that it never got, which would leave its count below zero.
    EXPECT_EQ(second.compressCount(), 0);
    // The old referent was not left compressed: its own listeners hear it.
    first = 5;
    EXPECT_EQ(firstListener.fCalls, 1);
    first.removeProbe(Listener::callback(), &firstListener);
}

TEST(KelRef, UntypedSettersTakeOnlyObjectsOfTheirClass)
{
    KelNum<int> number(1);
    KelNum<double> other(2.0);
    KelRef<KelNum<int>> ref(&number);

    // A number of another kind is ignored, and so is a foreign object that arrives inside a value.
    // In both cases the handle keeps what it held.
    ref.setEqualTo(other);
    EXPECT_EQ(static_cast<KelNum<int>*>(ref), &number);
    Counted foreign;
    ref.setKelData(KelData(&foreign));
    EXPECT_EQ(static_cast<KelNum<int>*>(ref), &number);

    KelNum<int> target(3);
    KelRef<KelNum<int>> handle(&target);
    // Given another handle, it takes that handle's referent and not the handle itself.
    ref.setEqualTo(handle);
    EXPECT_EQ(static_cast<KelNum<int>*>(ref), &target);

    KelData null;
    // A null of object type is accepted and clears the handle, unlike an object of the wrong
    // class.
    null.setType(kelProbeObjectType);
    ref.setKelData(null);
    EXPECT_TRUE(ref.isNull());
}

// A handle answers its referent's class, so a data object is told apart from
// a handle of one by its type as well.
TEST(KelRef, AHandleOfADataObjectIsNoDataObject)
{
    KelDataObject inner(KelData(7));
    KelRef<KelDataObject> handle(&inner);
    // This is what makes the cases below hard: by class name alone the handle cannot be told from
    // the data object it refers to.
    ASSERT_EQ(handle.getClassName(), KelAtom("KelDataObject"));

    // A value that refers to the handle itself is kept as that reference.
    KelDataObject target;
    // The pointer is cast to KelProbeObject first because a void pointer forgets its type, and the
    // value is read back as a KelProbeObject pointer.
    target = KelData(static_cast<void*>(static_cast<KelProbeObject*>(&handle)), kelProbeObjectType);
    EXPECT_EQ(static_cast<KelProbeObject*>(target.getValue()), &handle);

    KelDataObject other(KelData(1));
    other.setEqualTo(handle);
    // The handle is no data object, so it is refused and the old value 1 stays; the 7 of its
    // referent is not copied.
    EXPECT_EQ(other.getValue(), KelData(1));
}

} // namespace
