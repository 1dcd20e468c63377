#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/LOCALDATA_TYPE.h"
#include "data/LocalData.h"
#include "engine/Json.h"

class LocalDataDisk;

// The saved-data file store: one file per registered key, "<data>/LocalData/<key>.ldt", holding
// the record's JSON text in the binary-digit coding of BinaryConvertor.
//
// Files are never written in place. One record goes to "<key>.ldt.tmp", is flushed and renamed
// over the old file. Several records are saved all or nothing: each goes to "<key>.ldt.new", a
// journal naming them is committed ("save.journal", itself written aside and renamed), then each
// is renamed into place and the journal removed. Before the first record is read, a journal left by
// a crash is completed and leftovers of unfinished writes are removed.
//
// A file whose content is not a record is damage: it is set aside as "<key>.ldt.bad" and the key
// starts again from its default. A file that merely cannot be read (the disk or the system refused)
// may well be intact: it stays where it is, the key starts from its default in memory only, and
// nothing saves over that file until the store is set up again (the next start).
class LocalDataIOManager {
public:
    // The record of `key`: from its file, or built from the registry default and written at once
    // when there is no file (or only a damaged one). The default, not written, when the file
    // cannot be read. Null, with an error logged, for a key that is not registered.
    static std::unique_ptr<LocalData> Load(const std::string& key);
    // Writes one record; clears its changed flag only when the file is safely in place. A key whose
    // file could not be read is refused (false, the record stays changed).
    static bool Save(LocalData& data);
    // Writes every given record that may be written, or none of them; clears their changed flags
    // on success. False when anything given was refused or could not be written.
    static bool SaveAll(const std::vector<LocalData*>& records);
    // Makes sure the folder exists and tells whether the key's file does.
    static bool ExistDataFile(const std::string& key);
    // Deletes the key's file when there is one.
    static bool ResetDataFile(const std::string& key);
    // Deletes every file of the folder: records, damaged copies, backups, unfinished writes. True
    // when none is left.
    static bool ResetAllFiles();
    // Whether the key's file, or any key's, could not be read since the store was set up.
    static bool IsUnreadable(const std::string& key);
    static bool AnyUnreadable();

    // A record of the key's registered kind read from JSON (a file's text or a cloud document's
    // entry); null when the key is not registered or the JSON is not such a record.
    static std::unique_ptr<LocalData> ParseRecord(const std::string& key, const engine::json::Json& j,
                                                  std::string* error = nullptr);
    static std::unique_ptr<LocalData> ParseRecordText(const std::string& key, std::string_view jsonText,
                                                      std::string* error = nullptr);
    // An empty record of a kind (null for NONE).
    static std::unique_ptr<LocalData> NewRecord(LOCALDATA_TYPE type);
    // The record a new player starts with, from the registry; null when not registered.
    static std::unique_ptr<LocalData> BuildDefault(const std::string& key);
    // The record's JSON text exactly as files and the cloud document hold it.
    static std::string RecordText(const LocalData& data);
    // The whole content of the record's file.
    static std::string FileText(const LocalData& data);

    // Completes a save that a crash interrupted and removes leftovers of unfinished writes. Runs by
    // itself before the store's first read; false when a journal could not be completed.
    static bool CompleteInterruptedSave();

    // The folder ("<data>/LocalData/" unless set) and the disk (the real one unless set).
    static std::string Folder();
    static void SetFolder(std::string folder);
    static LocalDataDisk& Disk();
    static void SetDisk(LocalDataDisk* disk);
    static std::string PathOf(const std::string& key);

    static constexpr std::string_view kJournalName = "save.journal";

private:
    static bool Prepare();
    static bool CheckSavable(const LocalData& data);
    static std::unique_ptr<LocalData> CreateDataFile(const std::string& key);
    static bool WriteJournal(const std::vector<LocalData*>& records);
    static void RemoveLeftovers();
    static void ClearFlag(LocalData& data) { data.ClearValueChanged(); }
};
