#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// Counts destructions so tests can see exactly when an object goes.
class Probe : public Object {
public:
    explicit Probe(int* deaths) : m_deaths(deaths) {}
    ~Probe() override { ++*m_deaths; }

private:
    int* m_deaths;
};

// "k<i>", built by appending: GCC 12 at -O2 reports a false overlap (-Wrestrict) inside
// `"k" + std::to_string(i)`.
std::string keyName(int i) {
    std::string key = "k";
    key += std::to_string(i);
    return key;
}

} // namespace

TEST(AutoreleasePool, PushedPoolReleasesOnlyItsObjectsWhenPopped) {
    int deaths = 0;
    AutoreleasePool::push();
    (new Probe(&deaths))->autorelease();
    AutoreleasePool::push();
    (new Probe(&deaths))->autorelease();
    AutoreleasePool::pop();
    EXPECT_EQ(deaths, 1);
    AutoreleasePool::pop();
    EXPECT_EQ(deaths, 2);
}

TEST(AutoreleasePool, RetainedObjectSurvivesDrain) {
    int deaths = 0;
    Retained<Probe> kept;
    {
        AutoreleasePoolScope scope;
        auto* p = new Probe(&deaths);
        p->autorelease();
        kept = p;
    }
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(kept->retainCount(), 1u);
    kept.reset();
    EXPECT_EQ(deaths, 1);
}

TEST(Retained, CopyMoveAndReassignKeepCountsRight) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    {
        Retained<Probe> a(p);
        p->release(); // a holds the only reference now
        Retained<Probe> b = a;
        EXPECT_EQ(p->retainCount(), 2u);
        Retained<Probe> c = std::move(b);
        EXPECT_EQ(p->retainCount(), 2u);
        EXPECT_FALSE(b);
        a = p; // self-assignment of the same object keeps it alive
        EXPECT_EQ(p->retainCount(), 2u);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(Array, RetainsElementsAndRefusesNull) {
    AutoreleasePoolScope scope;
    int deaths = 0;
    auto* p = new Probe(&deaths);
    Array* a = Array::create();
    EXPECT_TRUE(a->addObject(p));
    EXPECT_FALSE(a->addObject(nullptr));
    a->addObject(p);
    p->release();
    EXPECT_EQ(a->count(), 2u);
    a->removeObject(p);
    EXPECT_EQ(a->count(), 0u);
    EXPECT_EQ(deaths, 1);
}

TEST(Dictionary, KeepsInsertionOrderAndReplacementKeepsPlace) {
    AutoreleasePoolScope scope;
    Dictionary* d = Dictionary::create();
    for (const char* key : {"zeta", "alpha", "mid"}) d->setObject(String::create(key), key);
    d->setObject(Float::create(2), "alpha");
    std::vector<std::string> keys;
    for (const auto& e : *d) keys.push_back(e.stringKey);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_TRUE(Float::create(2)->isEqual(d->objectForKey("alpha")));

    d->removeObjectForKey("zeta");
    EXPECT_EQ(d->objectForKey("zeta"), nullptr);
    EXPECT_NE(d->objectForKey("mid"), nullptr);
    EXPECT_EQ(d->entryAt(0).stringKey, "alpha");
}

TEST(Dictionary, KeyKindIsFixedByFirstKey) {
    AutoreleasePoolScope scope;
    Dictionary* d = Dictionary::create();
    EXPECT_TRUE(d->setObject(String::create("a"), 7L));
    EXPECT_FALSE(d->setObject(String::create("b"), "seven"));
    EXPECT_EQ(d->keyType(), Dictionary::KeyType::Integer);
    Array* keys = d->allKeys();
    ASSERT_EQ(keys->count(), 1u);
    EXPECT_EQ(objectCast<Integer>(keys->objectAtIndex(0))->getValue(), 7);
}

TEST(Containers, EqualityIsDeep) {
    AutoreleasePoolScope scope;
    auto make = [] {
        Dictionary* d = Dictionary::create();
        Array* a = Array::create();
        a->addObject(String::create("x"));
        a->addObject(Float::create(2.5f));
        d->setObject(a, "list");
        return d;
    };
    EXPECT_TRUE(make()->isEqual(make()));
    Dictionary* other = make();
    objectCast<Array>(other->objectForKey("list"))->addObject(String::create("y"));
    EXPECT_FALSE(make()->isEqual(other));
}

TEST(Object, NothingLeaksAfterPoolsDrain) {
    const long before = Object::liveObjectCount();
    {
        AutoreleasePoolScope scope;
        Dictionary* d = Dictionary::create();
        d->setObject(Array::create(), "a");
        d->setObject(String::create("s"), "b");
    }
    EXPECT_EQ(Object::liveObjectCount(), before);
}

TEST(Dictionary, LookupsStayRightAcrossTheSizeWhereTheHashIndexStarts) {
    AutoreleasePoolScope scope;
    Dictionary* d = Dictionary::create();
    std::vector<std::string> keys;
    for (int i = 0; i < 40; ++i) {
        keys.push_back(keyName(i));
        d->setObject(Float::create(static_cast<float>(i)), keys.back());
        // Every key set so far is found with its value, before and after the index exists.
        for (int j = 0; j <= i; ++j) {
            auto* value = objectCast<Float>(d->objectForKey(keys[static_cast<std::size_t>(j)]));
            ASSERT_NE(value, nullptr) << "after " << i << " keys, key " << j;
            EXPECT_EQ(value->getValue(), static_cast<float>(j));
        }
    }
    d->setObject(String::create("replaced"), "k3");
    for (int i = 0; i < 40; i += 2) d->removeObjectForKey(keys[static_cast<std::size_t>(i)]);
    EXPECT_EQ(d->count(), 20u);
    EXPECT_EQ(d->entryAt(0).stringKey, "k1");
    EXPECT_EQ(d->entryAt(1).stringKey, "k3");
    EXPECT_TRUE(String::create("replaced")->isEqual(d->objectForKey("k3")));
    EXPECT_EQ(d->objectForKey("k4"), nullptr);
    EXPECT_NE(d->objectForKey("k39"), nullptr);
    d->removeAllObjects();
    EXPECT_EQ(d->objectForKey("k39"), nullptr);
    d->setObject(String::create("again"), "k39");
    EXPECT_TRUE(String::create("again")->isEqual(d->objectForKey("k39")));
}

// Objects autoreleased on a thread of their own go when that thread ends, also those that a
// dying object autoreleases while its pool drains, and those in pools still pushed.
TEST(AutoreleasePool, AThreadsPoolsDrainWhenTheThreadEnds) {
    class Chain : public Object {
    public:
        Chain(int* deaths, int more) : m_deaths(deaths), m_more(more) {}
        ~Chain() override {
            ++*m_deaths;
            if (m_more > 0) (new Chain(m_deaths, m_more - 1))->autorelease();
        }

    private:
        int* m_deaths;
        int m_more;
    };
    const long before = Object::liveObjectCount();
    int deaths = 0;
    std::size_t depthSeen = 0;
    std::thread worker([&] {
        (new Probe(&deaths))->autorelease(); // the thread's bottom pool, made on first use
        (new Chain(&deaths, 3))->autorelease();
        AutoreleasePool::push();
        (new Probe(&deaths))->autorelease(); // a pool never popped
        depthSeen = AutoreleasePool::depth();
    });
    worker.join();
    EXPECT_EQ(depthSeen, 2u);
    EXPECT_EQ(deaths, 6);
    EXPECT_EQ(Object::liveObjectCount(), before);
    // This thread's own stack was not touched by the other one.
    EXPECT_GE(AutoreleasePool::depth(), 1u);
}

namespace {

long keyOf(const Dictionary::Entry& entry, long) { return entry.integerKey; }
std::string keyOf(const Dictionary::Entry& entry, const std::string&) { return entry.stringKey; }

// The dictionary against a plain model: random key changes across the size where the hash index
// starts and back, with removals in the middle, replacements and clearing.
template <typename Key, typename MakeKey>
void agreeWithAPlainModel(MakeKey makeKey) {
    AutoreleasePoolScope scope;
    Dictionary* d = Dictionary::create();
    std::vector<std::pair<Key, int>> model; // in enumeration order
    unsigned seed = 7;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 4000; ++step) {
        const Key key = makeKey(static_cast<int>(next(step < 2000 ? 40 : 12)));
        auto it = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
        const unsigned action = next(10);
        if (action < 6) {
            d->setObject(Integer::create(step), key);
            if (it != model.end()) {
                it->second = step;
            } else {
                model.emplace_back(key, step);
            }
        } else if (action < 9) {
            d->removeObjectForKey(key);
            if (it != model.end()) model.erase(it);
        } else if (next(20) == 0) {
            d->removeAllObjects();
            model.clear();
        }
        ASSERT_EQ(d->count(), model.size()) << "step " << step;
        for (std::size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(keyOf(d->entryAt(i), key), model[i].first) << "step " << step;
            auto* value = objectCast<Integer>(d->objectForKey(model[i].first));
            ASSERT_NE(value, nullptr) << "step " << step << " key " << model[i].first;
            ASSERT_EQ(value->getValue(), model[i].second) << "step " << step;
        }
        for (int k = 0; k < 40; ++k) {
            const Key probe = makeKey(k);
            const bool inModel = std::any_of(model.begin(), model.end(), [&](const auto& e) { return e.first == probe; });
            ASSERT_EQ(d->objectForKey(probe) != nullptr, inModel) << "step " << step << " key " << probe;
        }
    }
}

} // namespace

TEST(Dictionary, RandomChangesAgreeWithAPlainModel) {
    agreeWithAPlainModel<std::string>(keyName);
    // Integer keys, spread out and negative too.
    agreeWithAPlainModel<long>([](int k) { return (k - 20) * 1000003L; });
}

// Setting many members at once gives what setting them one by one gives: order, repeated keys
// (first place, last value), null values left out, on top of what the dictionary held, below and
// above the size where the hash index starts; a dictionary of integer keys takes none.
TEST(Dictionary, SettingManyMembersAtOnceMatchesSettingThemInTurn) {
    AutoreleasePoolScope scope;
    unsigned seed = 11;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (const std::size_t before : {0, 5, 30}) {
        for (const std::size_t count : {0, 1, 8, 11, 12, 17, 40, 300}) {
            Dictionary* inTurn = Dictionary::create();
            Dictionary* atOnce = Dictionary::create();
            for (std::size_t i = 0; i < before; ++i) {
                Integer* value = Integer::create(static_cast<int>(i));
                inTurn->setObject(value, keyName(static_cast<int>(i)));
                atOnce->setObject(value, keyName(static_cast<int>(i)));
            }
            std::vector<std::string> keys;
            std::vector<Dictionary::Member> members;
            for (std::size_t i = 0; i < count; ++i) keys.push_back(keyName(static_cast<int>(next(count + before + 1))));
            for (std::size_t i = 0; i < count; ++i) {
                Object* value = next(10) == 0 ? nullptr : Integer::create(static_cast<int>(1000 + i));
                members.push_back({keys[i], value});
                if (value) inTurn->setObject(value, keys[i]);
            }
            ASSERT_TRUE(atOnce->setObjects(members.data(), members.size()));
            ASSERT_EQ(atOnce->count(), inTurn->count()) << before << " " << count;
            for (std::size_t i = 0; i < inTurn->count(); ++i) {
                EXPECT_EQ(atOnce->entryAt(i).stringKey, inTurn->entryAt(i).stringKey);
                EXPECT_EQ(atOnce->entryAt(i).value, inTurn->entryAt(i).value);
                EXPECT_EQ(atOnce->objectForKey(inTurn->entryAt(i).stringKey), inTurn->entryAt(i).value);
            }
            EXPECT_EQ(atOnce->objectForKey("absent"), nullptr);
        }
    }
    Dictionary* numbered = Dictionary::create();
    numbered->setObject(String::create("one"), 1L);
    const Dictionary::Member member{"two", String::create("two")};
    EXPECT_FALSE(numbered->setObjects(&member, 1));
    EXPECT_EQ(numbered->count(), 1u);
}

// Texts of every length read the same through every accessor, zero bytes included, and compare by
// text, however the string was made: short texts in place, long ones after the object in its own
// block (create, make) or in a block of their own (new String).
TEST(String, TextsOfAnyLengthReadTheSameEveryWay) {
    AutoreleasePoolScope scope;
    const long before = Object::liveObjectCount();
    for (const std::size_t length : {0, 1, 14, 15, 16, 17, 40, 255, 1023, 1024, 5000}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(i % 7 == 3 ? '\0' : 'a' + i % 26);
        String* made[] = {String::create(text), String::make(text), new String(text)};
        for (String* s : made) {
            EXPECT_EQ(s->length(), length);
            EXPECT_EQ(s->empty(), length == 0);
            EXPECT_EQ(s->getView(), text);
            EXPECT_EQ(std::string(s->getCString(), length + 1), text + '\0');
            const char* before = s->getCString();
            const std::string& asString = s->getString();
            EXPECT_EQ(asString, text);
            EXPECT_EQ(&s->getString(), &asString);
            EXPECT_EQ(s->getCString(), before);
            EXPECT_TRUE(s->isEqual(made[0]));
            EXPECT_FALSE(s->isEqual(String::create(text + "x")));
        }
        made[1]->release();
        made[2]->release();
    }
    AutoreleasePool::current()->drain();
    EXPECT_EQ(Object::liveObjectCount(), before);
}

namespace {

// A thread-local made before the thread's pool stack is destroyed after it (thread-locals go in
// reverse order of construction), as static objects outlive the main thread's stack at exit.
struct LateAutoreleaser {
    int* deaths = nullptr;
    bool alive = false;
    std::size_t depth = 99;
    bool* done = nullptr;
    ~LateAutoreleaser() {
        auto* probe = new Probe(deaths);
        probe->autorelease();
        alive = probe->retainCount() == 1;
        AutoreleasePool::push();
        AutoreleasePool::pop();
        depth = AutoreleasePool::depth();
        *done = alive && depth == 0;
    }
};

} // namespace

TEST(AutoreleasePool, AutoreleaseAfterTheThreadsStackIsGoneKeepsTheObject) {
    int deaths = 0;
    bool done = false;
    std::thread([&] {
        thread_local LateAutoreleaser late;
        late.deaths = &deaths;
        late.done = &done;
        auto* early = new Probe(&deaths);
        early->autorelease(); // makes the stack, after `late`
    }).join();
    EXPECT_TRUE(done);
    EXPECT_EQ(deaths, 1); // the early object went with its pool; the late one is kept
}
