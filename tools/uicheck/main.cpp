// uicheck PACKAGE_ROOT
//
// Validates the UI templates and descriptions of an application package (the directory holding
// config.json) and prints every problem as "<file>: <where>: <problem>", one per line. Checked:
// unreadable files, templates without "__id", duplicate ids, "__parent" naming no template,
// template cycles, unknown or missing "__type", "__instance" files that do not exist, keys a
// loader requires that the resolved data lack, keys no loader reads (likely typos), top-level keys
// beginning with "__" that the builder does not know, bad "debug_color" text, images that no art
// package holds (as a file or as a frame of the package's texture sets) and font files that do
// not exist. Values are checked in the file that gives them: a template's against the template,
// whether or not a description uses it. The problems come first, then a count, all on standard
// output. Exit status: 0 when nothing is wrong, 1 when problems were found, 2 on bad input.
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "engine/data/PropertyList.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/resources/wrFontManager.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/resources/wrTextureManager.h"
#include "kit/resources/wrTextureSetInfo.h"
#include "kit/ui/wrNodeLoader.h"
#include "kit/ui/wrUIBuilder.h"
#include "tools/common/TextureSetFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using wrenlib::wrNodeLoader;

namespace {

// What the loader of one node type reads.
struct TypeInfo {
    bool common = true;                      // reads the common node keys
    // This list and `optional` together are the keys a loader accepts. The lists below only say
    // how to check a value, so a key named there must also stand in one of these two, or its use
    // is reported as unread.
    std::vector<std::string> required;       // read without a presence check
    std::vector<std::string> optional;       // may be absent
    std::vector<std::string> images;         // image file names (strings)
    std::vector<std::string> imageArrays;    // arrays of image file names
    std::vector<std::string> nested;         // nested descriptions (objects)
    std::vector<std::string> nestedArrays;   // arrays of nested descriptions
    std::vector<std::string> fonts;          // font keys
};

// For types with `common` set, these keys are accepted and also required: checkData() reports each
// one that the description, its component and its templates all leave out.
const std::vector<std::string> kCommonKeys = {
    "content_size_x", "content_size_y", "offset_x", "offset_y", "position_x", "position_y", "anchor_point_x",
    "anchor_point_y", "scale_x", "scale_y", "rotation", "debug_draw", "debug_color", "z_order"};

// Builds the table that all key checks use. Related types start as copies of one another, and a
// copy takes the lists as they are at that moment, so a base entry must be complete before it is
// copied: a key added to `sprite` after `scaled` is made would not reach "scaled_sprite".
std::map<std::string, TypeInfo> makeTypes() {
    std::map<std::string, TypeInfo> types;
    types["node"] = {};
    types["scene"] = {};
    TypeInfo sprite;
    sprite.required = {"flip_x", "flip_y"};
    sprite.optional = {"filename"};
    sprite.images = {"filename"};
    types["sprite"] = sprite;
    TypeInfo scaled = sprite;
    scaled.required.insert(scaled.required.end(), {"scale_x_enabled", "scale_y_enabled", "content_node"});
    // The key is in two lists for two checks: `required` reports its absence, `nested` has its
    // content checked as a description of its own.
    scaled.nested = {"content_node"};
    types["scaled_sprite"] = scaled;
    TypeInfo label;
    label.required = {"font_name", "bitmap", "font_size", "font_color_red", "font_color_green", "font_color_blue",
                      "alignment_x", "alignment_y", "localized"};
    label.optional = {"text"};
    label.fonts = {"font_name"};
    types["label"] = label;
    TypeInfo counter = label;
    // A counter's text is its printf-style format: required.
    counter.required.insert(counter.required.end(), {"text", "start_value", "final_value", "duration"});
    // The copy brought "text" along as optional; here it moves to the required keys.
    counter.optional.clear();
    types["label_counter"] = counter;
    TypeInfo button;
    button.required = {"enabled"};
    types["button"] = button;
    TypeInfo buttonNode = button;
    buttonNode.optional = {"node_normal", "node_selected", "node_disabled"};
    // Each of the three nodes may be absent, but one that is present is checked as a full
    // description.
    buttonNode.nested = buttonNode.optional;
    types["button_node"] = buttonNode;
    TypeInfo buttonSprite = button;
    buttonSprite.optional = {"filename_normal", "filename_selected", "filename_disabled"};
    buttonSprite.images = buttonSprite.optional;
    types["button_sprite"] = buttonSprite;
    TypeInfo toggle;
    toggle.required = {"enabled", "array_of_buttons"};
    toggle.nestedArrays = {"array_of_buttons"};
    types["toggle"] = toggle;
    TypeInfo toggledNode;
    toggledNode.required = {"array_of_nodes"};
    toggledNode.nestedArrays = {"array_of_nodes"};
    types["toggled_node"] = toggledNode;
    TypeInfo toggledSprite;
    toggledSprite.required = {"array_of_filenames"};
    toggledSprite.imageArrays = {"array_of_filenames"};
    types["toggled_sprite"] = toggledSprite;
    TypeInfo table;
    table.required = {"number_of_rows", "number_of_columns", "margin_x", "margin_y", "padding_x", "padding_y",
                      "array_of_nodes"};
    table.nestedArrays = {"array_of_nodes"};
    types["table_layout_node"] = table;
    TypeInfo textField;
    textField.required = {"text_label",      "text_max_length", "text_indent",       "regexp_validator",
                          "cursor_enabled", "cursor_string",   "cursor_blink_delay"};
    textField.nested = {"text_label"};
    types["text_field"] = textField;
    TypeInfo alert;
    // Without the common keys, a "position_x" in this type's data is reported as unread, and
    // "debug_color" is not parsed.
    alert.common = false;
    // Here "array_of_buttons" is only required to be present; unlike the toggle's key of the same
    // name, its elements are not checked as descriptions.
    alert.required = {"title", "message", "style", "keyboard_type", "cancel_button_index", "array_of_buttons"};
    types["alert_view"] = alert;
    TypeInfo ladybug;
    ladybug.common = false;
    ladybug.required = {"filename",      "start_position_x", "start_position_y", "finish_position_x",
                        "finish_position_y", "angle",        "velocity_show",    "velocity_hide",
                        "distance_to_hide",  "scale"};
    ladybug.images = {"filename"};
    types["ladybug_sprite"] = ladybug;
    return types;
}

// The top-level keys the builder reads: of a description (or component), of a template.
const std::vector<std::string> kDescriptionKeys = {"__type", "__data", "__children", "__instance", "__bind_to_owner",
                                                   "__bind_to_root"};
// A template has no "__type": its id plays that part. A "__type" in a template file is therefore
// reported as unknown, and without a suggestion, since no key in this list is near enough.
const std::vector<std::string> kTemplateKeys = {"__id", "__parent", "__data", "__children"};

// Counts the single-character insertions, deletions and replacements that turn `a` into `b`,
// keeping one row of the usual table. After round i, row[j] is the distance between the first i
// characters of `a` and the first j of `b`. "__dta" and "__data" are 1 apart.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous round's row[j - 1], which the inner loop has already overwritten by
        // the time it is needed.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // The three choices are dropping a character of `a`, inserting one of `b`, and pairing
            // the two, which costs nothing when they are equal. row[j] on the right is still the
            // previous round's value, row[j - 1] already this round's.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool contains(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Gives null for a file that does not decode and also for one whose root is something else, such
// as an array; callers report both with one message.
engine::Dictionary* readObject(const std::string& path) {
    return engine::objectCast<engine::Dictionary>(
        wrenlib::wrKeyedArchiver::unarchiveObjectWithFile(nullptr, path.c_str()));
}

const char* stringAt(const engine::Dictionary* d, const char* key) { return wrNodeLoader::getString(d, key); }

// Returns the paths sorted, so that reports come in the same order on every run and the same file
// wins when two declare one template id. An error while walking ends the walk and keeps what was
// found. The extension must match exactly: "a.JSON" is skipped.
std::vector<std::string> jsonFiles(const fs::path& directory, bool recursive) {
    std::vector<std::string> files;
    std::error_code ec;
    auto add = [&](const fs::directory_entry& entry) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path().string());
    };
    if (recursive) {
        for (fs::recursive_directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) add(*it);
    } else {
        for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) add(*it);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// One template file as checkTemplates() read it. `parent` is empty when the file names none;
// `data` and `children` are null when absent or of the wrong kind. They are retained because the
// autorelease pool of the reading loop closes long before later checks use them.
struct Template {
    std::string file;
    std::string parent;
    engine::Retained<engine::Dictionary> data;
    engine::Retained<engine::Array> children;
};

// Collects the problems of one package. The calls must come in the order load(), checkTemplates(),
// checkDescriptions(): load() finds the directories and fills the frame names, and
// checkTemplates() fills m_templates, without which descriptions would seem to lack every key they
// inherit. Problems gather in m_problems and do not stop the run.
class Checker {
public:
    explicit Checker(std::string root) : m_root(std::move(root)), m_types(makeTypes()) {}

    // False (with the reason in `error`) on bad input.
    bool load(std::string& error);
    void checkTemplates();
    void checkDescriptions();
    const std::vector<std::string>& problems() const { return m_problems; }

private:
    // Drops a line that was already reported word for word. A button that names the same missing
    // image for its normal and its selected state gives two equal lines, as neither names the key,
    // and one is enough.
    void report(const std::string& file, const std::string& where, const std::string& what) {
        const std::string line = relative(file) + ": " + (where.empty() ? "" : where + ": ") + what;
        if (m_seen.insert(line).second) m_problems.push_back(line);
    }
    // Falls back to the path as given when no relative one can be formed, so a report still names
    // its file.
    std::string relative(const std::string& path) const {
        std::error_code ec;
        const fs::path rel = fs::relative(path, m_root, ec);
        return ec || rel.empty() ? path : rel.string();
    }
    // The template chain's data, farthest ancestor first, then `own`.
    engine::Dictionary* resolvedData(const std::string& type, engine::Dictionary* own) const;
    void checkNode(const std::string& file, const std::string& where, engine::Dictionary* description);
    void checkData(const std::string& file, const std::string& where, const std::string& type,
                   engine::Dictionary* own, engine::Dictionary* data);
    // A description's or a template's own values: colour, images, fonts.
    void checkValues(const std::string& file, const std::string& where, const TypeInfo* info, engine::Dictionary* own);
    void checkReservedKeys(const std::string& file, const std::string& where, engine::Dictionary* contents,
                           const std::vector<std::string>& known);
    void loadTextureSets();
    void checkImage(const std::string& file, const std::string& where, const std::string& name);
    void checkFont(const std::string& file, const std::string& where, const std::string& name);

    std::string m_root;
    std::map<std::string, TypeInfo> m_types;
    // This and the next directory are full paths, set by load() once the configuration has been
    // read.
    std::string m_templatesDir;
    std::string m_customDir;
    std::vector<std::string> m_artDirs;  // package-relative directories of the art packages
    // The frame names the texture sets register, by art package directory.
    std::map<std::string, std::set<std::string>> m_frames;
    // Set when a localization configuration was named and loaded. Image and font checks then go
    // through every available language; otherwise they check the plain name alone.
    bool m_hasLocalization = false;
    // By template id. The first file in path order that declares an id owns it.
    std::map<std::string, Template> m_templates;
    std::vector<std::string> m_problems;
    std::set<std::string> m_seen;
};

// Fails on what leaves nothing to check: a missing root, an unreadable configuration or a missing
// UI directory. Art packages, fonts and localization are optional, and their absence just makes
// the later checks simpler.
bool Checker::load(std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(m_root, ec)) {
        error = "not a directory: " + m_root;
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Comes before any lookup through FileUtils, because the art directories used later as search
    // paths are relative to the package.
    files->setResourceRoot(m_root);
    engine::Dictionary* config = readObject(m_root + "/config.json");
    if (config == nullptr) {
        error = "cannot read " + m_root + "/config.json as a JSON object";
        return false;
    }
    const char* uiConfig = stringAt(config, "ui_kit_config_path");
    if (uiConfig == nullptr) {
        error = "config.json has no string \"ui_kit_config_path\"";
        return false;
    }
    const std::string uiConfigPath = m_root + "/" + uiConfig;
    engine::Dictionary* ui = readObject(uiConfigPath);
    const char* templates = stringAt(ui, "templates_path");
    const char* custom = stringAt(ui, "custom_ui_path");
    if (templates == nullptr || custom == nullptr) {
        error = "cannot read " + std::string(uiConfig) + " with strings \"templates_path\" and \"custom_ui_path\"";
        return false;
    }
    const std::string given(uiConfig);
    const std::size_t slash = given.rfind('/');
    // Both UI directories are relative to the folder of the UI configuration, not to the package
    // root. With "ui/kit.json" and "templates" the result is <root>/ui/templates; with "kit.json",
    // which has no slash, it is <root>/templates.
    const std::string directory = slash == std::string::npos ? std::string() : given.substr(0, slash);
    auto join = [&](const char* name) { return m_root + "/" + (directory.empty() ? name : directory + "/" + name); };
    m_templatesDir = join(templates);
    m_customDir = join(custom);
    if (!fs::is_directory(m_templatesDir, ec)) {
        error = "the templates directory does not exist: " + relative(m_templatesDir);
        return false;
    }
    if (!fs::is_directory(m_customDir, ec)) {
        error = "the custom UI directory does not exist: " + relative(m_customDir);
        return false;
    }

    const char* artRoot = stringAt(config, "art_packages_path");
    if (auto* packages = wrNodeLoader::getDictionary(config, "art_packages")) {
        for (const auto& entry : *packages) {
            // The package names are the dictionary's keys. With the root "art", the key "hd" gives
            // "art/hd"; without a root the key itself is the directory.
            m_artDirs.push_back(artRoot != nullptr ? std::string(artRoot) + "/" + entry.stringKey : entry.stringKey);
        }
    }
    if (const char* fonts = stringAt(config, "fonts_config_path")) {
        wrenlib::wrFontManager::getInstance()->loadConfig((m_root + "/" + fonts).c_str());
    }
    if (const char* localization = stringAt(config, "localization_config_path")) {
        m_hasLocalization =
            wrenlib::wrLocalizationManager::getInstance()->loadLocalization((m_root + "/" + localization).c_str());
    }
    // Last, because it looks images up in m_artDirs. It may already report problems, but load()
    // still succeeds.
    loadTextureSets();
    return true;
}

// The sets are read by the kit's texture manager, as an application registers them; their images
// and sprite sheets are looked up in each art package as loading them would (a sheet beside its
// image, its frames named by the keys of its "frames"), without drawing anything.
void Checker::loadTextureSets() {
    wrenlib::wrTextureManager* manager = wrenlib::wrTextureManager::sharedTextureManager();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The search paths are shared by the whole process. They are narrowed to one directory at a
    // time below and put back at the end, so that later lookups see them unchanged.
    const std::vector<std::string> saved = files->getSearchPaths();
    // A package without art packages is searched once under the empty name, which leaves the
    // search paths as they are. checkImage() uses the same convention, so the keys of m_frames
    // agree.
    const std::vector<std::string> dirs = m_artDirs.empty() ? std::vector<std::string>{""} : m_artDirs;
    for (const lbtools::TextureSetFile& file : lbtools::findTextureSetFiles(m_root)) {
        engine::AutoreleasePoolScope pool;
        if (!manager->addTextureSetsFromFile(file.path.c_str())) continue;
        for (const std::string& name : file.sets) {
            wrenlib::wrTextureSet* set = manager->getTextureSet(name.c_str());
            if (set == nullptr) continue;
            for (engine::Object* entry : *set->getInfo()->getFilenames()) {
                auto* image = engine::objectCast<engine::String>(entry);
                if (image == nullptr) continue;
                for (const std::string& dir : dirs) {
                    // One directory at a time, so an image that only some art packages hold is
                    // reported for each of the others.
                    if (!dir.empty()) files->setSearchPaths({dir});
                    if (!files->isFileExist(image->getString())) {
                        report(file.path, "sets_of_textures." + name,
                               "image \"" + image->getString() + "\" not found in " + (dir.empty() ? "the package" : dir));
                        continue;
                    }
                    // For "atlas/ui.png" this is "atlas/ui.plist" in the folder where the image
                    // was found. A texture without a readable sheet adds no frames and is no
                    // problem in itself.
                    const fs::path sheet = fs::path(files->fullPathForFilename(image->getString())).replace_extension(".plist");
                    engine::Dictionary* contents = engine::PropertyList::dictionaryFromFile(sheet.string());
                    auto* frames = contents != nullptr ? wrNodeLoader::getDictionary(contents, "frames") : nullptr;
                    if (frames == nullptr) continue;
                    for (const auto& frame : *frames) m_frames[dir].insert(frame.stringKey);
                }
            }
        }
    }
    files->setSearchPaths(saved);
}

// Looks only at keys that begin with "__"; other top-level keys pass without a report. "__chidren"
// is one edit away from "__children", so that name is offered.
void Checker::checkReservedKeys(const std::string& file, const std::string& where, engine::Dictionary* contents,
                                const std::vector<std::string>& known) {
    for (const auto& entry : *contents) {
        const std::string& key = entry.stringKey;
        if (key.rfind("__", 0) != 0 || contains(known, key)) continue;
        std::string nearest;
        std::size_t best = 3;  // suggest only what is near
        for (const std::string& candidate : known) {
            const std::size_t distance = editDistance(key, candidate);
            // Strictly less than, so a suggestion is at most two edits away, and of two equally
            // near names the one listed first is kept.
            if (distance < best) {
                best = distance;
                nearest = candidate;
            }
        }
        report(file, where, "unknown key \"" + key + "\" (the builder ignores it" +
                                (nearest.empty() ? std::string(")") : "; did you mean \"" + nearest + "\"?)"));
    }
}

// Works in three passes: read all files, then follow the parents, then check data and children.
// The passes cannot be joined, because a parent or the type of a child may be declared in a file
// that sorts later.
void Checker::checkTemplates() {
    // Not recursive: templates in subdirectories are not read, unlike descriptions in
    // checkDescriptions().
    for (const std::string& file : jsonFiles(m_templatesDir, false)) {
        engine::AutoreleasePoolScope pool;
        engine::Dictionary* contents = readObject(file);
        if (contents == nullptr) {
            report(file, "", "cannot be read as a JSON object");
            continue;
        }
        const char* id = stringAt(contents, "__id");
        if (id == nullptr) {
            report(file, "", "has no string \"__id\" (the builder ignores the file)");
            continue;
        }
        auto known = m_templates.find(id);
        if (known != m_templates.end()) {
            report(file, "", "duplicate template id \"" + std::string(id) + "\" (also in " + relative(known->second.file) + ")");
            // The later file is dropped whole, so its data and children are not checked either.
            continue;
        }
        checkReservedKeys(file, "", contents, kTemplateKeys);
        Template item;
        item.file = file;
        if (const char* parent = stringAt(contents, "__parent")) item.parent = parent;
        item.data = wrNodeLoader::getDictionary(contents, "__data");
        item.children = engine::objectCast<engine::Array>(contents->objectForKey("__children"));
        m_templates.emplace(id, std::move(item));
    }
    for (const auto& [id, item] : m_templates) {
        if (!item.parent.empty() && m_templates.count(item.parent) == 0) {
            report(item.file, "__parent", "names no template: \"" + item.parent + "\"");
        }
        // A cycle: walking up from this template comes back to it.
        std::set<std::string> seen{id};
        for (std::string at = item.parent; !at.empty();) {
            auto next = m_templates.find(at);
            // A missing ancestor is reported for the template that names it, not again for every
            // template below that one.
            if (next == m_templates.end()) break;
            if (!seen.insert(at).second) {
                // For c -> a -> b -> a the walk from c also runs into a repeat, but at a, so c is
                // not blamed for a cycle it merely leads into.
                if (at == id) report(item.file, "__parent", "template cycle through \"" + id + "\"");
                break;
            }
            at = next->second.parent;
        }
    }
    for (const auto& [id, item] : m_templates) {
        engine::AutoreleasePoolScope pool;
        // The loader that reads a template's data: its own type's, else its nearest ancestor's.
        const TypeInfo* reader = nullptr;
        // Ends the walk when the parents form a cycle without any known type.
        std::set<std::string> visited;
        for (std::string at = id; !at.empty() && reader == nullptr && visited.insert(at).second;) {
            // A template "title" with the parent "label" is read by the label loader, so its
            // "font_name" is checked as a font.
            if (auto known = m_types.find(at); known != m_types.end()) reader = &known->second;
            auto next = m_templates.find(at);
            at = next != m_templates.end() ? next->second.parent : std::string();
        }
        if (item.data) checkValues(item.file, "__data", reader, item.data);
        auto type = m_types.find(id);
        // Only a template whose id is itself a type name has its keys compared with the loader's
        // lists. Required keys that it lacks are not reported here, since a description or a
        // derived template may still give them.
        if (type != m_types.end() && item.data) {
            for (const auto& entry : *item.data) {
                const TypeInfo& info = type->second;
                const std::string& key = entry.stringKey;
                if (!(info.common && contains(kCommonKeys, key)) && !contains(info.required, key) &&
                    !contains(info.optional, key)) {
                    report(item.file, "__data", "key \"" + key + "\" is not read by the \"" + id + "\" loader");
                }
            }
        }
        if (item.children) {
            std::size_t index = 0;
            for (engine::Object* child : *item.children) {
                // A child that is not an object arrives as null, and checkNode() reports it under
                // this index. All templates are loaded by now, so the child's own type resolves
                // fully.
                checkNode(item.file, "__children[" + std::to_string(index++) + "]",
                          engine::objectCast<engine::Dictionary>(child));
            }
        }
    }
}

engine::Dictionary* Checker::resolvedData(const std::string& type, engine::Dictionary* own) const {
    // Built from the type upwards with each ancestor put in front, so "title" with the parent
    // "label" gives label, title. The merge below runs in this order, which decides whose value
    // stands when several give one key.
    std::vector<const Template*> chain;
    std::set<std::string> seen;
    // A type without a template file ends the walk at once and leaves just `own`; a repeated name
    // ends it too, so a cycle cannot hang the check.
    for (std::string at = type; !at.empty() && seen.insert(at).second;) {
        auto item = m_templates.find(at);
        if (item == m_templates.end()) break;
        chain.insert(chain.begin(), &item->second);
        at = item->second.parent;
    }
    // A new dictionary for each call, because the merges write into their first argument.
    engine::Dictionary* data = engine::Dictionary::create();
    for (const Template* item : chain) wrenlib::wrUIBuilder::mergeDictionaries(data, item->data);
    wrenlib::wrUIBuilder::mergeDictionaries(data, own);
    return data;
}

// Takes every JSON file below the custom UI directory as a root description. Component files there
// are thus checked in their own right, besides being merged wherever an "__instance" names them.
void Checker::checkDescriptions() {
    for (const std::string& file : jsonFiles(m_customDir, true)) {
        engine::AutoreleasePoolScope pool;
        engine::Dictionary* description = readObject(file);
        if (description == nullptr) {
            report(file, "", "cannot be read as a JSON object");
            continue;
        }
        checkNode(file, "", description);
    }
}

// Checks one description and, through its nested data and children, everything below it. `where`
// is the path inside the file, empty for the root: the second child of the root's first child is
// "__children[0].__children[1]". A null description stands for a value that was no object.
void Checker::checkNode(const std::string& file, const std::string& where, engine::Dictionary* description) {
    const std::string at = where.empty() ? "root" : where;
    if (description == nullptr) {
        report(file, at, "is not a description (a JSON object)");
        return;
    }
    checkReservedKeys(file, at, description, kDescriptionKeys);
    engine::Dictionary* resolved = description;
    if (const char* instance = stringAt(description, "__instance")) {
        engine::Dictionary* component = readObject(m_customDir + "/" + instance);
        if (component == nullptr) {
            report(file, at, "\"__instance\" file does not exist or cannot be read: \"" + std::string(instance) + "\"");
            // Without the component neither type nor data is known, so going on would only report
            // follow-up errors.
            return;
        }
        resolved = engine::Dictionary::create();
        // The component goes in first and the description over it, in the order base before own
        // that resolvedData() also uses. A "__type" given by the component alone is enough for the
        // checks below.
        wrenlib::wrUIBuilder::mergeDictionaries(resolved, component);
        wrenlib::wrUIBuilder::mergeDictionaries(resolved, description);
    }
    const char* type = stringAt(resolved, "__type");
    if (type == nullptr || type[0] == '\0') {
        report(file, at, "has no \"__type\"");
    } else if (m_types.count(type) == 0) {
        report(file, at, "unknown \"__type\" \"" + std::string(type) + "\" (no loader is registered under it)");
    } else {
        // Two views of the data: what this description itself gives, for unread keys and bad
        // values, and the result of merging component, templates and description, for required
        // keys. A missing key may thus be inherited, while a typo is reported where it is written.
        checkData(file, at, type, wrNodeLoader::getDictionary(description, "__data"),
                  resolvedData(type, wrNodeLoader::getDictionary(resolved, "__data")));
    }
    // Takes the children of the description, not those of the merged result: a component's
    // children are visited when checkDescriptions() reaches its file, and would otherwise be
    // reported again for each use.
    engine::Object* children = description->objectForKey("__children");
    if (children != nullptr) {
        auto* list = engine::objectCast<engine::Array>(children);
        if (list == nullptr) {
            report(file, at, "\"__children\" is not an array");
        } else {
            std::size_t index = 0;
            for (engine::Object* child : *list) {
                checkNode(file, (where.empty() ? "" : where + ".") + "__children[" + std::to_string(index++) + "]",
                          engine::objectCast<engine::Dictionary>(child));
            }
        }
    }
}

void Checker::checkData(const std::string& file, const std::string& where, const std::string& type,
                        engine::Dictionary* own, engine::Dictionary* data) {
    // The type must be in the table, as at() throws otherwise; checkNode() tests that before
    // calling.
    const TypeInfo& info = m_types.at(type);
    std::vector<std::string> required = info.required;
    if (info.common) required.insert(required.end(), kCommonKeys.begin(), kCommonKeys.end());
    for (const std::string& key : required) {
        if (data->objectForKey(key) == nullptr) {
            report(file, where, "the \"" + type + "\" loader needs \"" + key + "\", which neither the description nor its templates give");
        }
    }
    if (own != nullptr) {
        for (const auto& entry : *own) {
            const std::string& key = entry.stringKey;
            // `required` already includes the common keys here if the type reads them, so they
            // need no separate test as in checkTemplates().
            if (!contains(required, key) && !contains(info.optional, key)) {
                report(file, where + ".__data", "key \"" + key + "\" is not read by the \"" + type + "\" loader");
            }
        }
    }
    if (own != nullptr) checkValues(file, where, &info, own);
    // Nested descriptions come from the merged data, so one inherited from a template is checked
    // too and reported under the file that uses it. An absent one is passed over here; if it is
    // required, the loop above has reported it.
    for (const std::string& key : info.nested) {
        if (engine::Object* nested = data->objectForKey(key)) {
            checkNode(file, where + ".__data." + key, engine::objectCast<engine::Dictionary>(nested));
        }
    }
    for (const std::string& key : info.nestedArrays) {
        if (engine::Object* nested = data->objectForKey(key)) {
            auto* list = engine::objectCast<engine::Array>(nested);
            if (list == nullptr) {
                report(file, where, "\"" + key + "\" is not an array");
                continue;
            }
            std::size_t index = 0;
            for (engine::Object* element : *list) {
                checkNode(file, where + ".__data." + key + "[" + std::to_string(index++) + "]",
                          engine::objectCast<engine::Dictionary>(element));
            }
        }
    }
}

// Checks values, not presence: an absent key passes. `own` must not be null. With no `info`, the
// colour is the one thing checked.
void Checker::checkValues(const std::string& file, const std::string& where, const TypeInfo* info,
                          engine::Dictionary* own) {
    // A template of a type no loader is known for may still be read by the node loader.
    if (info == nullptr || info->common) {
        if (engine::Object* color = own->objectForKey("debug_color")) {
            auto* text = engine::objectCast<engine::String>(color);
            // The null target means only the verdict is wanted, not the parsed colour.
            if (text == nullptr || !wrNodeLoader::parseColor(text->getCString(), nullptr)) {
                report(file, where, "bad \"debug_color\" (want hexadecimal RRGGBBAA): " +
                                        (text != nullptr ? "\"" + text->getString() + "\"" : std::string("not a string")));
            }
        }
    }
    if (info == nullptr) return;
    for (const std::string& key : info->images) {
        // An empty name counts as no image and is not looked up.
        if (const char* name = stringAt(own, key.c_str()); name != nullptr && name[0] != '\0') checkImage(file, where, name);
    }
    for (const std::string& key : info->imageArrays) {
        if (auto* list = engine::objectCast<engine::Array>(own->objectForKey(key))) {
            for (engine::Object* name : *list) {
                if (auto* text = engine::objectCast<engine::String>(name)) checkImage(file, where, text->getString());
            }
        }
    }
    for (const std::string& key : info->fonts) {
        if (const char* name = stringAt(own, key.c_str())) checkFont(file, where, name);
    }
}

// Demands the image in every art directory, as a file or as a texture-set frame. In each directory
// the plain name is enough for all languages; failing that, every language needs its own variant.
void Checker::checkImage(const std::string& file, const std::string& where, const std::string& name) {
    // Sprites take the current language's variant (name-<code>.ext) before the plain file, so a
    // picture shipped only in variants is found as long as every language has its variant.
    std::vector<std::string> languages;
    if (m_hasLocalization) {
        for (engine::Object* code : *wrenlib::wrLocalizationManager::getInstance()->getAvailableLanguages()) {
            languages.push_back(static_cast<engine::String*>(code)->getString());
        }
    }
    const std::size_t dot = name.rfind('.');
    auto variant = [&](const std::string& code) {
        // "ui/play.png" with the code "en" becomes "ui/play-en.png". A name without a dot is used
        // as its own extension: "play" becomes "play-en.play".
        return dot == std::string::npos ? name + "-" + code + "." + name
                                        : name.substr(0, dot) + "-" + code + name.substr(dot);
    };
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> saved = files->getSearchPaths();
    std::vector<std::string> missing;
    const std::vector<std::string> dirs = m_artDirs.empty() ? std::vector<std::string>{""} : m_artDirs;
    // A frame of a texture set is taken by the last component of the name (the language's
    // variant first), whatever folder the name gives.
    auto lastComponent = [](const std::string& path) {
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    };
    for (const std::string& dir : dirs) {
        if (!dir.empty()) files->setSearchPaths({dir});
        const std::string place = dir.empty() ? "the package" : dir;
        // Adds an empty set for a directory that has no frames, so the lookups below need no
        // special case.
        const std::set<std::string>& frames = m_frames[dir];
        if (files->isFileExist(name) || frames.count(lastComponent(name)) != 0) continue;
        std::vector<std::string> without;
        for (const std::string& code : languages) {
            if (!files->isFileExist(variant(code)) && frames.count(lastComponent(variant(code))) == 0) {
                without.push_back(code);
            }
        }
        // With languages en and de, a picture lacking both variants gives one line for the place,
        // and one lacking only de gives a line naming that language. With no languages both sizes
        // are 0, so a missing plain file is reported once here.
        if (without.size() == languages.size()) {
            missing.push_back(place);
        } else {
            for (const std::string& code : without) missing.push_back(place + " for the language \"" + code + "\"");
        }
    }
    // checkFont() looks files up through the same shared search paths, so they are put back before
    // anything else runs.
    files->setSearchPaths(saved);
    for (const std::string& place : missing) report(file, where, "image \"" + name + "\" not found in " + place);
}

void Checker::checkFont(const std::string& file, const std::string& where, const std::string& name) {
    // Labels translate the font key, then map it through the fonts configuration.
    std::set<std::string> fonts;
    wrenlib::wrLocalizationManager* localization = wrenlib::wrLocalizationManager::getInstance();
    if (m_hasLocalization) {
        for (engine::Object* code : *localization->getAvailableLanguages()) {
            // The translation depends on the current language, so it is switched before each
            // lookup; after the loop the last language stays current.
            localization->setCurrentLanguage(static_cast<engine::String*>(code)->getCString());
            fonts.insert(wrenlib::wrFontManager::getInstance()->getFontName(localization->getLocalizedString(name.c_str())));
        }
    } else {
        fonts.insert(wrenlib::wrFontManager::getInstance()->getFontName(name.c_str()));
    }
    for (const std::string& font : fonts) {
        const std::string extension = fs::path(font).extension().string();
        // Decides by exact extension: "fonts/Main.ttf" is looked up as a file, "Sans Bold" is not.
        const bool isFile = extension == ".ttf" || extension == ".otf" || extension == ".ttc" || extension == ".fnt";
        if (!isFile) continue;  // a font family name: the system resolves it
        bool found = engine::FileUtils::getInstance()->isFileExist(font);
        for (const std::string& dir : m_artDirs) {
            // One place is enough for a font, whereas checkImage() wants an image in every art
            // package.
            found = found || fs::exists(fs::path(m_root) / dir / font);
        }
        if (!found) report(file, where, "font file \"" + font + "\" (for \"" + name + "\") does not exist");
    }
}

} // namespace

int main(int argc, char** argv) {
    // An argument that begins with "-" is taken for an option, and since there are none, even
    // "--help" prints the usage and gives 2.
    if (argc != 2 || std::string(argv[1]).empty() || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: uicheck PACKAGE_ROOT (the directory holding config.json)\n");
        return 2;
    }
    // Spans the whole run, because load() reads the configuration without a pool of its own; the
    // loops over files open inner pools to free their objects early.
    engine::AutoreleasePoolScope pool;
    std::error_code ec;
    // Made absolute and free of ".." parts, so reported paths can be cut to package-relative ones.
    // "app/../pkg/" ends in "pkg/", and the loop below takes off the last slash.
    std::string root = fs::absolute(argv[1], ec).lexically_normal().string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    Checker checker(root);
    std::string error;
    // Bad input goes to standard error with status 2, which keeps it apart from a package that was
    // checked and has problems, status 1.
    if (!checker.load(error)) {
        std::fprintf(stderr, "uicheck: %s\n", error.c_str());
        return 2;
    }
    // Must run before checkDescriptions(), which resolves inherited data through the templates
    // read here.
    checker.checkTemplates();
    checker.checkDescriptions();
    // The count last, on the same stream, so that it follows the problems in a terminal too.
    for (const std::string& line : checker.problems()) std::printf("%s\n", line.c_str());
    if (!checker.problems().empty()) {
        std::printf("uicheck: %zu problem(s)\n", checker.problems().size());
        return 1;
    }
    return 0;
}
