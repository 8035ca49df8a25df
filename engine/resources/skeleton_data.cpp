/*
 * Turns a JSON skeleton and a text atlas into one constant SkeletonData that its callers share.
 * loadSkeletonData reads and parses both files, checks that the slots' attachments name regions of
 * the atlas, moves the atlas into the data and caches the result. The two parsers touch no files,
 * so they also work on text from elsewhere, and they report failure as an empty optional plus an
 * optional message. Inside the skeleton the order is bones, slots, animations, because each later
 * part is resolved against the earlier ones.
 */
#include "engine/skeleton_data.hpp"

#include "resource_file.hpp"
#include "rig_json.hpp"

#include <map>
#include <mutex>
#include <sstream>

namespace eng {

// The result points into regions, so adding a region afterwards can leave it dangling.
const AtlasRegion* SkeletonAtlas::find(const std::string& name) const {
    for (const auto& r : regions)
        if (r.name == name) return &r;
    return nullptr;
}

int SkeletonData::findBone(const std::string& name) const { return detail::findBoneIndex(bones, name); }

// Returns the index of the first slot with this name, or -1. The animation reader gets its slot
// lookups from here.
int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return int(i);
    return -1;
}

const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

std::optional<SkeletonAtlas> parseSkeletonAtlas(const std::string& text, const std::string& atlasPath, std::string* error) {
    SkeletonAtlas atlas;
    std::istringstream in(text);
    std::string line, page;
    int lineNo = 0;
    // lineNo is captured by reference, so a message carries the line being read at the moment of
    // failure, as in "hero.atlas:3: ...".
    auto fail = [&](const std::string& msg) -> std::optional<SkeletonAtlas> {
        if (error) *error = atlasPath + ":" + std::to_string(lineNo) + ": " + msg;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // A '#' starts a comment anywhere in a line, so neither page files nor region names can
        // contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword)) continue;
        if (keyword == "page") {
            std::string file;
            // The page name is the whole rest of the line, so it may contain spaces. Trailing
            // blanks and the '\r' of a CRLF file are trimmed next.
            std::getline(words >> std::ws, file);
            while (!file.empty() && (file.back() == ' ' || file.back() == '\r' || file.back() == '\t')) file.pop_back();
            if (file.empty()) return fail("page without a file name");
            // Later regions belong to this page until another page line replaces it.
            page = detail::folderOf(atlasPath) + file;
        } else if (keyword == "region") {
            AtlasRegion r;
            // A region name is a single word, unlike a page name. Anything after the height is
            // ignored.
            if (!(words >> r.name >> r.x >> r.y >> r.width >> r.height))
                return fail("expected: region <name> <x> <y> <width> <height>");
            if (page.empty()) return fail("region \"" + r.name + "\" before any page");
            // An origin of 0 is fine but an empty size is not. The rectangle is not compared with
            // the page image, whose size is unknown here.
            if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0) return fail("region \"" + r.name + "\" has a bad rectangle");
            if (atlas.find(r.name)) return fail("duplicate region \"" + r.name + "\"");
            r.page = page;
            atlas.regions.push_back(std::move(r));
        } else {
            return fail("unknown record \"" + keyword + "\"");
        }
    }
    return atlas;
}

std::optional<SkeletonData> parseSkeletonJson(const std::string& text, const std::string& sourceName, std::string* error) {
    detail::JsonReader r(sourceName);
    // The reader keeps the error text. In the "r.fail(...), fail()" returns below, the comma makes
    // the reader record the problem first, then this copies it out.
    auto fail = [&]() -> std::optional<SkeletonData> {
        if (error) *error = r.error();
        return std::nullopt;
    };
    auto doc = r.parse(text);
    if (!doc || !r.header(*doc, "glacey-skeleton", 1)) return fail();
    SkeletonData data;
    if (!detail::readBones(r, *doc, false, data.bones)) return fail();
    // A document without "slots" is valid and leaves the list empty.
    if (auto it = doc->find("slots"); it != doc->end()) {
        if (!it->is_array()) return r.fail("slots", "expected an array"), fail();
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& s = (*it)[i];
            const std::string path = "slots[" + std::to_string(i) + "]";
            if (!s.is_object()) return r.fail(path, "expected an object"), fail();
            SlotData slot;
            std::string bone;
            if (!r.string(s, "name", path, slot.name) || !r.string(s, "bone", path, bone) ||
                !r.string(s, "attachment", path, slot.attachment) || !r.number(s, "x", path, slot.offset.x) ||
                !r.number(s, "y", path, slot.offset.y) || !r.number(s, "rotation", path, slot.offset.rotation) ||
                !r.number(s, "scaleX", path, slot.offset.scaleX) || !r.number(s, "scaleY", path, slot.offset.scaleY) ||
                !r.color(s, "color", path, slot.color))
                return fail();
            // The bone name becomes an index into data.bones, which is why the bones are read
            // first.
            slot.bone = data.findBone(bone);
            if (slot.bone < 0) return r.fail(path + ".bone", "unknown bone \"" + bone + "\""), fail();
            // An unnamed slot goes by its bone's name, and findSlot then finds it under that name.
            if (slot.name.empty()) slot.name = bone;
            data.slots.push_back(std::move(slot));
        }
    }
    // The lambda searches data.slots, so the slot list has to be complete before animations are
    // read.
    if (!detail::readAnimations(r, *doc, "animations", data.bones,
                                [&](const std::string& n) { return data.findSlot(n); }, data.animations))
        return fail();
    return data;
}

std::shared_ptr<const SkeletonData> loadSkeletonData(const std::string& jsonPath, const std::string& atlasPath) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<const SkeletonData>> cache;
    // The lock is held through reading and parsing, so two threads asking for the same pair load
    // it once. Requests for other pairs wait too.
    std::lock_guard lock(mutex);
    // Keyed by the resolved files: the same names under another root are other files.
    auto key = std::make_pair(detail::resolveResourcePath(jsonPath), detail::resolveResourcePath(atlasPath));
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::string jsonText, atlasText, error;
    // The atlas is not read when the JSON fails, so error describes the first failure. Failures
    // are not cached, and the next call tries again.
    if (!detail::readResourceText(jsonPath, jsonText, error) || !detail::readResourceText(atlasPath, atlasText, error)) {
        detail::logResourceError(error);
        return nullptr;
    }
    auto atlas = parseSkeletonAtlas(atlasText, atlasPath, &error);
    if (!atlas) {
        detail::logResourceError(error);
        return nullptr;
    }
    auto data = parseSkeletonJson(jsonText, jsonPath, &error);
    if (!data) {
        detail::logResourceError(error);
        return nullptr;
    }
    // This check needs both files, so it sits here and not in a parser. A slot with an empty
    // attachment is allowed and skipped.
    for (const auto& slot : data->slots)
        if (!slot.attachment.empty() && !atlas->find(slot.attachment)) {
            detail::logResourceError(jsonPath + ": slot \"" + slot.name + "\": region \"" + slot.attachment +
                                     "\" is not in " + atlasPath);
            return nullptr;
        }
    data->atlas = std::move(*atlas);
    auto shared = std::make_shared<const SkeletonData>(std::move(*data));
    // The cache holds its own reference and nothing here drops it, so loaded data stays alive
    // after its last user is gone.
    cache[key] = shared;
    return shared;
}

} // namespace eng
