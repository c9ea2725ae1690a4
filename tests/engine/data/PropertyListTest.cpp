/*
 * Checks that property lists, as XML or binary, become the engine's own objects, and that sprite
 * sheets read this way fill the sprite frame cache. Most tests wrap a fragment with plist(), pass
 * it to PropertyList::objectFromData and cast the result to the kind they expect; unreadable data
 * gives null. The sprite sheet test hands such dictionaries, with a loaded texture, to
 * SpriteFrameCache and looks the frames up by name.
 */
#include "tests/support/GLTestFixture.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "engine/data/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <plist/plist.h>

#include <limits>

using namespace engine;

namespace {
// Adds the XML declaration and the plist element, so body has to supply the root value itself.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}
} // namespace

TEST(PropertyListTest, ReadsEveryKindInDocumentOrder) {
    // Declared first and so destroyed last, after the raw pointers below have had their final use.
    AutoreleasePoolScope pool;
    // "z" stands before "a" on purpose: entries sorted by key would fail the two entryAt checks.
    Object* root = PropertyList::objectFromData(plist(
        "<dict><key>z</key><string>last?</string><key>a</key><integer>7</integer>"
        "<key>f</key><real>1.5</real><key>yes</key><true/><key>list</key><array><string>x</string><false/></array>"
        "<key>nested</key><dict><key>k</key><string>v</string></dict></dict>"));
    auto* dict = objectCast<Dictionary>(root);
    // Has to stop the test on failure, as the lines below go through this pointer.
    ASSERT_NE(dict, nullptr);
    ASSERT_EQ(dict->count(), 6u);
    EXPECT_EQ(dict->entryAt(0).stringKey, "z");
    EXPECT_EQ(dict->entryAt(1).stringKey, "a");
    EXPECT_EQ(objectCast<String>(dict->objectForKey("z"))->getString(), "last?");
    EXPECT_EQ(objectCast<Integer>(dict->objectForKey("a"))->getValue(), 7);
    EXPECT_FLOAT_EQ(objectCast<Float>(dict->objectForKey("f"))->getValue(), 1.5f);
    EXPECT_TRUE(objectCast<Bool>(dict->objectForKey("yes"))->getValue());
    auto* list = objectCast<Array>(dict->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2u);
    EXPECT_FALSE(objectCast<Bool>(list->objectAtIndex(1))->getValue());
    auto* nested = objectCast<Dictionary>(dict->objectForKey("nested"));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(objectCast<String>(nested->objectForKey("k"))->getString(), "v");
}

TEST(PropertyListTest, RealsBeyondFloatRangeAreInfinities) {
    AutoreleasePoolScope pool;
    // The largest float is about 3.4028e38. Both 1e300 values lie beyond it and must become
    // infinity with their sign kept, since C++ leaves a plain conversion of such a double
    // undefined. 3.4e38 lies just below the limit and must stay finite.
    auto* list = objectCast<Array>(PropertyList::objectFromData(
        plist("<array><real>1e300</real><real>-1e300</real><real>3.4e38</real></array>")));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3u);
    EXPECT_EQ(objectCast<Float>(list->objectAtIndex(0))->getValue(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(objectCast<Float>(list->objectAtIndex(1))->getValue(), -std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(objectCast<Float>(list->objectAtIndex(2))->getValue(), 3.4e38f);
}

TEST(PropertyListTest, RejectsWhatIsNoPropertyList) {
    AutoreleasePoolScope pool;
    EXPECT_EQ(PropertyList::objectFromData(""), nullptr);
    EXPECT_EQ(PropertyList::objectFromData("{\"json\": true}"), nullptr);
    // plist() still adds its closing tag, so the dict is left open and the XML is malformed.
    EXPECT_EQ(PropertyList::objectFromData(plist("<dict><key>a</key>")), nullptr);
    EXPECT_EQ(PropertyList::dictionaryFromFile("/no/such/file.plist"), nullptr);
    // Any kind of root is read; only dictionaryFromFile insists on a dictionary.
    EXPECT_NE(PropertyList::objectFromData(plist("<array><string>a</string></array>")), nullptr);
}

TEST(PropertyListTest, ReadsBinaryPropertyLists) {
    AutoreleasePoolScope pool;
    // The binary form is made with libplist itself. The dictionary takes ownership of each item
    // set on it, so freeing root later frees them all.
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "frame", plist_new_string("{{1,2},{3,4}}"));
    plist_dict_set_item(root, "rotated", plist_new_bool(1));
    plist_dict_set_item(root, "count", plist_new_uint(3));
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    plist_free(root);
    // Checked before the copy, because a std::string must not be built from a null pointer.
    ASSERT_NE(bytes, nullptr);
    // The length is passed because binary data can hold zero bytes. Once copied, the buffer goes
    // back through the library's own free function.
    const std::string binary(bytes, length);
    plist_to_bin_free(bytes);
    ASSERT_EQ(binary.compare(0, 6, "bplist"), 0);

    // The same call as for XML: the caller does not say which form the data has.
    auto* dict = objectCast<Dictionary>(PropertyList::objectFromData(binary));
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(objectCast<String>(dict->objectForKey("frame"))->getString(), "{{1,2},{3,4}}");
    EXPECT_TRUE(objectCast<Bool>(dict->objectForKey("rotated"))->getValue());
    EXPECT_EQ(objectCast<Integer>(dict->objectForKey("count"))->getValue(), 3);
    // A binary property list ends with a trailer that locates its objects, so the first half alone
    // lacks what is needed to read it.
    EXPECT_EQ(PropertyList::objectFromData(binary.substr(0, binary.size() / 2)), nullptr); // cut short
}

// The sprite sheet test loads an image into a texture, so it runs on GLTestFixture, while the
// tests above need no fixture.
class SpriteSheetFormatTest : public GLTestFixture {};

TEST_F(SpriteSheetFormatTest, ReadsFormatsZeroAndThree) {
    // Comes before addImage, which is given a path relative to the fixtures directory.
    FileUtils::getInstance()->addSearchPath(LB_TEST_FIXTURES);
    Texture2D* texture = TextureCache::getInstance()->addImage("render/sheet.png");
    ASSERT_NE(texture, nullptr);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();

    // Format 0 spells each measure out as its own number. The original height is given as -10 and
    // must come out as 10, while the negative offsetY keeps its sign.
    auto* zero = objectCast<Dictionary>(PropertyList::objectFromData(plist(
        "<dict><key>frames</key><dict><key>old.png</key><dict>"
        "<key>x</key><integer>24</integer><key>y</key><integer>0</integer>"
        "<key>width</key><integer>8</integer><key>height</key><integer>8</integer>"
        "<key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
        "<key>originalWidth</key><integer>10</integer><key>originalHeight</key><integer>-10</integer>"
        "</dict></dict><key>metadata</key><dict><key>format</key><integer>0</integer></dict></dict>")));
    ASSERT_TRUE(cache->addSpriteFramesWithDictionary(zero, texture));
    SpriteFrame* old = cache->spriteFrameByName("old.png");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->getRect(), Rect(24, 0, 8, 8));
    EXPECT_EQ(old->getOffset(), Point(1, -1));
    EXPECT_EQ(old->getOriginalSize(), Size(10, 10));

    // Format 3 packs points, sizes and rectangles into strings such as {{16,0},{16,8}}, and adds
    // rotation and aliases.
    auto* three = objectCast<Dictionary>(PropertyList::objectFromData(plist(
        "<dict><key>frames</key><dict><key>new.png</key><dict>"
        "<key>aliases</key><array><string>alias.png</string></array>"
        "<key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{16,8}</string>"
        "<key>spriteSourceSize</key><string>{16,8}</string>"
        "<key>textureRect</key><string>{{16,0},{16,8}}</string><key>textureRotated</key><true/>"
        "</dict></dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict>")));
    ASSERT_TRUE(cache->addSpriteFramesWithDictionary(three, texture));
    SpriteFrame* fresh = cache->spriteFrameByName("new.png");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isRotated());
    // The frame is rotated, yet its rectangle stays 16 by 8 as written, with width and height not
    // swapped.
    EXPECT_EQ(fresh->getRect(), Rect(16, 0, 16, 8));
    // Compares pointers: the alias leads to the very same frame, not to an equal copy.
    EXPECT_EQ(cache->spriteFrameByName("alias.png"), fresh);

    // The frames dictionary is present but empty, so the format number is what gets this one
    // refused.
    auto* unknown = objectCast<Dictionary>(PropertyList::objectFromData(plist(
        "<dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>9</integer></dict></dict>")));
    EXPECT_FALSE(cache->addSpriteFramesWithDictionary(unknown, texture));
    // 1e10 and -3e9 do not fit a 32-bit int, and "nan" is text that names no number. Each must be
    // refused rather than end up as some supported format.
    for (const char* format : {"<real>1e10</real>", "<real>-3e9</real>", "<string>nan</string>"}) {
        auto* bad = objectCast<Dictionary>(PropertyList::objectFromData(plist(
            std::string("<dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>") + format +
            "</dict></dict>")));
        EXPECT_FALSE(cache->addSpriteFramesWithDictionary(bad, texture)) << format;
    }
    // Null is what objectFromData gives for unreadable data, so passing it straight on must fail
    // cleanly.
    EXPECT_FALSE(cache->addSpriteFramesWithDictionary(nullptr, texture));
}
