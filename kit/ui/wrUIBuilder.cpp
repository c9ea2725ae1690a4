/*
 * Builds node trees from JSON descriptions that can instance component files and inherit from
 * templates. init loads and checks the templates and must succeed before the buildNode variants do
 * anything. These all run buildComponentWithData, which sets the limits and the memory pool of a
 * build and starts a recursive step: resolve the description, merge template data, run the loader
 * of the type, then build the children. Flattened templates and shared descriptions are reused, so
 * loaders get copies of the data. Stacks of bind records and of places for problem reports follow
 * the recursion.
 */
#include "kit/ui/wrUIBuilder.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/JniHelper.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/ui/wrBindItem.h"
#include "kit/ui/wrUIBuilderListener.h"
#include "kit/ui/wrUILoader.h"
#include "kit/ui/wrUILoaderLibrary.h"
#include "kit/ui/wrUINodeBinding.h"
#include "kit/ui/wrUITemplate.h"

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace wrenlib {

namespace {

// Null stands for an absent key as well as for a value of another kind; the text belongs to the
// dictionary's string.
const char* stringFor(const engine::Dictionary* dictionary, const char* key) {
    if (dictionary == nullptr) return nullptr;
    auto* value = engine::objectCast<engine::String>(dictionary->objectForKey(key));
    return value != nullptr ? value->getCString() : nullptr;
}

bool isNonEmpty(const char* text) { return text != nullptr && text[0] != '\0'; }

// "dir" + "/" + "name"; just the name when there is no directory part.
std::string joinPath(const std::string& directory, const std::string& name) {
    return directory.empty() ? name : directory + "/" + name;
}

// The value as a T (a dictionary or an array), or null. Nearly every value of a description is
// a boxed leaf, told apart by the address of its exact type's type_info before the general cast
// (which also covers a type_info that is not unique).
template <typename T>
T* containerCast(engine::Object* value) {
    if (value == nullptr) return nullptr;
    const std::type_info* type = &typeid(*value);
    if (type == &typeid(T)) return static_cast<T*>(value);
    if (type == &typeid(engine::String) || type == &typeid(engine::Float) || type == &typeid(engine::Bool)) {
        return nullptr;
    }
    // Classes derived from T also get here, since their exact type matches none of the above.
    return dynamic_cast<T*>(value);
}

// Dictionaries and arrays copied all the way down; leaf values (immutable) shared.
engine::Object* copyContainers(engine::Object* value) {
    if (auto* dictionary = containerCast<engine::Dictionary>(value)) {
        engine::Dictionary* copy = engine::Dictionary::create();
        copy->reserve(dictionary->count());
        for (const auto& entry : *dictionary) copy->setObject(copyContainers(entry.value), entry.stringKey);
        return copy;
    }
    if (auto* array = containerCast<engine::Array>(value)) {
        engine::Array* copy = engine::Array::createWithCapacity(array->count());
        for (engine::Object* element : *array) copy->addObject(copyContainers(element));
        return copy;
    }
    // Null ends here too, as both casts reject it, so copying an unreadable description gives null
    // again.
    return value;
}

engine::Dictionary* deepCopy(engine::Dictionary* source) {
    return static_cast<engine::Dictionary*>(copyContainers(source));
}

// The templates from the farthest ancestor down to `item`.
std::vector<wrUITemplate*> chainOf(const engine::Dictionary* templates, wrUITemplate* item) {
    std::vector<wrUITemplate*> chain;
    std::set<wrUITemplate*> seen;
    // The set ends the loop at a template met twice, and an unknown parent ends it with null. If c
    // has the parent b and b has the parent a, inserting at the front gives a, b, c.
    while (item != nullptr && seen.insert(item).second) {
        chain.insert(chain.begin(), item);
        const char* parent = item->getParent();
        if (!isNonEmpty(parent)) break;
        item = engine::objectCast<wrUITemplate>(templates->objectForKey(parent));
    }
    return chain;
}

} // namespace

// Created on the first call and shared from then on, so templates and caches are common to all
// users.
wrUIBuilder* wrUIBuilder::sharedUIBuilder() {
    static wrUIBuilder instance;
    return &instance;
}

wrUIBuilder::wrUIBuilder() = default;

wrUIBuilder::~wrUIBuilder() { purge(); }

// Drops everything init and the builds have stored, but leaves the problem listener in place. May
// run while a build is going on: the recursive step holds the bind stack itself.
void wrUIBuilder::purge() {
    m_templatesPath.reset();
    m_customUIPath.reset();
    m_templates.reset();
    m_bindStack.reset();
    m_descriptions.clear();
    m_buildFiles.clear();
    // Keyed by template pointer, so it has to go together with the templates it was merged from.
    m_flatTemplates.clear();
    m_ready = false;
}

// Loads and checks everything in locals and touches the members only after the last check, so a
// failed call leaves an earlier configuration working.
bool wrUIBuilder::init(const char* path) {
    if (path == nullptr) return false;
    engine::AutoreleasePoolScope pool;

    engine::FileUtils* files = engine::FileUtils::getInstance();
    auto* config = engine::objectCast<engine::Dictionary>(
        wrKeyedArchiver::unarchiveObjectWithFile(nullptr, files->fullPathForFilename(path).c_str()));
    if (config == nullptr) {
        tell(path, "", "cannot be read as a JSON object");
        return false;
    }

    const std::string given(path);
    // The configured names are relative to the configuration's own directory: "ui/config.json"
    // with the templates path "templates" gives "ui/templates", and a plain "config.json" gives
    // "templates".
    const std::size_t slash = given.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : given.substr(0, slash);
    const char* templatesName = stringFor(config, "templates_path");
    const char* customName = stringFor(config, "custom_ui_path");
    if (templatesName == nullptr || customName == nullptr) {
        tell(path, "", "needs the strings \"templates_path\" and \"custom_ui_path\"");
        return false;
    }
    const std::string templatesPath = joinPath(directory, templatesName);
    const std::string customPath = joinPath(directory, customName);

    // Null means that the host gave no usable answer. An empty array is accepted and gives a
    // builder without templates.
    engine::Array* paths = getAllFilesInDirectory(files->fullPathForFilename(templatesPath).c_str());
    if (paths == nullptr) {
        tell(templatesPath, "", "the templates directory cannot be listed (the host gives no \"files\" array)");
        return false;
    }

    engine::Dictionary* templates = engine::Dictionary::create();
    std::unordered_map<std::string, std::string> fileOf;  // template id -> its file
    for (engine::Object* entry : *paths) {
        auto* file = engine::objectCast<engine::String>(entry);
        if (file == nullptr) continue;
        const std::string& name = file->getString();
        const std::size_t dot = name.rfind('.');
        // A name without a dot is compared whole, and the match is case-sensitive, so "JSON" is
        // passed over.
        const std::string extension = dot == std::string::npos ? name : name.substr(dot + 1);
        if (extension != "json") continue;
        wrUITemplate* item = wrUITemplate::create(name.c_str());
        // An unreadable file alone does not stop init, but the parent check below fails if another
        // template names the one left out.
        if (item == nullptr) {
            tell(name, "", "left out: cannot be read as a JSON object with a string \"__id\"");
            continue;
        }
        if (templates->objectForKey(item->getID()) != nullptr) {
            tell(name, "__id", std::string("duplicate template id \"") + item->getID() + "\" (also in " +
                                   fileOf[item->getID()] + ")");
            return false;
        }
        templates->setObject(item, item->getID());
        fileOf[item->getID()] = name;
    }
    // Needs a pass of its own, because a parent may come from a file listed after its child.
    for (const auto& entry : *templates) {
        const char* parent = static_cast<wrUITemplate*>(entry.value)->getParent();
        if (isNonEmpty(parent) && templates->objectForKey(parent) == nullptr) {
            tell(fileOf[entry.stringKey], "__parent", std::string("names no template: \"") + parent + "\"");
            return false;
        }
    }
    // A cycle among parents would make every chain through it endless.
    for (const auto& entry : *templates) {
        // A fresh set for each start. With a and b as each other's parents, the walk from a
        // inserts a, then b, and stops at the second a. A chain that only leads into a cycle is
        // caught as well.
        std::set<std::string> seen;
        auto* item = static_cast<wrUITemplate*>(entry.value);
        while (item != nullptr && isNonEmpty(item->getParent())) {
            if (!seen.insert(item->getID()).second) {
                tell(fileOf[entry.stringKey], "__parent",
                     "the chain of parents from \"" + entry.stringKey + "\" runs in a cycle");
                return false;
            }
            item = engine::objectCast<wrUITemplate>(templates->objectForKey(item->getParent()));
        }
    }

    // Must come before the assignments, as it resets the same members. It also clears the caches
    // made from the old templates, which would otherwise answer for the new ones.
    purge();
    m_templatesPath = engine::String::create(templatesPath);
    m_customUIPath = engine::String::create(customPath);
    m_templates = templates;
    m_bindStack = engine::Array::create();
    m_ready = true;
    return true;
}

// The host answers with one text, decoded here into a dictionary whose "files" entry is the list.
// A null path, no answer or another shape all give null.
engine::Array* wrUIBuilder::getAllFilesInDirectory(const char* path) {
    if (path == nullptr) return nullptr;
    engine::String* text = engine::JniHelper::callStaticStringMethod(
        "com/wrenlib/wrUIKit", "getPathsForAllTemplates", "(Ljava/lang/String;)Ljava/lang/String;", path);
    if (text == nullptr) return nullptr;
    auto* answer = engine::objectCast<engine::Dictionary>(wrKeyedArchiver::unarchiveObjectWithData(nullptr, text));
    return answer != nullptr ? engine::objectCast<engine::Array>(answer->objectForKey("files")) : nullptr;
}

// Gives a new array, empty rather than null when no templates are loaded.
engine::Array* wrUIBuilder::getLoadedTemplatesIDs() const {
    engine::Array* ids = engine::Array::create();
    if (m_templates) {
        for (const auto& entry : *m_templates) ids->addObject(engine::String::create(entry.stringKey));
    }
    return ids;
}

wrUITemplate* wrUIBuilder::getTemplate(const char* id) const {
    if (!m_templates || id == nullptr) return nullptr;
    return engine::objectCast<wrUITemplate>(m_templates->objectForKey(id));
}

engine::Dictionary* wrUIBuilder::getSharedComponentData(const char* name) const {
    if (!m_customUIPath || name == nullptr) return nullptr;
    // During a build the first answer for a name is kept, null included, so repeated instances see
    // the same description and an unreadable file is not tried again. Outside a build nothing is
    // stored here, since only the end of an outermost build or a purge clears the map. Callers
    // share the result and must not change it.
    const bool building = m_depth > 0;
    if (building) {
        if (auto found = m_buildFiles.find(name); found != m_buildFiles.end()) return found->second;
    }
    engine::Dictionary* description = m_descriptions.get(
        engine::FileUtils::getInstance()->fullPathForFilename(m_customUIPath->getString() + "/" + name));
    if (building) m_buildFiles.emplace(name, description);
    return description;
}

engine::Dictionary* wrUIBuilder::getComponentData(const char* name) const {
    // The caller owns these containers and may change them without touching the shared
    // description.
    return static_cast<engine::Dictionary*>(copyContainers(getSharedComponentData(name)));
}

namespace {

// One value of a merge's source stored into its target under the key.
void mergeValue(engine::Dictionary* target, const std::string& key, engine::Object* value) {
    // Two dictionaries under the same key are merged: {x: 1} in the target and {y: 2} in the
    // source give {x: 1, y: 2}. Whatever else the target holds there is replaced by a copy,
    // because a later merge writes into the target's dictionaries in place and would otherwise
    // change the source.
    if (auto* sourceDictionary = containerCast<engine::Dictionary>(value)) {
        if (auto* targetDictionary = containerCast<engine::Dictionary>(target->objectForKey(key))) {
            wrUIBuilder::mergeDictionaries(targetDictionary, sourceDictionary);
        } else {
            target->setObject(deepCopy(sourceDictionary), key);
        }
    } else if (containerCast<engine::Array>(value) != nullptr) {
        // Replaced whole, by a copy that is the target's own.
        target->setObject(copyContainers(value), key);
    } else {
        target->setObject(value, key);
    }
}

} // namespace

// The source wins on equal keys, and keys found only in the target stay. Nested dictionaries of
// the target change in place, so they must not be shared with anyone who expects them to stay as
// they are.
void wrUIBuilder::mergeDictionaries(engine::Dictionary* target, const engine::Dictionary* source) {
    if (target == nullptr || source == nullptr) return;
    for (const auto& entry : *source) mergeValue(target, entry.stringKey, entry.value);
}

// Merges the whole parent chain of a template once and keeps the result. Ancestors come first, so
// data of a nearer template override theirs, while children add up: [a] from the parent and [b] of
// its own give [a, b]. The reference points into the cache; do not change what it holds or use it
// after a purge.
const wrUIBuilder::FlatTemplate& wrUIBuilder::flatten(wrUITemplate* item) const {
    auto found = m_flatTemplates.find(item);
    if (found != m_flatTemplates.end()) return found->second;
    engine::AutoreleasePoolScope pool;
    FlatTemplate flat{item, engine::Dictionary::create(), engine::Array::create()};
    if (m_templates && item != nullptr) {
        for (wrUITemplate* level : chainOf(m_templates, item)) {
            mergeDictionaries(flat.data, level->getData());
            // Only the list is new; the child descriptions in it are still the template's own.
            if (level->getChildren()) flat.children->addObjectsFromArray(level->getChildren());
        }
    }
    return m_flatTemplates.emplace(item, std::move(flat)).first->second;
}

// Merging the chain level by level into a new dictionary gives a dictionary equal to the
// flattened chain's, holding dictionaries of its own: so a copy of the flattened data is merged
// into instead.
engine::Dictionary* wrUIBuilder::getFullDataWithTemplate(wrUITemplate* item, engine::Dictionary* data) const {
    engine::Dictionary* full = deepCopy(flatten(item).data);
    // Merged last so that the description's data win over the templates'. Null data leave the
    // template values as they are.
    mergeDictionaries(full, data);
    return full;
}

engine::Array* wrUIBuilder::getFullChildrenWithTemplate(wrUITemplate* item, engine::Array* children) const {
    engine::Array* inherited = flatten(item).children;
    // The caller's own array comes back here, possibly null, so treat the result as read-only.
    if (inherited->empty()) return children;
    engine::Array* full = engine::Array::createWithCapacity(inherited->count() + (children ? children->count() : 0));
    full->addObjectsFromArray(inherited);
    if (children) full->addObjectsFromArray(children);
    return full;
}

// Gives the description itself when it instances nothing, null when the component cannot be read,
// and else a new dictionary of both. "__instance" is carried over into the result, where it can
// serve as the build name. An "__instance" inside the component file is not followed.
engine::Dictionary* wrUIBuilder::resolveInstance(engine::Dictionary* description) const {
    const char* instance = stringFor(description, "__instance");
    if (instance == nullptr) return description;
    engine::Dictionary* component = getSharedComponentData(instance);
    if (component == nullptr) return nullptr;
    // Merged as mergeDictionaries merges, but for the children: the builder only reads those, so
    // the lists are joined, not copied.
    engine::Dictionary* resolved = engine::Dictionary::create();
    // The description comes second so that its entries override the component's, "__type"
    // included.
    for (const engine::Dictionary* source : {component, description}) {
        for (const auto& entry : *source) {
            if (entry.stringKey != "__children") mergeValue(resolved, entry.stringKey, entry.value);
        }
    }
    engine::Object* own = description->objectForKey("__children");
    engine::Object* children = own != nullptr ? own : component->objectForKey("__children");
    // The component's children come before the description's own: [a, b] and [c] give [a, b, c].
    // The elements still belong to the shared descriptions, so nothing may write to them.
    if (auto* componentChildren = containerCast<engine::Array>(component->objectForKey("__children"))) {
        auto* ownChildren = containerCast<engine::Array>(own);
        engine::Array* joined =
            engine::Array::createWithCapacity(componentChildren->count() + (ownChildren ? ownChildren->count() : 0));
        joined->addObjectsFromArray(componentChildren);
        if (ownChildren != nullptr) joined->addObjectsFromArray(ownChildren);
        children = joined;
    }
    if (children != nullptr) resolved->setObject(children, "__children");
    return resolved;
}

// One level of the recursion, run inside the caller's pool. The order matters to the code being
// called: the loader makes the node, the node takes the binds of its inner content, onNodeBuilt
// runs while the described children are still missing, then the children are built and added, and
// last the node itself is bound. Null means that nothing was built.
engine::Node* wrUIBuilder::buildComponentWithDataImpl(engine::Dictionary* description, engine::Object* owner,
                                                      const engine::Size& size) {
    // Only looked after with a listener: the game's builds keep no record.
    const bool recording = m_problemListener != nullptr;
    // Removes the place on each way out; without recording the pointer stays null and the
    // destructor does nothing.
    struct Placed {
        std::vector<Place>* places;
        ~Placed() {
            if (places != nullptr) places->pop_back();
        }
    } placed{nullptr};
    if (recording) {
        m_places.push_back(placeOf(description));
        placed.places = &m_places;
    }
    // placeOf has used it by now. Left set, it would make content that the loader builds look like
    // an entry of the children list.
    m_childSegment.clear();
    auto fail = [&](const std::string& reason) -> engine::Node* {
        if (recording) tell(m_places.back().file, m_places.back().path, reason);
        return nullptr;
    };

    // After the limit is hit, the remaining siblings end here without further reports.
    if (!m_bindStack || m_overLimit) return nullptr;
    if (description == nullptr) return fail("is not a description (a JSON object)");
    // The depth covers builds nested inside loaders, and the count covers the whole outermost
    // build. A component that instances itself would otherwise recurse until the stack runs out.
    // The flag makes buildComponentWithData give up the whole tree, not just this branch.
    if (m_depth >= kMaxBuildDepth || m_nodesBuilt >= kMaxNodesPerBuild) {
        m_overLimit = true;
        return fail("the build stops here: it goes past " + std::to_string(kMaxBuildDepth) +
                    " nested descriptions or " + std::to_string(kMaxNodesPerBuild) + " nodes, so it gives nothing");
    }
    // Holds the depth up for the whole call, which is also how a build started by a loader is
    // known not to be the outermost.
    struct Level {
        unsigned& depth;
        explicit Level(unsigned& d) : depth(d) { ++depth; }
        ~Level() { --depth; }
    } level(m_depth);

    engine::Dictionary* resolved = resolveInstance(description);
    // Null only comes back after "__instance" was found to be a string, so the message can use
    // that string unchecked.
    if (resolved == nullptr) {
        return fail(std::string("its \"__instance\" file cannot be read as a JSON object: \"") +
                    stringFor(description, "__instance") + "\"");
    }

    const char* type = stringFor(resolved, "__type");
    if (!isNonEmpty(type)) return fail("has no \"__type\"");
    wrUILoader* loader = wrUILoaderLibrary::sharedUILoadelLibrary()->getLoader(type);
    if (loader == nullptr) {
        return fail(std::string("no loader is registered for the \"__type\" \"") + type + "\"");
    }

    auto* data = engine::objectCast<engine::Dictionary>(resolved->objectForKey("__data"));
    auto* children = engine::objectCast<engine::Array>(resolved->objectForKey("__children"));
    // Loader and template are looked up by the same name, but only the loader is required.
    if (wrUITemplate* item = getTemplate(type)) {
        data = getFullDataWithTemplate(item, data);
        children = getFullChildrenWithTemplate(item, children);
    } else {
        // The loader's data belong to this build alone, also when no template is merged in.
        data = data != nullptr ? deepCopy(data) : engine::Dictionary::create();
    }

    // The record stays reachable through the stack while the loader runs; keep our own reference
    // so that a nested purge cannot free it under us.
    engine::Retained<engine::Array> stack = m_bindStack.get();
    // Pushed before the loader runs, so that root binds of content the loader builds are collected
    // for this node and not for one further out.
    engine::Retained<wrBindItem> record = wrBindItem::create();
    stack->addObject(record);
    // Lets placeOf find content by its key in these data; cleared as soon as the loader returns.
    if (recording) m_places.back().data = data;
    engine::Node* node = loader->buildNode(data, owner, size);
    if (recording) {
        m_places.back().data = nullptr;
        const std::string reasons = std::move(m_places.back().reasons);
        m_places.back().reasons.clear();
        if (node == nullptr) {
            fail(std::string("the \"") + type + "\" loader builds nothing" + (reasons.empty() ? "" : ": " + reasons));
        } else if (!reasons.empty()) {
            // The node is kept: here the call only reports the loader's remarks, and its null is
            // ignored.
            fail(reasons);
        }
    }
    if (node == nullptr) {
        // Without this the stale record would collect root binds meant for an enclosing loader.
        stack->removeLastObject();
        return nullptr;
    }
    ++m_nodesBuilt;
    // The target is known only now, after the inner content has already been collected.
    record->setTarget(node);
    record->perform();
    // Removed before the children are built, so their root binds skip this node and go to the
    // enclosing loader's record.
    stack->removeLastObject();

    // The name it is bound under (to its owner, else to the root), else the component it instances.
    const char* bindName = stringFor(resolved, "__bind_to_owner");
    if (!isNonEmpty(bindName)) bindName = stringFor(resolved, "__bind_to_root");
    if (!isNonEmpty(bindName)) bindName = stringFor(resolved, "__instance");
    if (isNonEmpty(bindName)) node->setBuildName(bindName);

    if (auto* listener = dynamic_cast<wrUIBuilderListener*>(node)) listener->onNodeBuilt(node);

    if (children != nullptr) {
        // Children measure their named offsets on this size, read after the loader and onNodeBuilt
        // have run.
        const engine::Size childSize = node->getContentSize();
        std::size_t index = 0;
        for (engine::Object* entry : *children) {
            if (recording) m_childSegment = "__children[" + std::to_string(index++) + "]";
            engine::Node* child =
                buildComponentWithDataImpl(engine::objectCast<engine::Dictionary>(entry), owner, childSize);
            // A child that fails is left out while its siblings are still built.
            if (child != nullptr) node->addChild(child);
        }
    }

    const char* rootName = stringFor(resolved, "__bind_to_root");
    // The last record now belongs to the loader whose content is being built. In an outermost
    // build the stack is empty and the name serves only as the build name.
    if (isNonEmpty(rootName) && !stack->empty()) {
        static_cast<wrBindItem*>(stack->lastObject())->addBind(rootName, node);
    }
    const char* ownerName = stringFor(resolved, "__bind_to_owner");
    if (isNonEmpty(ownerName)) {
        // Runs after the children, so an owner binding p with the children a and b is asked for a,
        // b and then p.
        if (auto* binding = dynamic_cast<wrUINodeBinding*>(owner)) binding->onBindRequest(ownerName, node);
    }
    return node;
}

engine::Node* wrUIBuilder::buildComponentWithData(engine::Dictionary* description, engine::Object* owner,
                                                  const engine::Size& size) {
    // A loader's build for its own content is part of the build that runs it.
    const bool outermost = m_depth == 0;
    // Nested builds add to the counts of the outermost one; resetting them here would let a loader
    // get past the limits.
    if (outermost) {
        m_nodesBuilt = 0;
        m_overLimit = false;
    }
    engine::AutoreleasePool::push();
    engine::Node* node = buildComponentWithDataImpl(description, owner, size);
    // The next build asks for its files anew.
    if (outermost) m_buildFiles.clear();
    if (m_overLimit) node = nullptr;
    // The pool would free the node on pop, as nothing else needs to hold it yet. The extra
    // reference carries it over and autorelease hands it to the caller's pool.
    if (node != nullptr) node->retain();
    engine::AutoreleasePool::pop();
    if (node != nullptr) node->autorelease();
    // The owner also hears of a failed build, with null, and of builds nested in loaders.
    if (auto* listener = dynamic_cast<wrUIBuilderListener*>(owner)) listener->onNodeBuilt(node);
    return node;
}

engine::Node* wrUIBuilder::buildNode(engine::Dictionary* description, engine::Object* owner,
                                     const engine::Size& size) {
    if (!m_ready) return nullptr;
    engine::FileUtils::LookupScope lookups;
    return buildComponentWithData(description, owner, size);
}

engine::Node* wrUIBuilder::buildNode(const char* file, engine::Object* owner, const engine::Size& size) {
    if (!m_ready || file == nullptr) return nullptr;
    engine::FileUtils::LookupScope lookups;
    engine::AutoreleasePool::push();
    // Retained before the pool is popped, so the description outlives it and lasts for the whole
    // build.
    engine::Retained<engine::Dictionary> description = getSharedComponentData(file);
    engine::AutoreleasePool::pop();
    if (!description) {
        tell(m_customUIPath->getString() + "/" + file, "", "cannot be read as a JSON object");
        return nullptr;
    }
    const bool outermost = m_depth == 0;
    // A nested build takes the file from its parent place instead, so its problems are reported
    // under the file that the outermost build started with.
    if (outermost && m_problemListener != nullptr) m_buildFile = m_customUIPath->getString() + "/" + file;
    engine::Node* node = buildComponentWithData(description, owner, size);
    if (outermost) m_buildFile.clear();
    return node;
}

// While a loader runs, reasons are gathered in its place, joined by "; ", and told together once
// it returns. With no place on the stack the reason goes out at once.
void wrUIBuilder::reportProblem(const char* reason) {
    if (m_problemListener == nullptr || reason == nullptr) return;
    if (m_places.empty()) {
        tell(m_buildFile, "", reason);
        return;
    }
    std::string& reasons = m_places.back().reasons;
    reasons += (reasons.empty() ? "" : "; ") + std::string(reason);
}

void wrUIBuilder::tell(const std::string& file, const std::string& where, const std::string& reason) const {
    if (m_problemListener != nullptr) m_problemListener->onUIProblem(file.c_str(), where.c_str(), reason.c_str());
}

// Names a description by its path from the root. Content under the data key "icon" of the root's
// second child gets "__children[1].__data.icon". The file is inherited from the parent place, also
// within instanced components.
wrUIBuilder::Place wrUIBuilder::placeOf(engine::Dictionary* description) const {
    Place place;
    if (m_places.empty()) {
        place.file = m_buildFile;
        place.path = "root";
        return place;
    }
    const Place& parent = m_places.back();
    place.file = parent.file;
    const std::string base = parent.path == "root" ? "" : parent.path + ".";
    if (!m_childSegment.empty()) {
        place.path = base + m_childSegment;
        return place;
    }
    // Content a loader builds: found by its key in the data the loader was given.
    place.path = base + "__data";
    if (parent.data == nullptr || description == nullptr) return place;
    for (const auto& entry : *parent.data) {
        // Compared by address, so only a description that the loader passes on as it got it is
        // found, directly under a key or in a list there. Others stay at plain "__data".
        if (entry.value == description) {
            place.path += "." + entry.stringKey;
            return place;
        }
        if (auto* list = containerCast<engine::Array>(entry.value)) {
            for (std::size_t i = 0; i < list->count(); ++i) {
                if (list->objectAtIndex(i) == description) {
                    place.path += "." + entry.stringKey + "[" + std::to_string(i) + "]";
                    return place;
                }
            }
        }
    }
    return place;
}

// The description holds nothing but the type, so data and children can only come from a template
// of that name.
engine::Node* wrUIBuilder::buildNodeWithType(const char* type, engine::Object* owner, const engine::Size& size) {
    if (!m_ready || type == nullptr) return nullptr;
    engine::FileUtils::LookupScope lookups;
    engine::Retained<engine::Dictionary> description = new engine::Dictionary();
    // Gives up the reference from new; the Retained local keeps the dictionary alive through the
    // build.
    description->release();
    description->setObject(engine::String::create(type), "__type");
    return buildComponentWithData(description, owner, size);
}

} // namespace wrenlib
