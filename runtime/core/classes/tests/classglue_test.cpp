// The class glue of the core's primitive classes: every class and pseudo-class
// is registered as a primitive, created by name, and its code tables are
// built once and linked to the superclass's.
#include <primitive.hpp>

#include "classregister.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

// One expected registration: the name to look up, the dynamic type an object created by that name
// must have, and the meta object that must answer for it.
struct Registered {
    const char* name;
    const std::type_info* created;
    // The class's own registration: any other object registered first under
    // the name would have kept the name.
    KelMetaObject* glue;
};

const Registered kClasses[] = {
    { "KelNum<bool>", &typeid(KelNum<bool>), &KelNum<bool>::_kelMO },
    { "KelNum<char>", &typeid(KelNum<char>), &KelNum<char>::_kelMO },
    { "KelNum<unsigned char>", &typeid(KelNum<unsigned char>), &KelNum<unsigned char>::_kelMO },
    { "KelNum<short>", &typeid(KelNum<short>), &KelNum<short>::_kelMO },
    { "KelNum<unsigned short>", &typeid(KelNum<unsigned short>), &KelNum<unsigned short>::_kelMO },
    { "KelNum<int>", &typeid(KelNum<int>), &KelNum<int>::_kelMO },
    { "KelNum<unsigned int>", &typeid(KelNum<unsigned int>), &KelNum<unsigned int>::_kelMO },
    { "KelNum<long>", &typeid(KelNum<long>), &KelNum<long>::_kelMO },
    { "KelNum<unsigned long>", &typeid(KelNum<unsigned long>), &KelNum<unsigned long>::_kelMO },
    { "KelNum<float>", &typeid(KelNum<float>), &KelNum<float>::_kelMO },
    { "KelNum<double>", &typeid(KelNum<double>), &KelNum<double>::_kelMO },
    { "KelEnumeration", &typeid(KelEnumeration), &KelEnumeration::_kelMO },
    { "KelAtomString", &typeid(KelAtomString), &KelAtomString::_kelMO },
    { "KelDataObject", &typeid(KelDataObject), &KelDataObject::_kelMO },
    { "KelProbeObject", &typeid(KelProbeObject), &KelProbeObject::_kelMO },
    { "KelSignal", &typeid(KelSignal), &KelSignal::_kelMO },
    { "KelString", &typeid(KelString), &KelString::_kelMO },
    { "KelFilePath", &typeid(KelFilePath), &KelFilePath::_kelMO },
};

// Looks each name up and compares the result by address with the class's own static meta object,
// then creates an object through the name alone and checks that it has the expected type.
TEST(ClassGlue, EveryPrimitiveClassIsRegisteredAndCreatableByName)
{
    for (const Registered& c : kClasses) {
        SCOPED_TRACE(c.name);
        KelMetaObject* meta = KelMetaObject::getMetaObject(c.name, true);
        ASSERT_TRUE(meta);
        EXPECT_EQ(meta, c.glue);
        EXPECT_EQ(meta->getKind(), KelMetaObject::kelMetaPrimitive);
        EXPECT_STREQ(meta->moduleName(), "KEL_CORE");
        // The caller owns the created object, hence the unique_ptr. The null check must come
        // before typeid, which throws when it is given a dereferenced null pointer of a
        // polymorphic type.
        std::unique_ptr<KelProbeObject> object(KelMetaObject::createFromName(c.name, nullptr));
        ASSERT_TRUE(object);
        EXPECT_EQ(typeid(*object), *c.created);
        EXPECT_EQ(meta->getObjectSize(), KelMetaObject::getSizeFromName(c.name));
    }
}

// A pseudo-class can be found like a class and has the primitive kind, but its object size is 0
// and create answers null, so a caller must not take a found meta object as proof that it can
// create an object.
TEST(ClassGlue, PseudoClassesAreNamesWithoutClasses)
{
    for (const char* name : { "void", "KelPrimitive", "KelNumeric", "KelRealNumeric", "KelFunction" }) {
        SCOPED_TRACE(name);
        KelMetaObject* meta = KelMetaObject::getMetaObject(name, true);
        ASSERT_TRUE(meta);
        EXPECT_EQ(meta->getKind(), KelMetaObject::kelMetaPrimitive);
        EXPECT_STREQ(meta->moduleName(), "KEL_CORE");
        EXPECT_EQ(meta->getObjectSize(), 0u);
        EXPECT_EQ(meta->create(nullptr), nullptr);
    }
    // Names are matched as spelled: "KelNum<short>" is registered, while "KelNum<short int>", the
    // same C++ type in longer form, is not found.
    for (const char* name : { "KelNum<short int>", "KelNum<unsigned long int>", "KelNum<long int>" })
        EXPECT_EQ(KelMetaObject::getMetaObject(name, true), nullptr) << name;
}

TEST(ClassGlue, CreatingFromASourceCopiesItAndIgnoresAnotherClass)
{
    KelNum<double> source(2.5);
    std::unique_ptr<KelProbeObject> copy(KelProbeObject::createFromName("KelNum<double>", &source));
    // The cast to a reference throws if the copy has another class, so a wrong type fails the test
    // here instead of being read as a double.
    EXPECT_EQ(static_cast<double>(dynamic_cast<KelNum<double>&>(*copy)), 2.5);
    EXPECT_EQ(KelProbeObject::createFromName("NoSuchClass", &source), nullptr);

    // The source is a KelNum<int> while a KelNum<double> is asked for. Its 7 is not converted; the
    // new object starts at 0.0 as if no source had been given.
    KelNum<int> other(7);
    std::unique_ptr<KelProbeObject> fresh(KelMetaObject::createFromName("KelNum<double>", &other));
    EXPECT_EQ(static_cast<double>(dynamic_cast<KelNum<double>&>(*fresh)), 0.0);
}

// Goes the opposite way from the lookup by name: starts from the meta object, creates an instance
// and asks the instance for its meta object, class name and primitive flag.
TEST(ClassGlue, ObjectsAnswerTheirOwnRegistration)
{
    // A heap object of each class, so that every class is asked through its
    // own table of virtuals.
    for (const Registered& c : kClasses) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<KelProbeObject> object(c.glue->create(nullptr));
        ASSERT_TRUE(object);
        EXPECT_EQ(object->kelGetMetaObject(), c.glue);
        EXPECT_EQ(object->getClassName(), KelAtom(c.name));
        EXPECT_TRUE(object->isPrimitive());
    }
}

// Reads a code table as an array of pointers. In the tables checked below, word 0 leads to the
// index record and word 1 to the superclass's table, or is null at the root.
void** words(void* block)
{
    return static_cast<void**>(block);
}

TEST(ClassGlue, CodeTablesAreBuiltOnceAndLinkedUpToTheRoot)
{
    // The second call must return the same address. Other tables link to this block by pointer, so
    // building it again would leave two tables for one class.
    void* functions = KelNum<int>::_kelFnt();
    EXPECT_EQ(KelNum<int>::_kelFnt(), functions);
    void* root = words(functions)[1];
    ASSERT_TRUE(root);
    // The chain from KelNum<int> has two tables: its own, then that of KelProbeObject, whose link
    // is null. Code that walks upwards can stop at that null.
    EXPECT_EQ(root, kelFunctionTableOf<KelProbeObject>());
    EXPECT_EQ(words(root)[1], nullptr);
    EXPECT_EQ(words(functions)[2], nullptr);

    void* fields = KelSignal::_kelFit();
    EXPECT_NE(fields, functions);
    EXPECT_EQ(words(fields)[1], kelFieldTableOf<KelProbeObject>());
    // The link goes to the direct superclass, not straight to the root: KelFilePath points to
    // KelString's table.
    EXPECT_EQ(words(kelFieldTableOf<KelFilePath>())[1], kelFieldTableOf<KelString>());
    // Word 0 is the index record, its first word the first own index.
    EXPECT_TRUE(words(fields)[0]);
}

} // namespace
