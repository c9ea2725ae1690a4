#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/base/String.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/ui/wrBindItem.h"
#include "kit/ui/wrNodeLoader.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/ui/wrUIBuilderListener.h"
#include "kit/ui/wrUILoaderLibrary.h"
#include "kit/ui/wrUINodeBinding.h"
#include "kit/ui/wrUIProblemListener.h"
#include "kit/ui/wrUITemplate.h"
#include "kit/widgets/wrNode.h"
#include "tests/support/TestJvm.h"
#include "tests/support/TestPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace wrenlib;
using kittest::TestPackage;

namespace {

// Every common key, for templates of types built by the real node loader.
const char* const kCommonData =
    R"("content_size_x": 0, "content_size_y": 0, "offset_x": "none", "offset_y": "none",
       "position_x": 0, "position_y": 0, "anchor_point_x": 0, "anchor_point_y": 0,
       "scale_x": 1, "scale_y": 1, "rotation": 0, "debug_draw": false, "debug_color": "00000000",
       "z_order": 0)";

// The two closing braces end the "__data" object and then the template itself, so the shared key
// list must stay without braces of its own.
std::string nodeTemplate() { return std::string(R"({"__id": "node", "__data": {)") + kCommonData + "}}"; }

// Records the data and reference size of each build; makes a plain node tagged with "tag" and
// sized by "width"/"height"; gives no node when "fail" is true.
class RecordingLoader : public wrUILoader {
public:
    // Recording comes before anything can fail, so a build refused through "fail" still adds an
    // entry to the three vectors. Tests that index into them count loader calls, not nodes made.
    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override {
        // The retained reference keeps the merged data readable after the build has finished,
        // which is when the tests look at it.
        seen.emplace_back(data);
        sizes.push_back(size);
        owners.push_back(owner);
        // The reason is reported before the "fail" check, so it can go with a refusal or with a
        // node that is still built. The problem listener test uses both.
        if (const char* reason = wrNodeLoader::getString(data, "reason")) wrUIBuilder::sharedUIBuilder()->reportProblem(reason);
        if (wrNodeLoader::getBool(data, "fail", false)) return nullptr;
        engine::Node* node = engine::Node::create();
        node->setTag(static_cast<int>(wrNodeLoader::getFloat(data, "tag", 0)));
        node->setContentSize({wrNodeLoader::getFloat(data, "width", 0), wrNodeLoader::getFloat(data, "height", 0)});
        return node;
    }
    std::vector<engine::Retained<engine::Dictionary>> seen;
    std::vector<engine::Size> sizes;
    // Plain pointers, meant only for comparing with the owner passed to the build; they do not
    // keep an owner alive.
    std::vector<engine::Object*> owners;
};

// A node that takes named nodes and notes them.
class BindingNode : public engine::Node, public wrUINodeBinding, public wrUIBuilderListener {
public:
    // The returned node is autoreleased, so a caller that wants it beyond the current pool has to
    // retain it or add it to a parent.
    static BindingNode* create() {
        auto* node = new BindingNode();
        node->init();
        node->autorelease();
        return node;
    }
    // The request is noted even when it is refused, so names shows what was offered and accept
    // decides only the answer.
    bool onBindRequest(const char* name, engine::Node* node) override {
        names.emplace_back(name);
        nodes.emplace_back(node);
        return accept;
    }
    // The child count is taken at the moment of the call, because the children may be added later
    // and the node itself would then no longer show how it looked here. A null node counts as zero
    // children.
    void onNodeBuilt(engine::Node* node) override {
        built.push_back(node);
        childrenWhenBuilt.push_back(node != nullptr ? node->getChildrenCount() : 0);
    }
    std::vector<std::string> names;
    std::vector<engine::Retained<engine::Node>> nodes;
    // Not retained: these pointers serve for identity checks while the tree is still alive.
    std::vector<engine::Node*> built;
    std::vector<unsigned> childrenWhenBuilt;
    bool accept = true;
};

// The owner of a build: an engine object that takes binds and hears of finished builds.
class Owner : public engine::Object, public wrUINodeBinding, public wrUIBuilderListener {
public:
    // Accepts whatever it is offered, and keeps the nodes retained so that a test can read them by
    // index after the build. The index follows the order of the bind requests.
    bool onBindRequest(const char* name, engine::Node* node) override {
        names.emplace_back(name);
        nodes.emplace_back(node);
        return true;
    }
    // Null is stored as well, which lets a test count failed builds as entries.
    void onNodeBuilt(engine::Node* node) override { built.push_back(node); }
    std::vector<std::string> names;
    std::vector<engine::Retained<engine::Node>> nodes;
    std::vector<engine::Node*> built;
};

// Like a button loader: builds the description under "content" through the builder while its
// own bind record is on top, and makes a BindingNode holding it.
class HolderLoader : public wrUILoader {
public:
    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override {
        BindingNode* node = BindingNode::create();
        if (engine::Dictionary* content = wrNodeLoader::getDictionary(data, "content")) {
            // This calls back into the builder while the outer build is still running, so depth
            // and node limits, problem paths and root binds have to work across nested calls. If
            // the content gives no node, the holder is still returned, just without a child.
            if (engine::Node* inner = wrUIBuilder::sharedUIBuilder()->buildNode(content, owner, size)) {
                node->addChild(inner);
            }
        }
        return node;
    }
};

// A type whose node listens for its own end of build.
class ListeningLoader : public wrUILoader {
public:
    // Ignores its data and owner; the BindingNode it returns is what records the moment at which
    // it is told of its own build.
    engine::Node* buildNode(engine::Dictionary*, engine::Object*, const engine::Size&) override {
        return BindingNode::create();
    }
};

// Notes every problem the builder tells of as "<file>|<where>|<reason>", the package's
// directory cut off the paths in it.
class ProblemLog : public wrUIProblemListener {
public:
    // The added slash makes the cut paths relative, without a leading separator. It also keeps
    // m_root from being empty, and an empty search text would be found at position 0 for ever in
    // the loop below.
    explicit ProblemLog(std::string root) : m_root(std::move(root) + "/") {}
    void onUIProblem(const char* file, const char* where, const char* reason) override {
        std::string line = std::string(file) + "|" + where + "|" + reason;
        // Cuts out each occurrence, not just the first, because a reason can name a second file:
        // the duplicate id message holds the path of both templates.
        // "<root>/ui/custom/screen.json" becomes "ui/custom/screen.json".
        for (std::size_t at; (at = line.find(m_root)) != std::string::npos;) line.erase(at, m_root.size());
        lines.push_back(line);
    }
    std::vector<std::string> lines;

private:
    std::string m_root;
};

// Replaces the file's contents in place (the same file, truncated and written).
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }

// Lists the tags in the node's current child order. A null node and a node without children both
// give an empty list, so a test that cares about the difference has to check the node itself.
std::vector<int> childTags(engine::Node* node) {
    std::vector<int> tags;
    if (node == nullptr || node->getChildren() == nullptr) return tags;
    for (engine::Object* child : *node->getChildren()) tags.push_back(static_cast<engine::Node*>(child)->getTag());
    return tags;
}

// Members are built in the order they are declared and destroyed in reverse, and the tests rely on
// that: the pool comes first, so it is there when the recorder is autoreleased and is drained
// after the recorder and the package are gone.
class UIBuilderTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal check, as a test must not go on to the host calls below without a virtual
        // machine.
        ASSERT_NE(lbtest::jvm(), nullptr);
        lbtest::host::useDesktop();
        // Clears what an earlier user of the shared builder may have left, so a test starts with a
        // builder that is not ready.
        wrUIBuilder::sharedUIBuilder()->purge();
        // One recorder serves four type names. Templates "t1" to "t3" can thus form a chain whose
        // merged data all end up in the same vectors, while "rec" stays free of any template and
        // shows plain descriptions.
        library()->registerLoader("rec", recorder);
        library()->registerLoader("t1", recorder);
        library()->registerLoader("t2", recorder);
        library()->registerLoader("t3", recorder);
        // The loader is created without a local variable, so the next line fetches it back to give
        // up the reference that came from new. After that the library's registration is what keeps
        // it alive; the same goes for "listening".
        library()->registerLoader("holder", new HolderLoader());
        library()->getLoader("holder")->release();
        library()->registerLoader("listening", new ListeningLoader());
        library()->getLoader("listening")->release();
    }
    // The library outlives the fixture, so the names are taken out again here. A test may already
    // have unregistered one of them, as the object count test does with "rec". A loader registered
    // under another name has to be removed by the test that added it.
    void TearDown() override {
        for (const char* name : {"rec", "t1", "t2", "t3", "holder", "listening"}) library()->unregisterLoader(name);
        wrUIBuilder::sharedUIBuilder()->purge();
    }

    static wrUILoaderLibrary* library() { return wrUILoaderLibrary::sharedUILoadelLibrary(); }
    static wrUIBuilder* builder() { return wrUIBuilder::sharedUIBuilder(); }

    // Writes the builder configuration and the node template; more templates and descriptions
    // go into package.path("ui/templates") and package.path("ui/custom").
    void writeBase() {
        package.write("ui/ui_config.json", R"({"templates_path": "templates", "custom_ui_path": "custom"})");
        package.write("ui/templates/node.json", nodeTemplate());
    }
    // Call it after writeBase and after the test's own templates are written. It may be called
    // again in one test: that reloads the templates and drops the kept descriptions.
    bool initBuilder() { return builder()->init(package.path("ui/ui_config.json").c_str()); }

    // Decodes JSON text through the keyed archiver. The tests use it for descriptions that come
    // from no file and for the expected side of comparisons.
    static engine::Dictionary* parse(const char* json) {
        engine::Object* object = wrKeyedArchiver::unarchiveObjectWithData(nullptr, engine::String::create(json));
        return engine::objectCast<engine::Dictionary>(object);
    }

    // Catches what the tests autorelease outside a narrower pool. Tests that count objects or
    // build large trees open an inner pool of their own.
    engine::AutoreleasePoolScope pool;
    TestPackage package;
    // The autorelease gives up the reference from new, and the Retained member holds its own, so
    // the recorder can be read for the whole test whether or not it is still registered.
    engine::Retained<RecordingLoader> recorder = [] {
        auto* loader = new RecordingLoader();
        loader->autorelease();
        return loader;
    }();
};

} // namespace

// Of the six files under the templates directory only two count: "node" and "t1". The .txt file is
// passed over although it has an id, the one without "__id" and the one that is not JSON are
// dropped without failing the start, and the subdirectory is not searched.
TEST_F(UIBuilderTest, InitKeepsPathsAndLoadsEveryJsonTemplate) {
    writeBase();
    package.write("ui/templates/t1.json", R"({"__id": "t1", "__data": {"a": 1}})");
    package.write("ui/templates/notes.txt", R"({"__id": "txt"})");
    package.write("ui/templates/noid.json", R"({"__data": {"a": 1}})");
    package.write("ui/templates/broken.json", "{not json");
    package.write("ui/templates/sub/deeper.json", R"({"__id": "deeper"})");
    // Before init, the paths are null and a build gives null, even for a type the real node loader
    // handles.
    EXPECT_FALSE(builder()->getReady());
    EXPECT_EQ(builder()->getTemplatesPath(), nullptr);
    EXPECT_EQ(builder()->buildNodeWithType("node"), nullptr);

    ASSERT_TRUE(initBuilder());
    EXPECT_TRUE(builder()->getReady());
    // The configured paths are relative to the directory of the configuration file: "templates" in
    // ui/ui_config.json becomes ui/templates inside the package.
    EXPECT_EQ(std::string(builder()->getTemplatesPath()), package.path("ui/templates"));
    EXPECT_EQ(std::string(builder()->getCustomUIPath()), package.path("ui/custom"));
    std::vector<std::string> ids;
    for (engine::Object* id : *builder()->getLoadedTemplatesIDs()) ids.push_back(static_cast<engine::String*>(id)->getString());
    // Sorted because the order of the loaded ids is not part of what is being tested.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"node", "t1"}));

    // Purging brings back the state from before init. The list of ids is then empty rather than
    // null, so callers can walk it without a check.
    builder()->purge();
    EXPECT_FALSE(builder()->getReady());
    EXPECT_EQ(builder()->getCustomUIPath(), nullptr);
    EXPECT_TRUE(builder()->getLoadedTemplatesIDs()->empty());
}

TEST_F(UIBuilderTest, TheHostIsAskedForTheResolvedTemplatesDirectory) {
    writeBase();
    // Switches from the desktop host of SetUp to one that returns prepared answers and keeps a
    // journal of the calls made to it.
    lbtest::host::useScripted();
    // The answer is a JSON object whose "files" array holds full paths, the form in which the
    // builder takes the directory listing.
    const std::string answer = R"({"files": [")" + package.path("ui/templates/node.json") + R"("]})";
    lbtest::host::answerString("wrUIKit", "getPathsForAllTemplates", answer.c_str());
    ASSERT_TRUE(initBuilder());
    EXPECT_NE(builder()->getTemplate("node"), nullptr);
    const auto journal = lbtest::host::journal();
    // The journal is read after getTemplate, so a single entry shows both that init asks once and
    // that looking up a template does not ask the host again.
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0], "wrUIKit.getPathsForAllTemplates(\"" + package.path("ui/templates") + "\")");
}

// A working setup is loaded first with "t1" tagged 1; each broken package then carries a "t1"
// tagged 2. Building "t1" after the failed init tells which templates are in force: 1 means the
// old ones survived, 2 would mean that the failed start had leaked in.
TEST_F(UIBuilderTest, InitFailuresLeaveTheBuilderAsItWas) {
    writeBase();
    package.write("ui/templates/t1.json", R"({"__id": "t1", "__data": {"tag": 1}})");
    ASSERT_TRUE(initBuilder());

    struct Case {
        const char* what;
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"duplicate id", "ui/templates/label_b.json", R"({"__id": "t1"})"},
        {"unknown parent", "ui/templates/t2.json", R"({"__id": "t2", "__parent": "nowhere"})"},
        {"self parent", "ui/templates/t2.json", R"({"__id": "t2", "__parent": "t2"})"},
        {"config without custom_ui_path", "ui/ui_config.json", R"({"templates_path": "templates"})"},
        {"config without templates_path", "ui/ui_config.json", R"({"custom_ui_path": "custom"})"},
        {"config not an object", "ui/ui_config.json", R"(["templates"])"},
    };
    for (const Case& c : cases) {
        // A fresh package for each case, so that one case's broken file cannot affect the next.
        TestPackage other;
        other.write("ui/ui_config.json", R"({"templates_path": "templates", "custom_ui_path": "custom"})");
        other.write("ui/templates/t1.json", R"({"__id": "t1", "__data": {"tag": 2}})");
        // Written last: for the configuration cases it replaces the valid file written above, for
        // the template cases it adds one faulty template to an otherwise good set.
        other.write(c.file, c.text);
        EXPECT_FALSE(builder()->init(other.path("ui/ui_config.json").c_str())) << c.what;
        EXPECT_TRUE(builder()->getReady()) << c.what;
        EXPECT_EQ(std::string(builder()->getTemplatesPath()), package.path("ui/templates")) << c.what;
        engine::Node* node = builder()->buildNodeWithType("t1");
        ASSERT_NE(node, nullptr) << c.what;
        EXPECT_EQ(node->getTag(), 1) << c.what;
    }
    // A missing file and a null path are plain failures too, reported through the return value.
    EXPECT_FALSE(builder()->init(package.path("ui/missing.json").c_str()));
    EXPECT_FALSE(builder()->init(nullptr));

    // A templates directory that does not exist.
    TestPackage missing;
    missing.write("ui/ui_config.json", R"({"templates_path": "nowhere", "custom_ui_path": "custom"})");
    EXPECT_FALSE(builder()->init(missing.path("ui/ui_config.json").c_str()));

    // A host that cannot list the directory (the scripted backend answers null).
    lbtest::host::useScripted();
    TestPackage other;
    other.write("ui/ui_config.json", R"({"templates_path": "templates", "custom_ui_path": "custom"})");
    EXPECT_FALSE(builder()->init(other.path("ui/ui_config.json").c_str()));
    // Checked after the whole series of failures, so the first successful init still holds at the
    // end.
    EXPECT_TRUE(builder()->getReady());
}

// The chain runs from "a" to "c" to "b" and back to "a". Each parent exists, so the check for
// unknown parents would let these files through and only a check for cycles can refuse them.
TEST_F(UIBuilderTest, TemplateCyclesAreRejected) {
    writeBase();
    package.write("ui/templates/a.json", R"({"__id": "a", "__parent": "c"})");
    package.write("ui/templates/b.json", R"({"__id": "b", "__parent": "a"})");
    package.write("ui/templates/c.json", R"({"__id": "c", "__parent": "b"})");
    EXPECT_FALSE(initBuilder());
    // Nothing was loaded before this attempt, so a failed first init leaves the builder not ready.
    // The later success shows that a failure does not block another try.
    EXPECT_FALSE(builder()->getReady());
    // Breaking the cycle with an empty parent ends the chain.
    package.write("ui/templates/c.json", R"({"__id": "c", "__parent": ""})");
    EXPECT_TRUE(initBuilder());
}

// The type's template chain is t3, t2, t1, and data from nearer the description win. "rotation"
// goes from 0 in t1 to 5 in t2 to 7 in t3, and "position_x" from 0 in t1 to 9 in the description.
// Dictionaries merge key by key, arrays are replaced whole.
TEST_F(UIBuilderTest, DataMergeOverTheTemplateChain) {
    writeBase();
    package.write("ui/templates/t1.json", std::string(R"({"__id": "t1", "__data": {)") + kCommonData +
                                              R"(, "nested": {"a": 1, "b": 1}, "list": [1, 2]}})");
    package.write("ui/templates/t2.json", R"({"__id": "t2", "__parent": "t1", "__data": {"own": "t2", "rotation": 5}})");
    package.write("ui/templates/t3.json", R"({"__id": "t3", "__parent": "t2", "__data": {"rotation": 7}})");
    ASSERT_TRUE(initBuilder());

    engine::Node* node = builder()->buildNode(
        parse(R"({"__type": "t3", "__data": {"position_x": 9, "nested": {"b": 2, "c": 3}, "list": [5]}})"));
    ASSERT_NE(node, nullptr);
    // One loader call for one described node: the templates in the chain contribute data and are
    // not built as nodes themselves.
    ASSERT_EQ(recorder->seen.size(), 1u);
    engine::Dictionary* data = recorder->seen[0];
    // These keys are given only by t1, two steps up the chain, so finding them shows that the
    // whole chain is followed. "position_x" and "rotation" are left out here because they are
    // checked by value below.
    for (const char* key : {"content_size_x", "content_size_y", "offset_x", "offset_y", "position_y", "anchor_point_x",
                            "anchor_point_y", "scale_x", "scale_y", "debug_draw", "debug_color", "z_order"}) {
        EXPECT_NE(data->objectForKey(key), nullptr) << key;
    }
    EXPECT_EQ(wrNodeLoader::getFloat(data, "position_x", -1), 9);
    EXPECT_EQ(wrNodeLoader::getFloat(data, "rotation", -1), 7);
    EXPECT_STREQ(wrNodeLoader::getString(data, "own"), "t2");
    engine::Dictionary* nested = wrNodeLoader::getDictionary(data, "nested");
    ASSERT_NE(nested, nullptr);
    // Key by key: "a" comes from t1 alone, "b" is 1 in t1 and 2 in the description, and "c" exists
    // only in the description.
    EXPECT_EQ(wrNodeLoader::getFloat(nested, "a", -1), 1);
    EXPECT_EQ(wrNodeLoader::getFloat(nested, "b", -1), 2);
    EXPECT_EQ(wrNodeLoader::getFloat(nested, "c", -1), 3);
    auto* list = engine::objectCast<engine::Array>(data->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    // Joining the arrays would give three elements, [1, 2, 5]; the description's single element
    // shows that the template's list was dropped.
    ASSERT_EQ(list->count(), 1u);
    // The cast relies on JSON numbers being decoded as engine::Float, also when they are written
    // without a fraction.
    EXPECT_EQ(static_cast<engine::Float*>(list->objectAtIndex(0))->getValue(), 5);

    // The template's own nested data are untouched by the merge, build after build.
    node = builder()->buildNodeWithType("t3");
    ASSERT_NE(node, nullptr);
    engine::Dictionary* again = wrNodeLoader::getDictionary(recorder->seen[1], "nested");
    // The first build put 2 here and added "c". If that merge had written into the template's
    // dictionary, this build, which has no data of its own, would show both.
    EXPECT_EQ(wrNodeLoader::getFloat(again, "b", -1), 1);
    EXPECT_EQ(again->objectForKey("c"), nullptr);
    engine::Dictionary* templateNested = wrNodeLoader::getDictionary(builder()->getTemplate("t1")->getData(), "nested");
    EXPECT_EQ(templateNested->count(), 2u);
    EXPECT_EQ(wrNodeLoader::getFloat(templateNested, "b", -1), 1);
    // Different objects, so a loader is handed a copy and not the template's own nested
    // dictionary.
    EXPECT_NE(again, templateNested);
}

// Unlike data, child lists add up, and the farthest ancestor comes first: 11 and 12 from t1, 21
// from t2, 31 from t3, then 41 from the description itself.
TEST_F(UIBuilderTest, ChildrenFollowTheTemplateChain) {
    writeBase();
    package.write("ui/templates/t1.json",
                  R"({"__id": "t1", "__children": [{"__type": "rec", "__data": {"tag": 11}}, {"__type": "rec", "__data": {"tag": 12}}]})");
    package.write("ui/templates/t2.json", R"({"__id": "t2", "__parent": "t1", "__children": [{"__type": "rec", "__data": {"tag": 21}}]})");
    package.write("ui/templates/t3.json", R"({"__id": "t3", "__parent": "t2", "__children": [{"__type": "rec", "__data": {"tag": 31}}]})");
    ASSERT_TRUE(initBuilder());
    engine::Node* node =
        builder()->buildNode(parse(R"({"__type": "t3", "__children": [{"__type": "rec", "__data": {"tag": 41}}]})"));
    EXPECT_EQ(childTags(node), (std::vector<int>{11, 12, 21, 31, 41}));
    // A template without children of its own and a description without children: none.
    EXPECT_EQ(childTags(builder()->buildNodeWithType("rec")), std::vector<int>{});
}

// An "__instance" file acts as a base under the description: "tag" 6 wins over the card's 5,
// "width" 30 is kept from the card, and the card's children 1 and 2 come before the description's
// own child 3.
TEST_F(UIBuilderTest, ComponentInstancesMergeUnderTheDescription) {
    writeBase();
    package.write("ui/custom/parts/card.json",
                  R"({"__type": "rec", "__data": {"tag": 5, "width": 30, "keep": "card"},
                      "__children": [{"__type": "rec", "__data": {"tag": 1}}, {"__type": "rec", "__data": {"tag": 2}}]})");
    package.write("ui/custom/parts/bare.json", R"({"__type": "rec", "__data": {"tag": 8}})");
    ASSERT_TRUE(initBuilder());
    engine::Retained<engine::Dictionary> description = parse(
        R"({"__instance": "parts/card.json", "__data": {"tag": 6}, "__children": [{"__type": "rec", "__data": {"tag": 3}}]})");
    // The second round guards against a merge that alters the kept card: appending the child to
    // its stored list would give 1, 2, 3, 3 this time.
    for (int round = 0; round < 2; ++round) {
        engine::Node* node = builder()->buildNode(description);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getTag(), 6);
        EXPECT_EQ(node->getContentSize().width, 30);
        EXPECT_EQ(childTags(node), (std::vector<int>{1, 2, 3})) << round;
    }
    // The caller's description is not changed by the merge.
    EXPECT_EQ(description->objectForKey("__type"), nullptr);
    // Still the one child it was parsed with, although the built node had three.
    EXPECT_EQ(engine::objectCast<engine::Array>(description->objectForKey("__children"))->count(), 1u);

    engine::Node* bare = builder()->buildNode(
        parse(R"({"__instance": "parts/bare.json", "__children": [{"__type": "rec", "__data": {"tag": 3}}]})"));
    // The component has no "__children" at all, so the description's list stands alone.
    EXPECT_EQ(childTags(bare), std::vector<int>{3});
    // An instance that cannot be read makes the description fail, and the "__type" next to it is
    // not used as a fallback.
    EXPECT_EQ(builder()->buildNode(parse(R"({"__instance": "parts/missing.json", "__type": "rec"})")), nullptr);
}

// A node is offered to the owner after its children: "icon" before "title", then "button", and
// "root" last. The child with an empty name makes no request. An owner that gets a name can
// therefore count on the named nodes below it having been offered already.
TEST_F(UIBuilderTest, OwnerBindsArePostOrder) {
    writeBase();
    package.write("ui/custom/screen.json",
                  R"({"__type": "rec", "__bind_to_owner": "root", "__children": [
                        {"__type": "rec", "__bind_to_owner": "title", "__children": [{"__type": "rec", "__bind_to_owner": "icon"}]},
                        {"__type": "rec", "__bind_to_owner": ""},
                        {"__type": "rec", "__bind_to_owner": "button"}]})");
    ASSERT_TRUE(initBuilder());
    engine::Retained<Owner> owner = new Owner();
    // Retained has taken its own reference, so this gives up the one from new and leaves the local
    // variable as the test's only holder.
    owner->release();
    engine::Node* root = builder()->buildNode("screen.json", owner);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(owner->names, (std::vector<std::string>{"icon", "title", "button", "root"}));
    EXPECT_EQ(owner->nodes.back().get(), root);
    // The owner hears once for the build as a whole, with the root, and not once for each node.
    ASSERT_EQ(owner->built.size(), 1u);
    EXPECT_EQ(owner->built[0], root);
    // Every loader was given the owner.
    for (engine::Object* given : recorder->owners) EXPECT_EQ(given, owner.get());

    // An owner hears of a failed build too.
    EXPECT_EQ(builder()->buildNode("missing.json", owner), nullptr);
    EXPECT_EQ(builder()->buildNode(parse(R"({"__type": "no_such_type"})"), owner), nullptr);
    // Two failing builds add a single null entry between them, so not every failure reaches the
    // owner. Code that waits for onNodeBuilt must look at the returned node as well.
    ASSERT_EQ(owner->built.size(), 2u);
    EXPECT_EQ(owner->built[1], nullptr);
}

// Root binds go to the node of the loader whose content is being built, not to the top of the
// file. In the outer holder's content, "deep" and "content" belong to that holder, while "inner"
// sits in a second holder's content and so must not appear in the first one's list.
TEST_F(UIBuilderTest, RootBindsGoToTheInnermostLoaderNode) {
    writeBase();
    package.write("ui/custom/screen.json",
                  R"({"__type": "rec", "__bind_to_root": "top_level", "__children": [
                        {"__type": "holder", "__bind_to_owner": "holder", "__data": {"content":
                           {"__type": "rec", "__bind_to_root": "content", "__bind_to_owner": "content_for_owner",
                            "__children": [{"__type": "rec", "__bind_to_root": "deep"},
                                           {"__type": "holder", "__data": {"content": {"__type": "rec", "__bind_to_root": "inner"}}}]}}}]})");
    ASSERT_TRUE(initBuilder());
    engine::Retained<Owner> owner = new Owner();
    owner->release();
    engine::Node* root = builder()->buildNode("screen.json", owner);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* holder = dynamic_cast<BindingNode*>(root->getChildren()->objectAtIndex(0));
    ASSERT_NE(holder, nullptr);
    // "inner" went to the inner holder; "deep" and "content" (children before parents) to the outer one.
    EXPECT_EQ(holder->names, (std::vector<std::string>{"deep", "content"}));
    // The content is built inside the holder's loader, before the holder itself exists as a
    // finished node, so its owner name comes first. Owner binds pass through the nested build
    // unchanged; only root binds change their receiver.
    EXPECT_EQ(owner->names, (std::vector<std::string>{"content_for_owner", "holder"}));
    // "top_level" in a screen file binds nothing: the owner got only its own names.
}

// Tests the record behind the binds by itself, without a build: binds are collected by name and
// offered to the target when perform is called.
TEST_F(UIBuilderTest, BindItemOffersBindsInFirstAddedOrder) {
    engine::Retained<wrBindItem> item = wrBindItem::create();
    EXPECT_TRUE(item->perform());  // no target, no binds
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    item->addBind("first", a);
    item->addBind("second", b);
    // Adding a known name again replaces its node but keeps its place. The target is later offered
    // "first" with b, then "second", two requests and not three.
    item->addBind("first", b);
    // setTarget has not been called yet and binds are waiting, so perform fails; without binds,
    // the same state counted as success above.
    EXPECT_FALSE(item->perform());  // a target that cannot take binds
    BindingNode* target = BindingNode::create();
    item->setTarget(target);
    // Setting the same target twice must leave it in place, which the next line confirms.
    item->setTarget(target);
    EXPECT_EQ(item->getTarget(), target);
    EXPECT_TRUE(item->perform());
    EXPECT_EQ(target->names, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(target->nodes[0].get(), b);
    target->accept = false;
    // The same binds were accepted a moment ago, so the result follows the target's answer: a
    // refusal makes perform return false.
    EXPECT_FALSE(item->perform());
}

// A node that listens is told of its own build as soon as its loader has made it, before the
// description's children are built and added. Code in onNodeBuilt can therefore not look for those
// children: it sees 0 here, although the finished node has 2.
TEST_F(UIBuilderTest, NodeListenersHearBeforeTheirChildrenExist) {
    writeBase();
    ASSERT_TRUE(initBuilder());
    engine::Node* node = builder()->buildNode(
        parse(R"({"__type": "listening", "__children": [{"__type": "rec"}, {"__type": "rec"}]})"));
    auto* listening = dynamic_cast<BindingNode*>(node);
    ASSERT_NE(listening, nullptr);
    ASSERT_EQ(listening->built.size(), 1u);
    EXPECT_EQ(listening->built[0], node);
    EXPECT_EQ(listening->childrenWhenBuilt[0], 0u);
    EXPECT_EQ(node->getChildrenCount(), 2u);
}

// The first half takes descriptions that fail as a whole and give null: a missing file, an empty
// or absent type, a loader that gives nothing, a type without a loader and a null description. The
// second half puts such failures among good children, where they are skipped one by one.
TEST_F(UIBuilderTest, FailedDescriptionsGiveNullAndFailedChildrenAreSkipped) {
    writeBase();
    ASSERT_TRUE(initBuilder());
    EXPECT_EQ(builder()->buildNode("no/such/file.json"), nullptr);
    EXPECT_EQ(builder()->buildNode(parse(R"({"__type": ""})")), nullptr);
    EXPECT_EQ(builder()->buildNode(parse(R"({"__data": {}})")), nullptr);
    EXPECT_EQ(builder()->buildNode(parse(R"({"__type": "rec", "__data": {"fail": true}})")), nullptr);
    EXPECT_EQ(builder()->buildNodeWithType("unregistered"), nullptr);
    // The cast picks the overload that takes a description; a bare nullptr would fit the file path
    // as well.
    EXPECT_EQ(builder()->buildNode(static_cast<engine::Dictionary*>(nullptr)), nullptr);

    engine::Retained<Owner> owner = new Owner();
    owner->release();
    engine::Node* node = builder()->buildNode(
        parse(R"({"__type": "rec", "__children": [
                   {"__type": "rec", "__data": {"tag": 1}},
                   {"__type": "rec", "__data": {"tag": 2, "fail": true}, "__bind_to_owner": "failed"},
                   {"__type": "nothing"}, "not a description", {"__instance": "gone.json"},
                   {"__type": "rec", "__data": {"tag": 3}}]})"),
        owner);
    // The good children on either side survive in order. This also shows that node is not null,
    // since childTags would give an empty list for null.
    EXPECT_EQ(childTags(node), (std::vector<int>{1, 3}));
    // A bind name on a node that was never made is dropped, so the owner is not offered null under
    // "failed".
    EXPECT_TRUE(owner->names.empty());
}

// A listener hears why a description or a child gives nothing, and where it is; the tree is the
// same as without one.
TEST_F(UIBuilderTest, AProblemListenerHearsWhyAndWhereNothingWasBuilt) {
    writeBase();
    package.write("ui/custom/screen.json", R"({"__type": "rec", "__children": [
        {"__type": "rec", "__data": {"tag": 1}},
        {"__type": "rec", "__data": {"fail": true}},
        {"__type": "nothing"},
        {"__data": {}},
        "not a description",
        {"__instance": "gone.json"},
        {"__type": "rec", "__data": {"fail": true, "reason": "image \"x.png\" is missing"}},
        {"__type": "rec", "__data": {"tag": 2, "reason": "left out a part"}},
        {"__type": "holder", "__data": {"content": {"__type": "rec", "__data": {"fail": true}}},
         "__children": [{"__type": "holder", "__data": {"content": {"__type": "unknown"}}}]}]})");
    ASSERT_TRUE(initBuilder());
    // Built once with no listener attached, to have the plain result to compare with. The
    // comparison below would catch a listener that changed which children are kept.
    engine::Node* quiet = builder()->buildNode("screen.json");
    ASSERT_NE(quiet, nullptr);
    const std::vector<int> tags = childTags(quiet);

    ProblemLog log(package.root());
    // The builder is handed a pointer to a local object here, so the listener has to be detached
    // before the log goes out of scope.
    builder()->setProblemListener(&log);
    engine::Node* node = builder()->buildNode("screen.json");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(childTags(node), tags);
    // The middle part is the path of JSON keys and indices from the file's root. Child 7 appears
    // although it is built, since its loader only reported a part left out. The holder at index 8
    // reports its content before its own child, because the loader runs before the children are
    // built.
    const std::vector<std::string> expected = {
        "ui/custom/screen.json|__children[1]|the \"rec\" loader builds nothing",
        "ui/custom/screen.json|__children[2]|no loader is registered for the \"__type\" \"nothing\"",
        "ui/custom/screen.json|__children[3]|has no \"__type\"",
        "ui/custom/screen.json|__children[4]|is not a description (a JSON object)",
        "ui/custom/screen.json|__children[5]|its \"__instance\" file cannot be read as a JSON object: \"gone.json\"",
        "ui/custom/screen.json|__children[6]|the \"rec\" loader builds nothing: image \"x.png\" is missing",
        "ui/custom/screen.json|__children[7]|left out a part",
        "ui/custom/screen.json|__children[8].__data.content|the \"rec\" loader builds nothing",
        "ui/custom/screen.json|__children[8].__children[0].__data.content|no loader is registered for the \"__type\" \"unknown\"",
    };
    EXPECT_EQ(log.lines, expected);

    // The log only ever grows, so it is emptied before the next group of builds.
    log.lines.clear();
    EXPECT_EQ(builder()->buildNode("missing.json"), nullptr);
    EXPECT_EQ(builder()->buildNodeWithType("nothing"), nullptr);
    // When the file itself cannot be read, the place is empty, as there is no spot in it to point
    // at. A build by type has no file, so the file part is empty and the place is "root".
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "ui/custom/missing.json||cannot be read as a JSON object",
                             "|root|no loader is registered for the \"__type\" \"nothing\""}));

    // Without a listener nothing is kept.
    builder()->setProblemListener(nullptr);
    log.lines.clear();
    // Fails just as before, but with the listener detached the log must stay empty.
    EXPECT_EQ(builder()->buildNodeWithType("nothing"), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

// Why the builder cannot start: the file and what is wrong in it.
TEST_F(UIBuilderTest, AProblemListenerHearsWhyInitFails) {
    struct Case {
        const char* file;
        const char* text;
        const char* problem;
    };
    // The expected lines have the form ProblemLog makes, with the package's directory cut out. The
    // first one needs that cut twice, as it names both files that share the id.
    const Case cases[] = {
        {"ui/templates/t1_copy.json", R"({"__id": "t1"})",
         "ui/templates/t1_copy.json|__id|duplicate template id \"t1\" (also in ui/templates/t1.json)"},
        {"ui/templates/t2.json", R"({"__id": "t2", "__parent": "nowhere"})",
         "ui/templates/t2.json|__parent|names no template: \"nowhere\""},
        {"ui/templates/t2.json", R"({"__id": "t2", "__parent": "t2"})",
         "ui/templates/t2.json|__parent|the chain of parents from \"t2\" runs in a cycle"},
        {"ui/ui_config.json", R"({"templates_path": "templates"})",
         "ui/ui_config.json||needs the strings \"templates_path\" and \"custom_ui_path\""},
        {"ui/ui_config.json", R"(["templates"])", "ui/ui_config.json||cannot be read as a JSON object"},
    };
    for (const Case& c : cases) {
        TestPackage other;
        other.write("ui/ui_config.json", R"({"templates_path": "templates", "custom_ui_path": "custom"})");
        other.write("ui/templates/t1.json", R"({"__id": "t1"})");
        // Replaces or adds one file in a package that would otherwise start, so each case has
        // exactly one thing wrong.
        other.write(c.file, c.text);
        ProblemLog log(other.root());
        builder()->setProblemListener(&log);
        EXPECT_FALSE(builder()->init(other.path("ui/ui_config.json").c_str())) << c.file;
        // Detached straight after the call, because the log dies at the end of each round while
        // the builder lives on.
        builder()->setProblemListener(nullptr);
        // Comparing the whole list also checks the number: one fault gives one report and no
        // follow-up messages.
        EXPECT_EQ(log.lines, std::vector<std::string>{c.problem}) << c.file;
    }
    // A template that cannot be read is left out and said so; the start goes on.
    TestPackage other;
    other.write("ui/ui_config.json", R"({"templates_path": "templates", "custom_ui_path": "custom"})");
    other.write("ui/templates/broken.json", "{not json");
    ProblemLog log(other.root());
    builder()->setProblemListener(&log);
    // An unreadable template is a warning and not a failure: init succeeds and the listener is
    // still told which file was left out.
    EXPECT_TRUE(builder()->init(other.path("ui/ui_config.json").c_str()));
    builder()->setProblemListener(nullptr);
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "ui/templates/broken.json||left out: cannot be read as a JSON object with a string \"__id\""});
}

// Places children on the root's own content size of 200 by 100, not on the 480 by 320 given to the
// build. Child "b" sits at right and top moved by -10 each way: 200 - 10 = 190 and 100 - 10 = 90.
// Child "d" is centred at 100, 50.
TEST_F(UIBuilderTest, ChildrenAreMeasuredOnTheirParentAndOrderedByZ) {
    writeBase();
    package.write("ui/custom/screen.json",
                  R"({"__type": "node", "__data": {"content_size_x": 200, "content_size_y": 100}, "__children": [
                       {"__type": "node", "__bind_to_owner": "a", "__data": {"z_order": 2}},
                       {"__type": "node", "__bind_to_owner": "b", "__data": {"z_order": -1, "offset_x": "right", "offset_y": "top",
                                                                            "position_x": -10, "position_y": -10}},
                       {"__type": "node", "__bind_to_owner": "c", "__data": {"z_order": 2.9}},
                       {"__type": "node", "__bind_to_owner": "d", "__data": {"offset_x": "center", "offset_y": "center"}}]})");
    ASSERT_TRUE(initBuilder());
    engine::Retained<Owner> owner = new Owner();
    owner->release();
    engine::Node* root = builder()->buildNode("screen.json", owner, {480, 320});
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(owner->names.size(), 4u);
    // The owner was offered the children in the order of the file, so the indices follow that
    // order and not the z order the tree ends up with.
    engine::Node* a = owner->nodes[0];
    engine::Node* b = owner->nodes[1];
    engine::Node* c = owner->nodes[2];
    engine::Node* d = owner->nodes[3];
    EXPECT_EQ(b->getPosition(), engine::Point(190, 90));
    EXPECT_EQ(d->getPosition(), engine::Point(100, 50));
    std::vector<engine::Node*> order;
    for (engine::Object* child : *root->getChildren()) order.push_back(static_cast<engine::Node*>(child));
    // Sorted by z: b at -1, d at the template's 0, then a and c. The 2.9 of c is cut to 2, which
    // ties with a, and equal values keep the order of the file.
    EXPECT_EQ(order, (std::vector<engine::Node*>{b, d, a, c}));
    EXPECT_EQ(c->getZOrder(), 2);

    // The root's offsets are measured on the size given to the build.
    engine::Node* centred =
        builder()->buildNode(parse(R"({"__type": "node", "__data": {"offset_x": "center", "offset_y": "top"}})"), nullptr,
                             {480, 320});
    // A root has no parent to measure on, so the size argument takes that role: half of 480 is
    // 240, and "top" is 320.
    EXPECT_EQ(centred->getPosition(), engine::Point(240, 320));
}

// Checks the size that loaders are handed: the root gets the caller's 7 by 8, and its child gets
// the root's content size of 50 by 20 as the loader set it.
TEST_F(UIBuilderTest, ReferenceSizesComeFromTheParentsContentSize) {
    writeBase();
    ASSERT_TRUE(initBuilder());
    builder()->buildNode(parse(R"({"__type": "rec", "__data": {"width": 50, "height": 20},
                                  "__children": [{"__type": "rec"}]})"),
                         nullptr, {7, 8});
    ASSERT_EQ(recorder->sizes.size(), 2u);
    EXPECT_EQ(recorder->sizes[0], engine::Size(7, 8));
    EXPECT_EQ(recorder->sizes[1], engine::Size(50, 20));
}

TEST_F(UIBuilderTest, ABuildLeavesOnlyTheTreeBehind) {
    writeBase();
    package.write("ui/custom/screen.json",
                  R"({"__type": "node", "__children": [{"__type": "node"}, {"__type": "node", "__children": [{"__type": "node"}]}]})");
    ASSERT_TRUE(initBuilder());
    library()->unregisterLoader("rec");  // keep the recorder out of the count
    // Taken after init, so the loaded templates are part of the count. That is what lets the last
    // check compare against it once they have been loaded anew.
    const long before = engine::Object::liveObjectCount();
    {
        // The first build decodes the file and keeps the description.
        engine::AutoreleasePoolScope inner;
        ASSERT_NE(builder()->buildNode("screen.json"), nullptr);
    }
    const long kept = engine::Object::liveObjectCount();
    // The inner pool has released the tree by now, so what remains above the first count is what
    // the builder keeps for the file.
    EXPECT_GT(kept, before);
    {
        engine::AutoreleasePoolScope inner;
        engine::Node* root = builder()->buildNode("screen.json");
        ASSERT_NE(root, nullptr);
        // Four nodes and the children arrays of two of them survive the build's own pool.
        EXPECT_EQ(engine::Object::liveObjectCount() - kept, 6);
        // The one reference belongs to the inner pool; the builder holds none of its own, so the
        // tree goes when that pool does.
        EXPECT_EQ(root->retainCount(), 1u);
    }
    // The second build found the description already kept and added nothing lasting.
    EXPECT_EQ(engine::Object::liveObjectCount(), kept);
    // Starting again forgets the kept descriptions (the templates are loaded anew).
    ASSERT_TRUE(initBuilder());
    EXPECT_EQ(engine::Object::liveObjectCount(), before);
}

// Files are decoded once and kept, yet every build shows the files as they are then: rewritten
// (also to the same size within the same second, or with the old times put back, or replaced by
// another file), a screen or a component builds with its new content; deleted, it builds nothing.
TEST_F(UIBuilderTest, EveryBuildShowsTheFilesAsTheyAreThen) {
    // Each kind of rewrite is tried on a screen and on the component it uses, since both are read
    // from kept descriptions and either could be out of date.
    writeBase();
    ASSERT_TRUE(initBuilder());
    struct Rewrite {
        const char* what;
        std::function<void(const std::string& path, const std::string& text)> apply;
    };
    const Rewrite rewrites[] = {
        {"rewritten in place", [](const std::string& path, const std::string& text) { writeText(path, text); }},
        {"rewritten, old times put back",
         [](const std::string& path, const std::string& text) {
             // The time is read before the write and put back after it, so neither the
             // modification time nor the size tells that the content has changed.
             const auto old = std::filesystem::last_write_time(path);
             writeText(path, text);
             std::filesystem::last_write_time(path, old);
         }},
        {"replaced by another file",
         [](const std::string& path, const std::string& text) {
             const auto old = std::filesystem::last_write_time(path);
             // Written beside the old file and then renamed over it: the path, size and time stay
             // the same, but it is now a different file.
             writeText(path + ".new", text);
             std::filesystem::last_write_time(path + ".new", old);
             std::filesystem::rename(path + ".new", path);
         }},
    };
    // Tags of one digit: every version of a file has the same size.
    auto screenText = [](int tag) {
        return R"({"__type": "rec", "__data": {"tag": )" + std::to_string(tag) + R"(},
                   "__children": [{"__instance": "parts/part.json"}]})";
    };
    auto partText = [](int tag) { return R"({"__type": "rec", "__data": {"tag": )" + std::to_string(tag) + "}}"; };
    const std::string screen = package.path("ui/custom/screen.json");
    const std::string part = package.path("ui/custom/parts/part.json");
    for (const Rewrite& rewrite : rewrites) {
        SCOPED_TRACE(rewrite.what);
        package.write("ui/custom/screen.json", screenText(1));
        package.write("ui/custom/parts/part.json", partText(2));
        engine::Node* node = builder()->buildNode("screen.json");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getTag(), 1);
        EXPECT_EQ(childTags(node), std::vector<int>{2});

        rewrite.apply(screen, screenText(3));
        rewrite.apply(part, partText(4));
        // Confirms that the rewrite kept the size. Without this the test could pass merely because
        // the length had changed.
        ASSERT_EQ(std::filesystem::file_size(screen), screenText(1).size());
        // The first round has to notice the new content; the second shows that this new content,
        // and not the older one, is what is kept from then on.
        for (int round = 0; round < 2; ++round) {
            node = builder()->buildNode("screen.json");
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->getTag(), 3) << round;
            EXPECT_EQ(childTags(node), std::vector<int>{4}) << round;
        }
    }

    // A deleted component gives no node for its instance; a deleted screen builds nothing.
    std::filesystem::remove(part);
    engine::Node* node = builder()->buildNode("screen.json");
    ASSERT_NE(node, nullptr);
    // The screen is still readable, so it builds and the missing instance is skipped like any
    // other failed child.
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_EQ(builder()->getComponentData("parts/part.json"), nullptr);
    std::filesystem::remove(screen);
    EXPECT_EQ(builder()->buildNode("screen.json"), nullptr);
    // Written again, it builds again.
    package.write("ui/custom/screen.json", screenText(5));
    node = builder()->buildNode("screen.json");
    ASSERT_NE(node, nullptr);
    // The earlier failure is not remembered: once the file is back, its new tag is built.
    EXPECT_EQ(node->getTag(), 5);
}

// A loader that writes into the data it is given, as no loader should: it notes what it found,
// then changes a value, a nested dictionary and an array.
class ScribblingLoader : public wrUILoader {
public:
    // The nested objects are fetched first and the data are turned into text before the first
    // change, so found shows what the builder delivered and not this loader's own marks. "style"
    // and "list" may be missing, hence the null checks.
    engine::Node* buildNode(engine::Dictionary* data, engine::Object*, const engine::Size&) override {
        auto* style = wrNodeLoader::getDictionary(data, "style");
        auto* list = engine::objectCast<engine::Array>(data->objectForKey("list"));
        found.push_back(wrKeyedArchiver::archivedDataWithRootObject(data, false)->getString());
        data->setObject(engine::String::create("scribbled"), "note");
        if (style != nullptr) style->setObject(engine::String::create("scribbled"), "colour");
        if (list != nullptr) list->addObject(engine::String::create("scribbled"));
        return engine::Node::create();
    }
    std::vector<std::string> found;  // each build's data as JSON text
};

// Kept descriptions are shared by every build: what one build merges (its instance data, its
// template's data) or what its loader does with its data never reaches another build, nor the
// file's kept description.
TEST_F(UIBuilderTest, BuildsOfOneFileDoNotLeakIntoEachOther) {
    writeBase();
    package.write("ui/templates/tscribble.json", R"({"__id": "tscribble", "__data": {"list": [0], "style": {"size": 1}}})");
    // Kept as a variable because the text is needed twice: for writing the file and, at the end,
    // for checking that the kept description still equals it.
    const char* const card = R"({"__type": "rec", "__data": {"tag": 5, "width": 10, "style": {"colour": "red"}, "list": [1, 2]}})";
    package.write("ui/custom/parts/card.json", card);
    const char* const scribbled = R"({"__type": "scribble", "__data": {"style": {"colour": "red"}, "list": [1]}})";
    package.write("ui/custom/parts/scribbled.json", scribbled);
    package.write("ui/custom/parts/scribbled_t.json", R"({"__type": "tscribble", "__data": {"style": {"colour": "red"}}})");
    package.write("ui/custom/screen.json", R"({"__type": "rec", "__children": [
        {"__instance": "parts/card.json", "__data": {"tag": 6, "style": {"size": 3}, "list": [9]}},
        {"__instance": "parts/card.json", "__data": {"tag": 7}}]})");
    ASSERT_TRUE(initBuilder());
    auto* scribbler = new ScribblingLoader();
    library()->registerLoader("scribble", scribbler);
    library()->registerLoader("tscribble", scribbler);
    // Registered under two names, so the library holds the loader for both; this gives up the
    // reference from new. The raw pointer stays usable until both names are unregistered at the
    // end of the test.
    scribbler->release();

    auto seenAsText = [&](std::size_t index) {
        return wrKeyedArchiver::archivedDataWithRootObject(recorder->seen.at(index), false)->getString();
    };
    // Compared as text, so the order of keys matters too: an overridden key keeps its place in the
    // card, and a new one such as "size" goes to the end of its dictionary.
    const std::string six = R"({"tag":6,"width":10,"style":{"colour":"red","size":3},"list":[9]})";
    const std::string seven = R"({"tag":7,"width":10,"style":{"colour":"red"},"list":[1,2]})";
    for (int round = 0; round < 2; ++round) {
        // Both instances in one build, then each in a build of its own.
        recorder->seen.clear();
        ASSERT_NE(builder()->buildNode("screen.json"), nullptr);
        // Index 0 is the screen's own root; the two card instances follow at 1 and 2.
        ASSERT_EQ(recorder->seen.size(), 3u);
        EXPECT_EQ(seenAsText(1), six) << round;
        EXPECT_EQ(seenAsText(2), seven) << round;
        // The two instances are built here in the opposite order to the screen, so each is seen
        // once before and once after the other. Entries 3 and 4 are therefore "seven" and then
        // "six".
        ASSERT_NE(builder()->buildNode(parse(R"({"__instance": "parts/card.json", "__data": {"tag": 7}})")), nullptr);
        ASSERT_NE(builder()->buildNode(parse(R"({"__instance": "parts/card.json", "__data": {"tag": 6,
                                                 "style": {"size": 3}, "list": [9]}})")), nullptr);
        EXPECT_EQ(seenAsText(3), seven) << round;
        EXPECT_EQ(seenAsText(4), six) << round;
        // With no template and with one, built alone and as an instance.
        ASSERT_NE(builder()->buildNode("parts/scribbled.json"), nullptr);
        ASSERT_NE(builder()->buildNode(parse(R"({"__instance": "parts/scribbled.json"})")), nullptr);
        ASSERT_NE(builder()->buildNode("parts/scribbled_t.json"), nullptr);
    }
    const std::string plain = R"({"style":{"colour":"red"},"list":[1]})";
    const std::string templated = R"({"list":[0],"style":{"size":1,"colour":"red"}})";
    // Three builds a round over two rounds give six entries. The loader marks its data each time,
    // so a shared dictionary or array would show "scribbled" in one of the later texts.
    EXPECT_EQ(scribbler->found, (std::vector<std::string>{plain, plain, templated, plain, plain, templated}));

    // The kept descriptions are still the files'; what getComponentData gives is the caller's own.
    for (const auto& [name, text] : {std::pair{"parts/card.json", card}, std::pair{"parts/scribbled.json", scribbled}}) {
        engine::Dictionary* data = builder()->getComponentData(name);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_TRUE(data->isEqual(parse(text))) << name;
        // Empties the dictionary that was handed out, then asks again: a full answer shows that
        // the caller got a copy and can change it freely.
        data->removeAllObjects();
        EXPECT_TRUE(builder()->getComponentData(name)->isEqual(parse(text))) << name;
    }
    // The template's list still has its one element and its style no colour, although both merging
    // and the loader wrote to dictionaries derived from them.
    EXPECT_TRUE(builder()->getTemplate("tscribble")->getData()->isEqual(parse(R"({"list": [0], "style": {"size": 1}})")));
    // TearDown knows only the fixture's own six names, so these two have to be removed here.
    library()->unregisterLoader("scribble");
    library()->unregisterLoader("tscribble");
}

// Component paths are relative to the custom directory, and a missing file gives null. The second
// half reads template files directly, without the builder.
TEST_F(UIBuilderTest, ComponentDataAndTemplateFiles) {
    writeBase();
    package.write("ui/custom/a/b.json", R"({"__type": "node", "x": 1})");
    ASSERT_TRUE(initBuilder());
    engine::Dictionary* data = builder()->getComponentData("a/b.json");
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(wrNodeLoader::getString(data, "__type"), "node");
    EXPECT_EQ(builder()->getComponentData("a/none.json"), nullptr);

    const std::string file = package.write("t.json", R"({"__id": "x", "__parent": "y", "__data": {"k": 1}, "__children": []})");
    wrUITemplate* item = wrUITemplate::create(file.c_str());
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->getID(), "x");
    // No template "y" exists here. Reading a single file only stores the parent's name; whether it
    // can be found is checked when the builder starts.
    EXPECT_STREQ(item->getParent(), "y");
    EXPECT_NE(item->getData(), nullptr);
    EXPECT_NE(item->getChildren(), nullptr);
    // The id must be a string, so the number 5 makes the file no template at all.
    EXPECT_EQ(wrUITemplate::create(package.write("n.json", R"({"__id": 5})").c_str()), nullptr);
    EXPECT_EQ(wrUITemplate::create(package.path("none.json").c_str()), nullptr);
}

// Templates and components can make a tree endless or exponentially large: a type whose template
// children are of its own type, a component whose child instances it again, a loader's content
// of its own type, or plain deep nesting. Each such build stops at the builder's limits and
// gives null as a whole; builds within the limits still work, and so does the next build.
TEST_F(UIBuilderTest, EndlessOrHugeTreesStopAtTheLimits) {
    // The three templates and self.json each lead back to themselves by a different way: one
    // child, two children doubling at each level, loader content, and a component instance. None
    // of them ends by itself, so only the builder's limits can stop them.
    writeBase();
    package.write("ui/templates/t1.json", R"({"__id": "t1", "__children": [{"__type": "t1"}]})");
    package.write("ui/templates/t2.json", R"({"__id": "t2", "__children": [{"__type": "t2"}, {"__type": "t2"}]})");
    package.write("ui/templates/holder.json", R"({"__id": "holder", "__data": {"content": {"__type": "holder"}}})");
    package.write("ui/custom/self.json", R"({"__type": "rec", "__children": [{"__instance": "self.json"}]})");
    package.write("ui/custom/fine.json", R"({"__type": "rec", "__children": [{"__type": "rec"}, {"__type": "rec"}]})");
    // Nested exactly as deep as allowed, and one level deeper.
    auto nested = [](unsigned levels) {
        // Opens that many nodes and then closes them again, so nested(2) is a root with one child
        // whose own "__children" array is empty. The depth equals levels, counting the root.
        std::string text;
        for (unsigned i = 0; i < levels; ++i) text += R"({"__type": "rec", "__children": [)";
        for (unsigned i = 0; i < levels; ++i) text += "]}";
        return text;
    };
    package.write("ui/custom/deepest.json", nested(wrUIBuilder::kMaxBuildDepth));
    package.write("ui/custom/too-deep.json", nested(wrUIBuilder::kMaxBuildDepth + 1));
    // Wide but flat: one node too many.
    std::string wide = R"({"__type": "rec", "__children": [)";
    // The loop writes as many children as a build may have nodes, and the root makes it one too
    // many. The comma is left out before the first child only.
    for (std::size_t i = 0; i < wrUIBuilder::kMaxNodesPerBuild; ++i) wide += std::string(i ? "," : "") + R"({"__type": "rec"})";
    package.write("ui/custom/too-wide.json", wide + "]}");
    ASSERT_TRUE(initBuilder());

    struct Case {
        const char* what;
        std::function<engine::Node*()> build;
        bool built;
    };
    const Case cases[] = {
        {"template child of its own type", [] { return builder()->buildNodeWithType("t1"); }, false},
        {"two template children of its own type", [] { return builder()->buildNodeWithType("t2"); }, false},
        {"loader content of its own type", [] { return builder()->buildNodeWithType("holder"); }, false},
        {"component instancing itself", [] { return builder()->buildNode("self.json"); }, false},
        {"nested one level too deep", [] { return builder()->buildNode("too-deep.json"); }, false},
        {"one node too many", [] { return builder()->buildNode("too-wide.json"); }, false},
        {"nested as deep as allowed", [] { return builder()->buildNode("deepest.json"); }, true},
        {"a small screen", [] { return builder()->buildNode("fine.json"); }, true},
    };
    for (const Case& c : cases) {
        // Each case gets its own pool, so its nodes are gone before the next large tree is built.
        engine::AutoreleasePoolScope scope;
        engine::Node* node = c.build();
        // A failed child is normally skipped and the rest is kept. Going over a limit is
        // different: the build gives null as a whole, not a tree cut short.
        EXPECT_EQ(node != nullptr, c.built) << c.what;
        // A small build straight after each case shows that the depth and node counts start afresh
        // and that nothing of the stopped build is left over.
        engine::Node* after = builder()->buildNode("fine.json");
        ASSERT_NE(after, nullptr) << "after " << c.what;
        EXPECT_EQ(after->getChildrenCount(), 2u) << "after " << c.what;
    }
    // The deepest allowed tree really has every level.
    engine::Node* node = builder()->buildNode("deepest.json");
    unsigned depth = 0;
    // Follows the first child down and counts nodes, the root included. A null root would give 0,
    // so the comparison below also covers a failed build.
    for (; node != nullptr; ++depth) {
        node = node->getChildrenCount() ? static_cast<engine::Node*>(node->getChildren()->objectAtIndex(0)) : nullptr;
    }
    EXPECT_EQ(depth, wrUIBuilder::kMaxBuildDepth);
}

// The name is chosen in a fixed order: the owner bind, then the root bind, then the instance path,
// and otherwise an empty string. An empty owner bind counts as absent, so the root bind "field" is
// used in that case.
TEST_F(UIBuilderTest, NodesKeepTheNameTheyWereBuiltUnder) {
    writeBase();
    package.write("ui/custom/parts/card.json", R"({"__type": "rec"})");
    ASSERT_TRUE(initBuilder());
    struct Case {
        const char* description;
        const char* name;
    };
    const Case cases[] = {
        {R"({"__type": "rec"})", ""},
        {R"({"__type": "rec", "__bind_to_owner": "play"})", "play"},
        {R"({"__type": "rec", "__bind_to_root": "field"})", "field"},
        {R"({"__type": "rec", "__bind_to_owner": "play", "__bind_to_root": "field"})", "play"},
        {R"({"__type": "rec", "__bind_to_owner": "", "__bind_to_root": "field"})", "field"},
        {R"({"__instance": "parts/card.json"})", "parts/card.json"},
        {R"({"__instance": "parts/card.json", "__bind_to_owner": "card"})", "card"},
    };
    for (const Case& c : cases) {
        // No owner is passed, so nobody takes the binds; the name is set on the node all the same.
        engine::Node* node = builder()->buildNode(parse(c.description));
        ASSERT_NE(node, nullptr) << c.description;
        EXPECT_EQ(node->getBuildName(), c.name) << c.description;
    }
}
