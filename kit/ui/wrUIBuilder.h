#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/base/Size.h"
#include "engine/base/String.h"
#include "engine/scene/Node.h"
#include "kit/ui/wrUIDescriptionCache.h"
#include "kit/ui/wrUIProblemListener.h"
#include "kit/ui/wrUITemplate.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace wrenlib {

class wrUITemplate;

// Builds node trees from JSON descriptions resolved against templates and component files, and
// hands named nodes to their owners. Configured once from a small configuration file naming the
// templates directory and the custom UI directory (screen and component descriptions).
//
// Every build returns an autoreleased root node or null; every build gives null while the builder
// is not ready. `owner` receives "__bind_to_owner" binds when it implements wrUINodeBinding and
// the end-of-build notice when it implements wrUIBuilderListener. `size` (points) is what the
// root description's named offsets are measured on.
//
// Descriptions come from package files, and templates and components can make a tree endless
// (a template whose children are of its own type, a component that instances itself) or
// exponentially large. A public build therefore stops at kMaxBuildDepth nested descriptions
// (counting those that loaders build for their own content) and at kMaxNodesPerBuild nodes; a
// build that reaches either limit gives null as a whole, not a truncated tree.
//
// Screen and component files are decoded once and kept while the file stays the same (see
// wrUIDescriptionCache): a build sees every change made to a file before it, as if it read
// the file again. Builds never change a kept description; everything a build merges into is its
// own.
class wrUIBuilder : public engine::Object {
public:
    static constexpr unsigned kMaxBuildDepth = 64;
    static constexpr std::size_t kMaxNodesPerBuild = 10000;

    static wrUIBuilder* sharedUIBuilder();

    // Loads the configuration and every template. A failing init leaves the builder as it was.
    bool init(const char* path);
    // Forgets paths, templates and the bind stack; the builder is not ready afterwards.
    void purge();

    virtual bool getReady() const { return m_ready; }
    const char* getTemplatesPath() const { return m_templatesPath ? m_templatesPath->getCString() : nullptr; }
    const char* getCustomUIPath() const { return m_customUIPath ? m_customUIPath->getCString() : nullptr; }
    // A new autoreleased array of the ids of all loaded templates.
    engine::Array* getLoadedTemplatesIDs() const;
    // Borrowed; null when no template has the id.
    wrUITemplate* getTemplate(const char* id) const;
    // The decoded file <custom UI path>/<name>, a copy of the caller's own; null when it cannot
    // be read as a JSON object.
    engine::Dictionary* getComponentData(const char* name) const;

    engine::Node* buildNode(const char* file, engine::Object* owner, const engine::Size& size);
    engine::Node* buildNode(const char* file, engine::Object* owner) { return buildNode(file, owner, {}); }
    engine::Node* buildNode(const char* file) { return buildNode(file, nullptr, {}); }
    engine::Node* buildNode(engine::Dictionary* description, engine::Object* owner, const engine::Size& size);
    engine::Node* buildNode(engine::Dictionary* description, engine::Object* owner) {
        return buildNode(description, owner, {});
    }
    engine::Node* buildNode(engine::Dictionary* description) { return buildNode(description, nullptr, {}); }
    engine::Node* buildNodeWithType(const char* type, engine::Object* owner, const engine::Size& size);
    engine::Node* buildNodeWithType(const char* type, engine::Object* owner) {
        return buildNodeWithType(type, owner, {});
    }
    engine::Node* buildNodeWithType(const char* type) { return buildNodeWithType(type, nullptr, {}); }

    // The listener told why a start or a build gives nothing (borrowed; null for none, as the
    // game has it). Loaders give their reasons through reportProblem; the builder adds where.
    void setProblemListener(wrUIProblemListener* listener) { m_problemListener = listener; }
    wrUIProblemListener* getProblemListener() const { return m_problemListener; }
    // Called by a loader while it builds: why its node is null (or what it left out). The
    // listener hears it with the description's file and place; nothing happens without one.
    void reportProblem(const char* reason);

    // The steps of resolving and building, public for the kit's tools.
    //
    // The paths of the files in a directory (resolved by the file utilities), as the host lists
    // them; null when the host cannot be asked or answers without a "files" array.
    static engine::Array* getAllFilesInDirectory(const char* path);
    // Merges source into target: nested dictionaries key by key, everything else replaced.
    // The source is never changed; every dictionary and array the target takes from it is a
    // copy of the target's own.
    static void mergeDictionaries(engine::Dictionary* target, const engine::Dictionary* source);
    // The template chain's data, farthest ancestor first, then `data`; a new dictionary.
    engine::Dictionary* getFullDataWithTemplate(wrUITemplate* item, engine::Dictionary* data) const;
    // The template chain's children, farthest ancestor first, then `children`; a new array, or
    // `children` itself when the chain has none.
    engine::Array* getFullChildrenWithTemplate(wrUITemplate* item, engine::Array* children) const;
    // The description after applying "__instance": the component merged under it (with the
    // component's children first; the child descriptions themselves are shared, not copied).
    // `description` itself when it has no instance; null when the component cannot be read.
    engine::Dictionary* resolveInstance(engine::Dictionary* description) const;
    // One public build: its own autorelease pool, the tree, the owner's notice.
    engine::Node* buildComponentWithData(engine::Dictionary* description, engine::Object* owner,
                                         const engine::Size& size);
    // One node and its subtree.
    engine::Node* buildComponentWithDataImpl(engine::Dictionary* description, engine::Object* owner,
                                             const engine::Size& size);

    wrUIBuilder();
    ~wrUIBuilder() override;

private:
    // The kept description of the file <custom UI path>/<name>, shared: never to be changed.
    // During a build each file is looked at once: later uses in the same build take the same
    // description.
    engine::Dictionary* getSharedComponentData(const char* name) const;
    // A template's chain merged once: the data and the children of every level, farthest
    // ancestor first. Shared: never to be changed.
    struct FlatTemplate {
        engine::Retained<wrUITemplate> item;  // keeps the key's address taken
        engine::Retained<engine::Dictionary> data;
        engine::Retained<engine::Array> children;
    };
    const FlatTemplate& flatten(wrUITemplate* item) const;

    // Where the descriptions being built lie, kept only while a problem listener is set: one
    // entry per open description, innermost last.
    struct Place {
        std::string file;
        std::string path;                  // "" for the root
        engine::Dictionary* data = nullptr;  // the data its loader reads, while it runs
        std::string reasons;               // what its loader reported
    };
    // The place of a description about to be built: a child of the innermost one, a description
    // its loader builds for its own content, or a root.
    Place placeOf(engine::Dictionary* description) const;
    void tell(const std::string& file, const std::string& where, const std::string& reason) const;

    wrUIProblemListener* m_problemListener = nullptr;
    std::vector<Place> m_places;
    std::string m_buildFile;     // the file of the running public build, for its places
    std::string m_childSegment;  // the next child's segment, set by its parent

    bool m_ready = false;
    engine::Retained<engine::String> m_templatesPath;
    engine::Retained<engine::String> m_customUIPath;
    engine::Retained<engine::Dictionary> m_templates;
    engine::Retained<engine::Array> m_bindStack;
    mutable wrUIDescriptionCache m_descriptions;
    // The files of the running public build, by name.
    mutable std::unordered_map<std::string, engine::Retained<engine::Dictionary>> m_buildFiles;
    mutable std::unordered_map<const wrUITemplate*, FlatTemplate> m_flatTemplates;
    // The running public build: descriptions open now, nodes made so far, whether it went past a
    // limit.
    unsigned m_depth = 0;
    std::size_t m_nodesBuilt = 0;
    bool m_overLimit = false;
};

} // namespace wrenlib
