/*
 * Stores each saved-data record as its own file, holding the record's JSON in the BinaryConvertor
 * coding, and rebuilds records from those files or from registered defaults. LocalDataTypes
 * decides which keys exist and of which kind, for loading as well as saving. Loads and saves run
 * Prepare first, which creates the folder and deals with a save that was cut short. A single
 * record is replaced through a temp file and a rename; several go through .new files and a
 * journal, so that an interrupted save can be finished or dropped as a whole. StoreState keeps
 * what is known of the folder between calls.
 */
#include "data/LocalDataIOManager.h"

#include <set>

#include "data/BinaryConvertor.h"
#include "data/LocalDataDisk.h"
#include "data/LocalDataJson.h"
#include "data/LocalDataTypes.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalData_PRICE.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalData_TICKET.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

constexpr std::string_view kExtension = ".ldt";
// A .tmp file is a write not yet renamed, a .new file belongs to a save of several records, and a
// .bad file is damaged data set aside. RemoveLeftovers deletes the first two kinds and leaves the
// third.
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kNewSuffix = ".new";
constexpr std::string_view kBadSuffix = ".bad";
// Compared exactly when a journal is read: one with a different head line is discarded, and its
// .new files go with it.
constexpr std::string_view kJournalHead = "LocalData save journal 1";
constexpr std::string_view kJournalEnd = "end";

// Everything but the folder and the disk is knowledge about one folder on one disk, so it is
// cleared whenever either of them changes.
struct StoreState {
    std::string folder;  // set by SetFolder; empty: under the application's data path
    LocalDataDisk* disk = nullptr;
    std::string preparedFolder;        // the folder whose journal has been looked at
    bool journalPending = false;       // a committed journal is still to be completed
    std::set<std::string> unreadable;  // keys whose file could not be read: never saved over
};

// A function-local static is built at the first call, so the state is ready even when another
// file's static initialiser uses the store.
StoreState& S() {
    static StoreState state;
    return state;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string JournalPath() {
    return LocalDataIOManager::Folder() + std::string(LocalDataIOManager::kJournalName);
}

}  // namespace

// The result ends in a slash, so callers append file names directly. A data path of "/data/app"
// gives "/data/app/LocalData/"; with no engine running or an empty path it is "./LocalData/".
std::string LocalDataIOManager::Folder() {
    if (!S().folder.empty()) return S().folder;
    std::string base = engine::Engine::Current() ? engine::Application::DataPath() : std::string();
    if (base.empty()) base = ".";
    if (base.back() != '/') base += '/';
    return base + "LocalData/";
}

// An empty folder goes back to the one under the data path. Clearing the rest makes the next
// Prepare look for a journal and leftovers in the new place.
void LocalDataIOManager::SetFolder(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    S().folder = std::move(folder);
    S().preparedFolder.clear();
    S().journalPending = false;
    S().unreadable.clear();
}

LocalDataDisk& LocalDataIOManager::Disk() {
    return S().disk ? *S().disk : LocalDataDisk::System();
}

// The disk is not owned and must outlive its use here; null returns to the system disk.
void LocalDataIOManager::SetDisk(LocalDataDisk* disk) {
    S().disk = disk;
    S().preparedFolder.clear();
    S().journalPending = false;
    S().unreadable.clear();
}

// The key goes into the path unchanged, so it must have been checked before: "COIN" gives the
// folder followed by "COIN.ldt".
std::string LocalDataIOManager::PathOf(const std::string& key) {
    return Folder() + key + std::string(kExtension);
}

// Does its work once per folder and then returns at once, unless a committed journal is still
// waiting; in that case each call tries again to complete it, and false keeps new saves from
// starting on top of it.
bool LocalDataIOManager::Prepare() {
    const std::string folder = Folder();
    if (S().preparedFolder == folder && !S().journalPending) return true;
    if (S().preparedFolder != folder) {
        if (!Disk().MakeFolder(folder)) {
            engine::Log::Error("LocalData : cannot create the folder " + folder);
            return false;
        }
        S().preparedFolder = folder;
        S().journalPending = Disk().Exists(JournalPath());
        if (!S().journalPending) {
            // Only without a journal: a journal's .new files may be the sole copy of the values
            // they hold.
            RemoveLeftovers();
            return true;
        }
    }
    return CompleteInterruptedSave();
}

bool LocalDataIOManager::CompleteInterruptedSave() {
    LocalDataDisk& disk = Disk();
    const std::string folder = Folder();
    if (S().preparedFolder != folder) {
        if (!disk.MakeFolder(folder)) return false;
        S().preparedFolder = folder;
    }
    const std::string journal = JournalPath();
    // Cleared up front and set again at each step that must be retried.
    S().journalPending = false;
    if (disk.Exists(journal)) {
        std::string text;
        std::vector<std::string> keys;
        bool valid = disk.ReadFile(journal, text);
        if (valid) {
            // A head line, one key per line, an end line: anything else was never committed.
            std::size_t pos = 0;
            // A journal for two records reads head, COIN, GEM, end, each closed by a newline. Cut
            // off after GEM it never sets ended, and cut off inside a line it has no final
            // newline; both count as invalid, as does a line after the end.
            bool head = true, ended = false;
            while (valid && pos < text.size()) {
                const std::size_t eol = text.find('\n', pos);
                if (eol == std::string::npos) {
                    valid = false;
                    break;
                }
                const std::string line = text.substr(pos, eol - pos);
                pos = eol + 1;
                if (head) {
                    valid = line == kJournalHead;
                    head = false;
                } else if (ended) {
                    valid = false;
                } else if (line == kJournalEnd) {
                    ended = true;
                } else if (LocalDataTypes::IsSafeKey(line)) {
                    keys.push_back(line);
                } else {
                    valid = false;
                }
            }
            valid = valid && ended;
        }
        if (valid) {
            for (const std::string& key : keys) {
                const std::string target = PathOf(key);
                const std::string fresh = target + std::string(kNewSuffix);
                // A missing .new file means that this record was moved before the interruption, so
                // the loop can be repeated from the start after a failure without undoing
                // anything.
                if (disk.Exists(fresh) && !disk.Rename(fresh, target)) {
                    engine::Log::Error("LocalData : cannot complete the interrupted save of " + key);
                    // The journal stays on disk, so the remaining moves are tried again at the
                    // next Prepare.
                    S().journalPending = true;
                    return false;
                }
            }
            disk.SyncFolder(folder);
            engine::Log::Warning("LocalData : completed an interrupted save of " +
                                 std::to_string(keys.size()) + " records");
        } else {
            engine::Log::Warning("LocalData : an unfinished save journal was discarded");
        }
        // Goes last: once the journal is gone, nothing tells which .new files were committed.
        if (!disk.Remove(journal)) {
            S().journalPending = true;
            return false;
        }
    }
    RemoveLeftovers();
    return true;
}

// Must not run while a committed journal waits, since that journal still needs its .new files.
// "COIN.ldt.new" and "COIN.ldt.tmp" are deleted; "COIN.ldt" and "COIN.ldt.bad" stay.
void LocalDataIOManager::RemoveLeftovers() {
    LocalDataDisk& disk = Disk();
    const std::string folder = Folder();
    const std::string journalTemp = std::string(kJournalName) + std::string(kTempSuffix);
    for (const std::string& name : disk.ListFolder(folder)) {
        const bool leftover = name == journalTemp ||
                              EndsWith(name, std::string(kExtension) + std::string(kNewSuffix)) ||
                              EndsWith(name, std::string(kExtension) + std::string(kTempSuffix));
        if (leftover) disk.Remove(folder + name);
    }
}

bool LocalDataIOManager::ExistDataFile(const std::string& key) {
    if (!Prepare()) return false;
    return LocalDataTypes::IsSafeKey(key) && Disk().Exists(PathOf(key));
}

bool LocalDataIOManager::ResetDataFile(const std::string& key) {
    if (!LocalDataTypes::IsSafeKey(key)) return false;
    if (!Prepare()) return false;
    if (!Disk().Remove(PathOf(key))) return false;
    // With the unreadable file gone there is nothing left to protect, so the key may be saved
    // again. This comes after the removal because a failed one must leave the protection in place.
    S().unreadable.erase(key);
    return true;
}

// Takes every file in the folder, including the journal and files set aside. A file that cannot be
// deleted does not stop the loop; it only turns the result to false.
bool LocalDataIOManager::ResetAllFiles() {
    LocalDataDisk& disk = Disk();
    const std::string folder = Folder();
    bool removed = true;
    for (const std::string& name : disk.ListFolder(folder)) {
        if (disk.Remove(folder + name)) continue;
        engine::Log::Error("LocalData : cannot delete " + name);
        removed = false;
    }
    disk.SyncFolder(folder);
    // Nothing is known about the folder any more: a file that stayed is read again.
    S().preparedFolder.clear();
    S().journalPending = false;
    S().unreadable.clear();
    return removed;
}

bool LocalDataIOManager::IsUnreadable(const std::string& key) {
    return S().unreadable.count(key) > 0;
}

bool LocalDataIOManager::AnyUnreadable() {
    return !S().unreadable.empty();
}

// Makes a blank record for ParseRecord to fill; NONE and numbers outside the enum give null.
std::unique_ptr<LocalData> LocalDataIOManager::NewRecord(LOCALDATA_TYPE type) {
    switch (type) {
        case LOCALDATA_TYPE::GOOD:
            return std::make_unique<LocalData_GOOD>();
        case LOCALDATA_TYPE::CARD:
            return std::make_unique<LocalData_CARD>();
        case LOCALDATA_TYPE::DECK:
            return std::make_unique<LocalData_DeckInfo>();
        case LOCALDATA_TYPE::PRICE:
            return std::make_unique<LocalData_PRICE>();
        case LOCALDATA_TYPE::TICKET:
            return std::make_unique<LocalData_TICKET>();
        case LOCALDATA_TYPE::TEXT:
            return std::make_unique<LocalData_TEXT>();
        case LOCALDATA_TYPE::NONE:
            break;
    }
    return nullptr;
}

// Null for an unregistered key or one registered as NONE. Nothing is written here, which is why
// Load can use it for a file that must stay untouched.
std::unique_ptr<LocalData> LocalDataIOManager::BuildDefault(const std::string& key) {
    const LocalDataInfo* info = LocalDataTypes::Find(key);
    if (!info) return nullptr;
    switch (info->type) {
        case LOCALDATA_TYPE::GOOD:
            return std::make_unique<LocalData_GOOD>(key, info->DefaultNumber());
        case LOCALDATA_TYPE::CARD:
            return std::make_unique<LocalData_CARD>(key, info->DefaultNumber());
        case LOCALDATA_TYPE::DECK: {
            auto* deck = std::get_if<std::shared_ptr<const LocalData_DeckInfo>>(&info->defaultValue);
            // The first test covers a default of another type, the second an empty pointer. The
            // registered deck is shared and const, so the record is built as a new object from it.
            if (deck && *deck) return std::make_unique<LocalData_DeckInfo>(**deck, key);
            return std::make_unique<LocalData_DeckInfo>(key);
        }
        case LOCALDATA_TYPE::PRICE: {
            auto* price = std::get_if<std::shared_ptr<const LocalData_PRICE_Default>>(&info->defaultValue);
            if (price && *price) return std::make_unique<LocalData_PRICE>(key, **price);
            return std::make_unique<LocalData_PRICE>(key,
                                                     LocalData_PRICE_Default("", LOCALDATA_TYPE::NONE, {}));
        }
        case LOCALDATA_TYPE::TICKET:
            return std::make_unique<LocalData_TICKET>(key, info->DefaultNumber());
        case LOCALDATA_TYPE::TEXT:
            return std::make_unique<LocalData_TEXT>(key, info->DefaultText());
        case LOCALDATA_TYPE::NONE:
            break;
    }
    return nullptr;
}

// The kind comes from the registry, not from the JSON, so the text cannot choose which class is
// built. Null means failure, with the reason in error when the caller passed one.
std::unique_ptr<LocalData> LocalDataIOManager::ParseRecord(const std::string& key,
                                                           const engine::json::Json& j, std::string* error) {
    const LocalDataInfo* info = LocalDataTypes::Find(key);
    if (!info) {
        if (error) *error = "key not registered";
        return nullptr;
    }
    if (!j.is_object()) {
        if (error) *error = "not a record";
        return nullptr;
    }
    std::unique_ptr<LocalData> record = NewRecord(info->type);
    if (!record) {
        if (error) *error = "no record kind";
        return nullptr;
    }
    // Set before FromJson, which keeps the key it finds in the record and ignores one in the text.
    record->key = key;
    if (!record->FromJson(j, error)) return nullptr;
    return record;
}

std::unique_ptr<LocalData> LocalDataIOManager::ParseRecordText(const std::string& key,
                                                               std::string_view jsonText,
                                                               std::string* error) {
    engine::json::Json j;
    if (!engine::json::Parse(jsonText, j, error)) return nullptr;
    return ParseRecord(key, j, error);
}

std::string LocalDataIOManager::RecordText(const LocalData& data) {
    return LocalDataJson::Write(data.ToJson());
}

// Load undoes these two steps in reverse: first the coding, then the JSON.
std::string LocalDataIOManager::FileText(const LocalData& data) {
    return BinaryConvertor::StringToBinaryString(RecordText(data));
}

// Returns a usable record for a registered key of a real kind, whatever the state of its file. A
// missing file is created from the default, an unreadable one is left alone and only the returned
// record starts from the default, and a damaged one is renamed before a new default file is
// written.
std::unique_ptr<LocalData> LocalDataIOManager::Load(const std::string& key) {
    if (!LocalDataTypes::Find(key)) {
        engine::Log::Error("LocalData : not a registered key: " + key);
        return nullptr;
    }
    // Runs before the file is looked at, because completing an interrupted save may replace it.
    Prepare();
    LocalDataDisk& disk = Disk();
    const std::string path = PathOf(key);
    if (!disk.Exists(path)) return CreateDataFile(key);

    std::string raw, why;
    if (!disk.ReadFile(path, raw)) {
        // Not damage: the file may be whole. Setting it aside or writing the default over it would
        // lose the player's progress, so it stays untouched for the rest of the run.
        S().unreadable.insert(key);
        engine::Log::Error("LocalData : " + key + std::string(kExtension) +
                           " cannot be read; it is left as it is and not saved over until the next start "
                           "(the cloud copy is not replaced meanwhile), starting from the default");
        return BuildDefault(key);
    }
    std::unique_ptr<LocalData> record;
    if (auto text = BinaryConvertor::BinaryStringToString(raw); !text) {
        why = "is not in the saved-data coding";
    } else {
        record = ParseRecordText(key, *text, &why);
    }
    if (record) return record;

    const std::string aside = path + std::string(kBadSuffix);
    // The rename replaces an earlier .bad file of the same key, so only the latest damaged file is
    // kept.
    const bool moved = disk.Rename(path, aside);
    engine::Log::Error("LocalData : " + key + std::string(kExtension) + " is damaged (" + why + "); " +
                       (moved ? "set aside as " + key + std::string(kExtension) + std::string(kBadSuffix)
                              : std::string("could not be set aside")) +
                       ", starting from the default");
    return CreateDataFile(key);
}

std::unique_ptr<LocalData> LocalDataIOManager::CreateDataFile(const std::string& key) {
    std::unique_ptr<LocalData> record = BuildDefault(key);
    if (!record) return nullptr;
    if (record->type == LOCALDATA_TYPE::DECK) engine::Log::Error("DeckKEy : " + key);
    record->SetValueChangeTrue();
    // A failed write leaves the record changed, so the next save writes it.
    Save(*record);
    return record;
}

// Shared by Save and SaveAll, so both refuse the same records; a refused record keeps its changed
// flag.
bool LocalDataIOManager::CheckSavable(const LocalData& data) {
    // Its file could not be read: it keeps what it holds (the refusal was logged at the read).
    if (IsUnreadable(data.key)) return false;
    const LocalDataInfo* info = LocalDataTypes::Find(data.key);
    if (!info) {
        engine::Log::Error("LocalData : refused to save an unregistered key: " + data.key);
        return false;
    }
    // A CARD record under a key registered as GOOD is refused, because Load would later parse that
    // file as GOOD.
    if (info->type != data.type) {
        engine::Log::Error("LocalData : refused to save " + data.key + " as " + LocalDataTypeName(data.type) +
                           "; it is registered as " + LocalDataTypeName(info->type));
        return false;
    }
    return true;
}

// Writes whether or not the record is flagged; LocalData::SaveData is what skips unchanged ones.
// The full text goes to a temp file first, so a failed write never touches the existing file, and
// the rename then swaps it in as one step.
bool LocalDataIOManager::Save(LocalData& data) {
    if (!CheckSavable(data) || !Prepare()) return false;
    LocalDataDisk& disk = Disk();
    const std::string path = PathOf(data.key);
    const std::string temp = path + std::string(kTempSuffix);
    if (!disk.WriteFile(temp, FileText(data)) || !disk.Rename(temp, path)) {
        disk.Remove(temp);
        S().preparedFolder.clear();  // the folder is made again before the next try
        engine::Log::Error("LocalData : cannot write " + data.key + std::string(kExtension) +
                           "; it will be written at the next save");
        return false;
    }
    ClearFlag(data);
    return true;
}

// Records the commit of a save of several records, so all their .new files must be complete before
// the call. The journal is itself renamed from a temp file and thus appears under its real name
// only when fully written.
bool LocalDataIOManager::WriteJournal(const std::vector<LocalData*>& records) {
    std::string text(kJournalHead);
    text += '\n';
    for (const LocalData* r : records) {
        text += r->key;
        text += '\n';
    }
    text += kJournalEnd;
    text += '\n';
    LocalDataDisk& disk = Disk();
    const std::string journal = JournalPath();
    const std::string temp = journal + std::string(kTempSuffix);
    if (!disk.WriteFile(temp, text) || !disk.Rename(temp, journal)) {
        disk.Remove(temp);
        return false;
    }
    // The journal must be on disk before any record is renamed into place.
    if (!disk.SyncFolder(Folder())) {
        // The caller deletes the .new files after a false result, so the journal that lists them
        // is withdrawn as well.
        disk.Remove(journal);
        return false;
    }
    return true;
}

// Saves several records as one unit: write all .new files, commit the journal, rename each file
// into place, remove the journal. A failure before the commit keeps all the old files; one after
// it leaves the journal for Prepare to complete. The records need different keys, since each key
// has just one .new file to move.
bool LocalDataIOManager::SaveAll(const std::vector<LocalData*>& records) {
    std::vector<LocalData*> batch;
    for (LocalData* r : records)
        if (r && CheckSavable(*r)) batch.push_back(r);
    // Null or refused records are left out without stopping the others: with three records and one
    // refused, two are written and the result is still false. An empty list gives true.
    const bool allSavable = batch.size() == records.size();
    if (batch.empty()) return allSavable;
    // One rename is already atomic, so a single record needs no journal.
    if (batch.size() == 1) return Save(*batch.front()) && allSavable;
    if (!Prepare()) return false;

    LocalDataDisk& disk = Disk();
    // Deletes the first written .new files and returns false for the caller to pass on. When the
    // third file fails, written is 2 and files 0 and 1 are deleted; the failed one was removed
    // just before.
    auto discard = [&](std::size_t written) {
        for (std::size_t i = 0; i < written; ++i)
            disk.Remove(PathOf(batch[i]->key) + std::string(kNewSuffix));
        S().preparedFolder.clear();  // the folder is made again before the next try
        engine::Log::Error(
            "LocalData : a save of " + std::to_string(batch.size()) +
            " records failed; the old files stay and the records are written at the next save");
        return false;
    };
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const std::string fresh = PathOf(batch[i]->key) + std::string(kNewSuffix);
        if (!disk.WriteFile(fresh, FileText(*batch[i]))) {
            disk.Remove(fresh);
            return discard(i);
        }
    }
    if (!WriteJournal(batch)) return discard(batch.size());

    // Committed: from here a crash is completed at the next start.
    for (LocalData* r : batch) {
        const std::string target = PathOf(r->key);
        if (!disk.Rename(target + std::string(kNewSuffix), target)) {
            // No flag is cleared, not even for records already moved, so all of them are written
            // again at the next save, after Prepare has completed this one.
            S().journalPending = true;
            engine::Log::Error("LocalData : cannot move " + r->key + std::string(kExtension) +
                               " into place; the save is completed before the next write");
            return false;
        }
    }
    // The journal is removed only once the renames are durable. If either step fails it stays, and
    // the next Prepare finds its files already moved and tries to remove it again.
    if (!disk.SyncFolder(Folder()) || !disk.Remove(JournalPath())) S().journalPending = true;
    // The new files are in place even when the journal could not be removed, so the records count
    // as saved.
    for (LocalData* r : batch) ClearFlag(*r);
    return allSavable;
}
