/*
 * Checks wrValue, a box that holds a point, an object address or a plain address. Boxes are
 * created inside a pool local to each test, read back through the getters, compared, and finally
 * refilled in place. A getter for a kind the box does not hold answers with null or a default
 * point.
 */
#include "kit/coding/wrValue.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

using wrenlib::wrValue;

namespace {

TEST(wrValue, HoldsEachKind) {
    engine::AutoreleasePoolScope pool;
    int target = 0;
    engine::String* object = engine::String::create("o");

    wrValue* point = wrValue::createWithPoint({1.5f, -2.0f});
    EXPECT_EQ(point->getKind(), wrValue::Kind::Point);
    EXPECT_EQ(point->getPointValue(), engine::Point(1.5f, -2.0f));
    EXPECT_EQ(point->getNonretainedObjectValue(), nullptr);

    // The box does not keep the object alive, so whoever reads the address back must make sure the
    // object still exists.
    wrValue* borrowed = wrValue::createWithNonretainedObject(object);
    EXPECT_EQ(borrowed->getNonretainedObjectValue(), object);
    EXPECT_EQ(object->retainCount(), 1u) << "the boxed object must not be retained";
    EXPECT_EQ(borrowed->getPointValue(), engine::Point());

    wrValue* pointer = wrValue::createWithPointer(&target);
    EXPECT_EQ(pointer->getPointerValue(), &target);
    EXPECT_EQ(pointer->getKind(), wrValue::Kind::Pointer);
}

TEST(wrValue, EqualWhenTheHeldAddressesAreEqual) {
    engine::AutoreleasePoolScope pool;
    int a = 0;
    int b = 0;
    // Two boxes share the address of a and a third holds that of b, which separates equality of
    // content from identity of the box.
    wrValue* boxA = wrValue::createWithPointer(&a);
    wrValue* boxA2 = wrValue::createWithPointer(&a);
    wrValue* boxB = wrValue::createWithPointer(&b);
    EXPECT_TRUE(boxA->isEqual(boxA2));
    EXPECT_TRUE(*boxA == *boxA2);
    EXPECT_FALSE(boxA->isEqual(boxB));
    EXPECT_TRUE(*boxA != *boxB);
    // The kinds do not matter, only the address.
    EXPECT_TRUE(wrValue::createWithNonretainedObject(reinterpret_cast<engine::Object*>(&a))->isEqual(boxA));
    EXPECT_FALSE(boxA->isEqual(nullptr));
    EXPECT_FALSE(boxA->isEqual(engine::String::create("x")));
    // Two points are the same value only when they are the same box.
    wrValue* p1 = wrValue::createWithPoint({1, 1});
    wrValue* p2 = wrValue::createWithPoint({1, 1});
    EXPECT_TRUE(p1->isEqual(p1));
    EXPECT_FALSE(p1->isEqual(p2));
}

TEST(wrValue, ReinitialisingAPointValueFreesTheOldCopy) {
    // Under the sanitizer a lost copy shows as a leak.
    engine::AutoreleasePoolScope pool;
    int x = 0;
    wrValue* v = wrValue::createWithPoint({3, 4});
    // Refilling replaces the point copy made at creation. The next call changes the kind as well,
    // after which the point getter must give the default point and not the earlier (5, 6).
    EXPECT_TRUE(v->initWithPoint({5, 6}));
    EXPECT_EQ(v->getPointValue(), engine::Point(5, 6));
    EXPECT_TRUE(v->initWithPointer(&x));
    EXPECT_EQ(v->getPointValue(), engine::Point());
    EXPECT_EQ(v->getPointerValue(), &x);
}

} // namespace
