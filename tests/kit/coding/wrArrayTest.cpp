/*
 * Checks the helpers that copy, join, search and filter the engine's arrays and dictionaries.
 * Copies are shallow: the container is new, the elements are the same objects. Searching and
 * removing go by equality, so the tests look things up with freshly created strings and boxes
 * whose addresses differ from those stored. Null containers are passed too, and give an empty
 * result, -1 or no change.
 */
#include "kit/coding/wrArray.h"
#include "kit/coding/wrDictionary.h"
#include "kit/coding/wrValue.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <string>

using engine::Array;
using engine::Dictionary;
using engine::String;
using wrenlib::wrArray;
using wrenlib::wrDictionary;
using wrenlib::wrValue;

namespace {

class wrArrayTest : public testing::Test {
protected:
    // Each call creates new String objects, so equal text in two arrays never means the same
    // pointer.
    Array* strings(std::initializer_list<const char*> items) {
        Array* a = Array::create();
        for (const char* item : items) a->addObject(String::create(item));
        return a;
    }
    // Puts a comma after every element, the last included, so an empty array gives an empty
    // string. The cast result is used unchecked, so the array may hold only Strings.
    std::string joined(const Array* a) {
        std::string out;
        for (engine::Object* o : *a) out += engine::objectCast<String>(o)->getString() + ",";
        return out;
    }
    // The test framework builds a new fixture for each test, so every test body runs inside its
    // own pool scope.
    engine::AutoreleasePoolScope pool;
    // Only the three distinct addresses matter; the tests never read the values.
    int delegates[3] = {};
};

TEST_F(wrArrayTest, CreateWithArrayCopiesTheSameElements) {
    Array* source = strings({"a", "b"});
    Array* copy = wrArray::createWithArray(source);
    ASSERT_NE(copy, source);
    ASSERT_EQ(copy->count(), 2u);
    EXPECT_EQ(copy->objectAtIndex(0), source->objectAtIndex(0));
    EXPECT_EQ(copy->objectAtIndex(1), source->objectAtIndex(1));
    // Emptying the source shows that the copy has its own list of elements.
    source->removeAllObjects();
    EXPECT_EQ(copy->count(), 2u);
    EXPECT_EQ(wrArray::createWithArray(nullptr)->count(), 0u);
    EXPECT_EQ(wrArray::createWithArray(Array::create())->count(), 0u);
}

TEST_F(wrArrayTest, CreateWithArraysConcatenatesUpToTheNullArray) {
    Array* first = strings({"a", "b"});
    Array* second = strings({"c"});
    // The null pointer marks the end of the arguments. The empty array adds nothing and first may
    // appear twice: a,b then c then a,b.
    EXPECT_EQ(joined(wrArray::createWithArrays(first, Array::create(), second, first, static_cast<Array*>(nullptr))),
              "a,b,c,a,b,");
    EXPECT_EQ(wrArray::createWithArrays(Array::create(), static_cast<Array*>(nullptr))->count(), 0u);
}

TEST_F(wrArrayTest, SearchesAskTheSearchedObjectForEquality) {
    Array* a = strings({"x", "y", "x"});
    // "x" is at 0 and 2, and the first match is returned.
    EXPECT_EQ(wrArray::getIndexOfObject(a, String::create("x")), 0);
    EXPECT_EQ(wrArray::getIndexOfObject(a, String::create("y")), 1);
    EXPECT_EQ(wrArray::getIndexOfObject(a, String::create("z")), -1);
    EXPECT_TRUE(wrArray::containsObject(a, String::create("y")));
    EXPECT_FALSE(wrArray::containsObject(a, String::create("Y")));
    EXPECT_EQ(wrArray::getIndexOfObject(nullptr, String::create("x")), -1);
    EXPECT_EQ(wrArray::getIndexOfObject(a, nullptr), -1);
    // The engine's own search is by identity and finds no fresh box.
    EXPECT_EQ(a->indexOfObject(String::create("x")), -1);
}

TEST_F(wrArrayTest, AFreshBoxOfAPointerFindsEarlierBoxes) {
    Array* list = Array::create();
    list->addObject(wrValue::createWithPointer(&delegates[0]));
    list->addObject(wrValue::createWithPointer(&delegates[1]));
    EXPECT_TRUE(wrArray::containsObject(list, wrValue::createWithPointer(&delegates[1])));
    EXPECT_FALSE(wrArray::containsObject(list, wrValue::createWithPointer(&delegates[2])));
    // A box holding a null pointer is an object like the others, but equals neither stored box.
    EXPECT_FALSE(wrArray::containsObject(list, wrValue::createWithPointer(nullptr)));
    EXPECT_EQ(wrArray::getIndexOfObject(list, wrValue::createWithPointer(&delegates[1])), 1);
    // A string is not a box.
    EXPECT_FALSE(wrArray::containsObject(list, String::create("x")));
}

TEST_F(wrArrayTest, RemoveObjectRemovesEveryEqualElementFromTheArrayItself) {
    Array* list = Array::create();
    // The pointer to remove sits at 0, 2 and 4, so neighbours shift during the removal; the other
    // two must remain in their order.
    for (int* p : {&delegates[0], &delegates[1], &delegates[0], &delegates[2], &delegates[0]})
        list->addObject(wrValue::createWithPointer(p));
    wrArray::removeObject(list, wrValue::createWithPointer(&delegates[0]));
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(engine::objectCast<wrValue>(list->objectAtIndex(0))->getPointerValue(), &delegates[1]);
    EXPECT_EQ(engine::objectCast<wrValue>(list->objectAtIndex(1))->getPointerValue(), &delegates[2]);
    wrArray::removeObject(list, wrValue::createWithPointer(&delegates[0])); // nothing left to remove
    EXPECT_EQ(list->count(), 2u);
    // A null array or a null object is accepted and changes nothing.
    wrArray::removeObject(nullptr, list);
    wrArray::removeObject(list, nullptr);
    EXPECT_EQ(list->count(), 2u);
}

TEST_F(wrArrayTest, RemovingTheOnlyHolderOfTheSearchedObjectIsSafe) {
    Array* list = Array::create();
    auto* owned = new String("only");
    list->addObject(owned);
    // This equal string is a second match, so the searched object is still needed for a comparison
    // besides the one with its own entry.
    list->addObject(String::create("only"));
    owned->release(); // the array now holds the last reference
    // Dropping the first entry gives up the last reference to the very object being searched for,
    // so the removal has to keep it alive until all comparisons are done.
    wrArray::removeObject(list, owned);
    EXPECT_EQ(list->count(), 0u);
}

TEST_F(wrArrayTest, DictionaryCopyIsShallowAndKeepsOrder) {
    Dictionary* d = Dictionary::create();
    String* value = String::create("v");
    // "b" goes in before "a", so a copy sorted by key would fail the entryAt checks below.
    d->setObject(value, "b");
    d->setObject(engine::Float::create(1.5f), "a");
    Dictionary* copy = wrDictionary::createWithDictionary(d);
    ASSERT_NE(copy, d);
    ASSERT_EQ(copy->count(), 2u);
    EXPECT_EQ(copy->objectForKey("b"), value);
    EXPECT_EQ(copy->entryAt(0).stringKey, "b");
    EXPECT_EQ(copy->entryAt(1).stringKey, "a");
    d->removeAllObjects();
    EXPECT_EQ(copy->count(), 2u);
    EXPECT_EQ(wrDictionary::createWithDictionary(nullptr)->count(), 0u);

    // Integer keys must stay integer keys in the copy, or the lookup with 7L would miss.
    Dictionary* numbered = Dictionary::create();
    numbered->setObject(value, 7L);
    EXPECT_EQ(wrDictionary::createWithDictionary(numbered)->objectForKey(7L), value);
}

TEST_F(wrArrayTest, AllValuesInKeyOrder) {
    Dictionary* d = Dictionary::create();
    // The keys go in as 1, 3, 2 and the values are expected in that order of insertion, not sorted
    // by number.
    d->setObject(String::create("one"), 1L);
    d->setObject(String::create("three"), 3L);
    d->setObject(String::create("two"), 2L);
    EXPECT_EQ(joined(wrDictionary::getAllValues(d)), "one,three,two,");
    EXPECT_EQ(wrDictionary::getAllValues(nullptr)->count(), 0u);
}

} // namespace
