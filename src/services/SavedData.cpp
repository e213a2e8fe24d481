// SavedData: access, the fresh record, and the save slots (writing, reading, deleting,
// summaries, rebuilding the stored weapons).
#include "src/services/SavedData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/io/Files.h"
#include "engine/io/UserDir.h"
#include "engine/os/OS.h"
#include "src/services/SaveJson.h"

namespace game {

namespace {

// Holds the instance in a function-local static, so it starts out empty and is made on the first
// get().
std::unique_ptr<SavedData>& instance_slot() {
    static std::unique_ptr<SavedData> instance;
    return instance;
}

bool valid_slot(int slot) {
    return slot >= 0 && slot < SAVE_SLOT_COUNT;
}

// A stored text made safe for one log line.
std::string loggable(const std::string& text, size_t limit = 80) {
    std::string out;
    // Control characters, line breaks among them, become '?', so a stored text cannot split a log
    // line. Text beyond `limit` bytes is cut and marked with dots.
    for (char c : text.substr(0, limit)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (text.size() > limit) out += "...";
    return out;
}

// At most this many repaired fields are named in one log line.
constexpr size_t kRepairsNamed = 12;

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    // Names the first 12 entries and counts the rest: 14 items end in " and 2 more".
    for (size_t i = 0; i < items.size() && i < kRepairsNamed; ++i) out += (i ? ", " : "") + items[i];
    if (items.size() > kRepairsNamed) out += " and " + std::to_string(items.size() - kRepairsNamed) + " more";
    return out;
}

}  // namespace

SavedData& SavedData::get() {
    auto& inst = instance_slot();
    if (!inst) inst = std::make_unique<SavedData>();
    return *inst;
}

void SavedData::reset_instance() {
    // Destroys the previous object, so references obtained from get() before this call must not be
    // used afterwards.
    instance_slot() = std::make_unique<SavedData>();
}

SavedData::SavedData() {
    eng::make_dirs(save_dir());
}

SavedData::~SavedData() = default;

int64_t SavedData::now_unix() {
    return eng::OS::get().unix_time();
}

std::string SavedData::save_dir() {
    return eng::user_path(SAVE_DIR_NAME);
}

std::string SavedData::slot_path(int slot) {
    // Slots count from 0 in code but from 1 in file names and log lines, so slot 0 is slot_1.json.
    return save_dir() + "/slot_" + std::to_string(slot + 1) + ".json";
}

void SavedData::reset_data(bool keep_active_slot) {
    // Assigns only the RunRecord part, which returns every stored field to its fresh value.
    // Members declared in SavedData itself are not covered and have to be cleared one by one
    // below.
    static_cast<RunRecord&>(*this) = RunRecord{};
    run_started_unix = now_unix();
    resume_same_floor = false;
    free_stored_weapons();
    recent_room_archetypes.clear();
    recent_event_family.clear();
    recent_event_floor = -99;
    last_secret_floor = -99;
    // A new run must not show the previous run's killer.
    last_death_cause.clear();
    // Without an active slot save_current_slot returns at once, so the emptied record is not
    // written over a file.
    if (!keep_active_slot) active_slot = -1;
}

// Clamps the slot instead of rejecting it, so 7 becomes 4. The run in memory is reset even when
// the slot turns out to hold a newer save; in that case no slot stays active.
void SavedData::start_new_slot(int slot) {
    active_slot = std::clamp(slot, 0, SAVE_SLOT_COUNT - 1);
    // Passes true so that the slot chosen just above survives the reset.
    reset_data(true);
    if (get_slot_state(active_slot) == SlotState::Newer) {
        eng::log_error("[Save] Slot %d holds a save from a newer version of the game: no new run is started over it",
                       active_slot + 1);
        active_slot = -1;
        return;
    }
    save_current_slot();
}

// An empty slot starts a new run and also returns true. The damaged and newer cases return before
// the record in memory is touched, so a refused load leaves the current run as it was.
bool SavedData::load_slot(int slot) {
    if (!valid_slot(slot)) return false;
    const std::string path = slot_path(slot);
    // Makes the slot list read this file again on its next query, whatever the load results in.
    forget_listing(slot);
    if (!eng::file_stamp(path).exists) {
        start_new_slot(slot);
        return true;
    }
    SlotFileRead file = read_slot_file(path);
    if (file.state == SlotState::Empty) {  // gone in the meantime
        start_new_slot(slot);
        return true;
    }
    if (file.state == SlotState::Damaged) {
        // The file stays as it is: it is the player's, and a later look may still recover it.
        eng::log_warning("[Save] Could not read save slot %d: %s", slot + 1, file.problem.c_str());
        return false;
    }
    if (file.state == SlotState::Newer) {
        eng::log_warning("[Save] Save slot %d was written by a newer version of the game (version %d, this one "
                         "writes %d): it is neither loaded nor written",
                         slot + 1, file.version, SAVE_VERSION);
        return false;
    }
    // The reader only collects what it dropped; logging happens here, where the slot number is
    // known.
    SlotReadNotes notes;
    SaveSlotRecord rec = slot_record_from_json(file.root, now_unix(), &notes);
    for (const auto& dropped : notes.dropped_weapon_paths)
        eng::log_warning("[Save] Slot %d names an unknown weapon scene, dropped: %s", slot + 1,
                         loggable(dropped).c_str());
    if (notes.weapons_over_limit > 0)
        eng::log_warning("[Save] Slot %d stores more weapons than a run can carry, %zu dropped", slot + 1,
                         notes.weapons_over_limit);
    // Needs both the parsed file and the finished record. Replaced UTF-8 sequences are added
    // separately, from the count that came with the file read.
    std::vector<std::string> repairs = slot_repairs(file.root, rec);
    if (file.utf8_replaced > 0)
        repairs.push_back(std::to_string(file.utf8_replaced) + " ill-formed UTF-8 sequence" +
                          (file.utf8_replaced == 1 ? "" : "s") + " replaced");
    // A text still pending here belongs to a file that has not been rewritten since it was loaded,
    // so the original is on disk and the copy in memory can go.
    pending_original_.reset();
    if (!repairs.empty()) {
        eng::log_warning("[Save] Save slot %d was repaired on reading: %s; its original is kept before the "
                         "first rewrite",
                         slot + 1, loggable(joined(repairs), 600).c_str());
        // Moves the text out, so file.text must not be used after this point.
        pending_original_ = PendingOriginal{slot, std::move(file.text)};
    }

    active_slot = slot;
    // Copies only the RunRecord part. The file's version and save time are not kept, and the
    // weapon paths are turned into nodes below.
    static_cast<RunRecord&>(*this) = static_cast<const RunRecord&>(rec);
    // Entering the in-run scene adds 1 again, so the saved floor is built anew.
    num_floor = static_cast<int>(std::max<int64_t>(0, static_cast<int64_t>(rec.num_floor) - 1));
    resume_same_floor = true;
    // Has to come before infer_item_discoveries, which also walks the weapons.
    rebuild_stored_weapons(rec.weapon_paths);
    infer_item_discoveries();
    return true;
}

SaveSlotRecord SavedData::build_slot_record() const {
    SaveSlotRecord rec;
    static_cast<RunRecord&>(rec) = static_cast<const RunRecord&>(*this);
    // Stamps the present version whatever was loaded. Hit points converted on loading are thus
    // stored as already converted: hp 3 of a version 2 file without relics loads as 75, and later
    // reads return 75 unchanged.
    rec.version = SAVE_VERSION;
    for (const auto& w : weapons) {
        std::string path = canonical_weapon_scene_path(weapon_scene_path_of(w.get()));
        // A weapon whose node yields no canonical path is left out, and the others keep their
        // order.
        if (!path.empty()) rec.weapon_paths.push_back(std::move(path));
    }
    rec.saved_unix = now_unix();
    return rec;
}

// A slot loaded with repairs keeps its original beside it before anything replaces it; while
// that copy cannot be made, the slot is not rewritten.
bool SavedData::keep_original_before_rewrite() {
    // Text pending for another slot does not hold up this write. A new run started in the repaired
    // slot does pass through here, so the original is kept in that case too.
    if (!pending_original_ || pending_original_->slot != active_slot) return true;
    std::string why;
    std::string kept = eng::keep_aside_copy(slot_path(active_slot), pending_original_->text, &why);
    if (kept.empty()) {
        eng::log_warning("[Save] Could not write save slot %d: its original could not be kept (%s)",
                         active_slot + 1, why.c_str());
        slot_write_status_.failed("could not keep the original (" + why + ")");
        // The pending text stays in place, so the next save tries the copy again.
        return false;
    }
    eng::log_warning("[Save] Kept the original of save slot %d as %s", active_slot + 1, kept.c_str());
    pending_original_.reset();
    return true;
}

// Builds the text from the record in memory and replaces the slot file with it. Without a valid
// active slot it does nothing and counts nothing.
void SavedData::save_current_slot() {
    if (!valid_slot(active_slot)) return;
    eng::make_dirs(save_dir());
    ++slot_writes_;
    // Forgets the cached listing before the write, so the list is refreshed even if the new file's
    // stamp should equal the old one.
    forget_listing(active_slot);
    // Must come before the write, because the write replaces the file whose original is to be
    // kept.
    if (!keep_original_before_rewrite()) return;
    const std::string text = slot_record_to_text(build_slot_record());
    const std::string path = slot_path(active_slot);
    // The writer replaces the file whole (temporary file, sync, rename): a crash or a full
    // disk leaves the previous save intact.
    std::string why;
    // A writer set through set_slot_writer takes the place of the atomic writer, and both report
    // their reason through `why`.
    bool ok = slot_writer_ ? slot_writer_(path, text, why) : eng::write_file_atomic(path, text, &why);
    if (ok) {
        slot_write_status_.succeeded();
        return;
    }
    // A writer may fail without giving a reason; the log and the status still need a text.
    if (why.empty()) why = "the write failed";
    eng::log_warning("[Save] Could not write save slot %d: %s", active_slot + 1, why.c_str());
    slot_write_status_.failed(why);
}

// A slot without a file counts as deleted and returns true; an invalid slot returns false and
// leaves `why_not` untouched.
bool SavedData::delete_slot(int slot, std::string* why_not) {
    if (!valid_slot(slot)) return false;
    const std::string path = slot_path(slot);
    forget_listing(slot);
    if (pending_original_ && pending_original_->slot == slot) pending_original_.reset();
    bool gone = true;
    if (eng::file_stamp(path).exists) {
        std::string why;
        gone = eng::remove_file(path, &why);
        if (!gone) eng::log_warning("[Save] Could not delete save slot %d: %s", slot + 1, why.c_str());
        if (!gone && why_not) *why_not = why;
    }
    // Also clears active_slot, since otherwise the next save would create the file again.
    if (slot == active_slot) reset_data(false);
    return gone;
}

// Checks only that a file is there, so damaged saves and those of a newer version count as
// existing too.
bool SavedData::slot_exists(int slot) const {
    return valid_slot(slot) && eng::file_exists(slot_path(slot));
}

// Caches what is known of each slot file and reads it again only when its stamp differs. The
// caller must have checked `slot`, since it indexes the array directly. The returned reference
// points into the cache, and a later query may overwrite its contents.
const SavedData::SlotListing& SavedData::listing(int slot) const {
    SlotListing& l = listings_[size_t(slot)];
    // The stamp is taken before the read. If the file changes in between, the older stamp is the
    // one remembered, and the next query reads again.
    eng::FileStamp stamp = eng::file_stamp(slot_path(slot));
    if (l.known && l.stamp == stamp) return l;
    l = SlotListing{};
    l.known = true;
    l.stamp = stamp;
    // A missing file is cached as well, with the state Empty and no read counted.
    if (!stamp.exists) return l;
    ++slot_file_reads_;
    SlotFileRead file = read_slot_file(slot_path(slot));
    l.state = file.state;
    if (file.state == SlotState::Stored) l.summary = slot_summary_from_json(file.root);
    return l;
}

SlotSummary SavedData::get_slot_summary(int slot) const {
    if (!valid_slot(slot)) return {};
    const SlotListing& l = listing(slot);
    // Damaged and newer files give the same blank summary as an empty slot; only get_slot_state
    // tells them apart.
    return l.state == SlotState::Stored ? l.summary : SlotSummary{};
}

SlotState SavedData::get_slot_state(int slot) const {
    return valid_slot(slot) ? listing(slot).state : SlotState::Empty;
}

std::string SavedData::weapon_scene_path_of(const eng::Node* weapon) {
    if (!weapon) return {};
    return weapon->get_meta("source_scene_path").to_string();
}

void SavedData::free_stored_weapons() {
    // The stored nodes are owned here and never inside a scene: the player puts copies of
    // them into its container. Dropping the list frees them.
    weapons.clear();
}

void SavedData::rebuild_stored_weapons(const std::vector<std::string>& paths) {
    free_stored_weapons();
    auto& registry = eng::SceneRegistry::global();
    for (const auto& path : paths) {
        std::unique_ptr<eng::Node> node = registry.has(path) ? registry.instance(path) : nullptr;
        // Without the weapon scene (not registered, or its factory failed) the entry is still
        // carried as data under its kind's name, so the next write keeps the player's weapon.
        if (!node) node = std::make_unique<eng::Node>(path_base_name(path));
        node->set_meta("source_scene_path", path);
        weapons.push_back(std::move(node));
    }
}

// Marks everything the loaded record shows as owned, which covers files whose discovery list lacks
// it. Marking goes through mark_item, which passes false for `persist`.
void SavedData::infer_item_discoveries() {
    for (auto id : POTION_IDS)
        if (get_potion_count(std::string(id)) > 0) mark_item("potion:" + std::string(id));
    for (auto id : MATERIAL_IDS)
        if (get_material_count(std::string(id)) > 0) mark_item("material:" + std::string(id));
    for (const auto& id : relic_ids) mark_item("relic:" + id);
    if (keys > 0) mark_item("utility:silver_key");
    if (!lore_pages.empty()) mark_item("utility:lore_scroll");
    for (const auto& [key, level] : weapon_levels) mark_item("weapon:" + key);
    for (const auto& [key, count] : weapon_copies) mark_item("weapon:" + key);
    // Catches carried weapons that have neither a level nor a copy entry. The key is the base name
    // of the scene path.
    for (const auto& w : weapons) {
        std::string key = path_base_name(weapon_scene_path_of(w.get()));
        if (!key.empty()) mark_item("weapon:" + key);
    }
}

}  // namespace game
