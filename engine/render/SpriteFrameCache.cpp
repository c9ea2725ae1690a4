/*
 * Turns sprite-sheet property lists into named frames and hands them out by name. Loading resolves
 * the sheet's path, finds its texture, converts the entries from pixels to points and stores them
 * in m_frames; m_sheets then records the sheet's full path with its frame names. That record makes
 * a second load return early, so code that removes frames must keep the two maps in step. Small
 * helpers at the top read loosely typed dictionary values and fall back to zero, false or empty
 * values.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Array.h"
#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "engine/data/PropertyList.h"
#include "engine/render/TextureCache.h"

#include <cstdlib>

namespace engine {

namespace {

// The numbers of a text like "{{1,2},{3,4}}", in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p != '\0') {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // A lone sign or dot starts no number, so strtof consumes nothing; without this step
            // the loop would stay on that character forever.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// The result points into the String held by the dictionary, so it must not outlive that entry.
// Null when the value is not a String.
const std::string* stringValue(const Dictionary* d, const char* key) {
    const auto* s = objectCast<String>(d->objectForKey(key));
    return s ? &s->getString() : nullptr;
}

// Accepts a number stored as a Float, an Integer or text; anything else counts as 0. A metadata
// dictionary without a usable "format" is therefore read as format 0.
float numberValue(const Dictionary* d, const char* key) {
    const Object* o = d->objectForKey(key);
    if (const auto* f = objectCast<Float>(o)) return f->getValue();
    if (const auto* i = objectCast<Integer>(o)) return float(i->getValue());
    if (const auto* s = objectCast<String>(o)) return std::strtof(s->getCString(), nullptr);
    return 0;
}

bool boolValue(const Dictionary* d, const char* key) {
    const Object* o = d->objectForKey(key);
    if (const auto* b = objectCast<Bool>(o)) return b->getValue();
    if (const auto* i = objectCast<Integer>(o)) return i->getValue() != 0;
    // Text is compared exactly: "True" or "YES" counts as false.
    if (const auto* s = objectCast<String>(o)) return s->getString() == "true" || s->getString() == "1";
    return false;
}

Rect rectValue(const Dictionary* d, const char* key) {
    const std::string* s = stringValue(d, key);
    if (s == nullptr) return {};
    const std::vector<float> n = numbersIn(*s);
    // Fewer than four numbers give an empty rectangle, never a partly filled one; extra numbers
    // are ignored.
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

Point pointValue(const Dictionary* d, const char* key) {
    const std::string* s = stringValue(d, key);
    if (s == nullptr) return {};
    const std::vector<float> n = numbersIn(*s);
    return n.size() >= 2 ? Point(n[0], n[1]) : Point();
}

Size sizeValue(const Dictionary* d, const char* key) {
    const Point p = pointValue(d, key);
    return Size(p.x, p.y);
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/a.plist" gives "ui/",
// and a path without a slash gives an empty string.
std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withExtension(const std::string& path, const char* extension) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot counts as the start of an extension only after the last slash: "ui/a.plist" becomes
    // "ui/a.png", while "v1.2/sheet" becomes "v1.2/sheet.png".
    const std::string stem = (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                                 ? path.substr(0, dot)
                                 : path;
    return stem + "." + extension;
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache(); // lives to the end of the process
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    // Sheets are keyed by the resolved path, so different spellings that resolve to the same file
    // are loaded once.
    if (m_sheets.count(fullPath) != 0) return true;
    Dictionary* sheet = PropertyList::dictionaryFromFile(fullPath);
    if (sheet == nullptr) return false;
    std::string textureFile;
    if (const auto* metadata = objectCast<Dictionary>(sheet->objectForKey("metadata"))) {
        const std::string* name = stringValue(metadata, "textureFileName");
        // The second key is tried when the first is absent or empty. If both fail, textureFile
        // stays empty and the name is derived from the sheet's path below.
        if (name == nullptr || name->empty()) name = stringValue(metadata, "realTextureFileName");
        if (name != nullptr && !name->empty()) textureFile = directoryOf(fullPath) + *name;
    }
    if (textureFile.empty()) textureFile = withExtension(fullPath, "png");
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (texture == nullptr) return false;
    if (!addSpriteFramesWithDictionary(sheet, texture)) return false;
    // Recorded only after the frames were registered, so a sheet that failed can be tried again.
    auto& names = m_sheets[fullPath];
    if (const auto* frames = objectCast<Dictionary>(sheet->objectForKey("frames"))) {
        for (const auto& entry : *frames) names.push_back(entry.stringKey);
    }
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (texture == nullptr) return false;
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    // Checked before the lookup: a null texture fails even for a sheet that is already loaded. For
    // a loaded sheet, a valid texture is not applied and the frames keep the one they were made
    // with.
    if (texture == nullptr) return false;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (m_sheets.count(fullPath) != 0) return true;
    Dictionary* sheet = PropertyList::dictionaryFromFile(fullPath);
    if (sheet == nullptr || !addSpriteFramesWithDictionary(sheet, texture)) return false;
    auto& names = m_sheets[fullPath];
    if (const auto* frames = objectCast<Dictionary>(sheet->objectForKey("frames"))) {
        for (const auto& entry : *frames) names.push_back(entry.stringKey);
    }
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(Dictionary* sheet, Texture2D* texture) {
    if (sheet == nullptr || texture == nullptr) return false;
    const auto* frames = objectCast<Dictionary>(sheet->objectForKey("frames"));
    if (frames == nullptr) return false;
    int format = 0;
    if (const auto* metadata = objectCast<Dictionary>(sheet->objectForKey("metadata"))) {
        // Checked before the conversion: a huge or NaN number has no int value.
        const float number = numberValue(metadata, "format");
        // Written as a negated range test because every comparison with NaN is false, which makes
        // NaN fail here. The conversion then truncates towards zero: 2.7 becomes 2 and -0.5
        // becomes 0.
        if (!(number > -1 && number < 4)) return false;
        format = static_cast<int>(number);
    }
    if (format < 0 || format > 3) return false;
    // Sheets are in texture pixels; frames are in points.
    const Size points = texture->getContentSize();
    // A texture 1024 pixels wide with a content width of 512 points gives 2, so a sheet rectangle
    // at (100, 40) becomes a frame rectangle at (50, 20).
    const float scale = points.width > 0 ? texture->getPixelsWide() / points.width : 1.0f;

    for (const auto& entry : *frames) {
        const auto* f = objectCast<Dictionary>(entry.value);
        if (f == nullptr) continue;
        Rect rect;
        Point offset;
        Size original;
        bool rotated = false;
        if (format == 0) {
            rect = Rect(numberValue(f, "x"), numberValue(f, "y"), numberValue(f, "width"), numberValue(f, "height"));
            offset = Point(numberValue(f, "offsetX"), numberValue(f, "offsetY"));
            // The sign is dropped so that a negative original size is still used and does not fall
            // into the replacement for sizes of zero or less below.
            original = Size(std::abs(numberValue(f, "originalWidth")), std::abs(numberValue(f, "originalHeight")));
        } else if (format == 3) {
            const Size spriteSize = sizeValue(f, "spriteSize");
            rect = rectValue(f, "textureRect");
            // Format 3 may give the size separately; a positive spriteSize width replaces the
            // whole size read from textureRect, height included.
            if (spriteSize.width > 0) rect.size = spriteSize;
            offset = pointValue(f, "spriteOffset");
            original = sizeValue(f, "spriteSourceSize");
            rotated = boolValue(f, "textureRotated");
        } else {
            rect = rectValue(f, "frame");
            offset = pointValue(f, "offset");
            original = sizeValue(f, "sourceSize");
            // Formats 1 and 2 share their keys, but rotation is read only for format 2.
            if (format == 2) rotated = boolValue(f, "rotated");
        }
        // An absent or unreadable original size arrives as zero. The frame then counts as
        // untrimmed, with its own rectangle as the full size.
        if (original.width <= 0 || original.height <= 0) original = rect.size;
        SpriteFrame* frame = SpriteFrame::createWithTexture(
            texture, Rect(rect.origin / scale, rect.size / scale), rotated, offset / scale, original / scale);
        if (frame == nullptr) continue;
        addSpriteFrame(frame, entry.stringKey);
        if (format == 3) {
            if (const auto* aliases = objectCast<Array>(f->objectForKey("aliases"))) {
                for (Object* alias : *aliases) {
                    // An alias registers the same frame object under a further name; no copy is
                    // made, so a change to the frame shows under all its names.
                    if (const auto* name = objectCast<String>(alias)) addSpriteFrame(frame, name->getString());
                }
            }
        }
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr || name.empty()) return;
    m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    const auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.get();
}

// Searches by object identity in name order, so a frame registered under several names yields the
// alphabetically first.
std::string SpriteFrameCache::nameOfSpriteFrame(const SpriteFrame* frame) const {
    for (const auto& [name, f] : m_frames) {
        if (f.get() == frame) return name;
    }
    return {};
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return m_sheets.count(FileUtils::getInstance()->fullPathForFilename(plist)) != 0;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    m_frames.erase(name);
    // Removing a sheet's last listed frame must also drop the sheet's record, or loading it again
    // would return early and register nothing.
    forgetEmptySheets();
}

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    m_sheets.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    // The path is resolved as it was on loading, so the same name finds the record. An unknown
    // sheet changes nothing.
    const auto it = m_sheets.find(FileUtils::getInstance()->fullPathForFilename(plist));
    if (it == m_sheets.end()) return;
    for (const std::string& name : it->second) m_frames.erase(name);
    m_sheets.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    std::erase_if(m_frames, [texture](const auto& entry) { return entry.second->getTexture() == texture; });
    forgetEmptySheets();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // The map's own reference accounts for a count of 1, so such a frame has no other holder.
    std::erase_if(m_frames, [](const auto& entry) { return entry.second->retainCount() == 1; });
    forgetEmptySheets();
}

void SpriteFrameCache::forgetEmptySheets() {
    // A sheet counts as loaded while any of its frames is still registered.
    for (auto it = m_sheets.begin(); it != m_sheets.end();) {
        // Names no longer in m_frames leave the list first, then an empty list removes its sheet.
        // With frames a and b, removing a leaves the sheet loaded with b; removing b as well
        // erases the record.
        std::erase_if(it->second, [this](const std::string& name) { return m_frames.count(name) == 0; });
        it = it->second.empty() ? m_sheets.erase(it) : std::next(it);
    }
}

} // namespace engine
