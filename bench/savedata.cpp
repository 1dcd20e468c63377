// The saved-data store on the real disk: loading every registered key, saving one changed record,
// saving every record (the all-or-nothing path). Every write is flushed to storage.
// BM_BareDurableWrite is the anchor of the one-record save: the same bytes written durably with
// nothing around them (write, flush to disk, rename, flush the folder).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/LocalDataIOManager.h"
#include "data/LocalDataTypes.h"
#include "engine/Log.h"

namespace {

// Measures loading and durable saving of records against a private folder under the system's
// temporary directory. Each benchmark first makes a Store, which empties that folder, points
// LocalDataIOManager at it and loads one record per registered key; its destructor drops the
// records, unsets the folder and deletes the files. The manager's folder is shared static state,
// so two Stores must not live at once. The benchmarks borrow raw pointers into records, which stay
// valid because nothing resizes or clears it before the destructor.
class Store {
public:
    Store() {
        engine::Log::SetEcho(false);
        root_ =
            std::filesystem::temp_directory_path() / ("diamond-bench-savedata-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        LocalDataIOManager::SetFolder((root_ / "LocalData").string());
        LocalDataTypes::Init();
        for (const auto& [key, info] : LocalDataTypes::_DataTypes)
            records.push_back(LocalDataIOManager::Load(key));
    }
    ~Store() {
        records.clear();
        LocalDataIOManager::SetFolder("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::vector<std::unique_ptr<LocalData>> records;

private:
    std::filesystem::path root_;
};

void BM_LoadEveryKey(benchmark::State& state) {
    Store store;
    const std::string folder = LocalDataIOManager::Folder();
    for (auto _ : state) {
        LocalDataIOManager::SetFolder(folder);  // a new start: the journal is looked at again
        for (const auto& [key, info] : LocalDataTypes::_DataTypes) {
            // The record is destroyed at the end of each pass, so freeing it is timed too. One
            // iteration covers all keys, not one.
            auto record = LocalDataIOManager::Load(key);
            benchmark::DoNotOptimize(record);
        }
    }
    state.counters["keys"] = static_cast<double>(LocalDataTypes::_DataTypes.size());
}
BENCHMARK(BM_LoadEveryKey)->Unit(benchmark::kMicrosecond);

void BM_SaveOneChangedRecord(benchmark::State& state) {
    Store store;
    LocalData* coin = nullptr;
    for (auto& r : store.records)
        if (r->key == "COIN") coin = r.get();
    std::vector<LocalData*> changed;
    for (auto _ : state) {
        // Changes the value inside the loop so that the scan below has a changed record to find;
        // that scan is part of the measured time.
        coin->AddData(1, true);
        changed.clear();
        for (auto& r : store.records)
            if (r->IsValueChanged()) changed.push_back(r.get());
        if (!LocalDataIOManager::SaveAll(changed)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveOneChangedRecord)->Unit(benchmark::kMicrosecond);

void BM_BareDurableWrite(benchmark::State& state) {
    Store store;
    LocalData* coin = nullptr;
    for (auto& r : store.records)
        if (r->key == "COIN") coin = r.get();
    // The text is produced once, before the loop, so the timing holds file work alone.
    const std::string bytes = LocalDataIOManager::FileText(*coin);
    const std::string folder = LocalDataIOManager::Folder();
    // The temporary file sits in the same folder as its target, since rename can't cross file
    // systems.
    const std::string file = folder + "/bare.dat", temp = file + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // A short write counts as failure. The data is flushed before the rename, or a crash could
        // leave the final name on incomplete contents.
        bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
        // Flushing the folder makes the rename itself durable. Each descriptor is closed on its
        // own test, even when an earlier step failed.
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = ok && dir >= 0 && ::fsync(dir) == 0;
        if (dir >= 0) ::close(dir);
        if (!ok) state.SkipWithError("bare write failed");
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BareDurableWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveEveryRecord(benchmark::State& state) {
    Store store;
    std::vector<LocalData*> all;
    for (auto& r : store.records) all.push_back(r.get());
    for (auto _ : state) {
        // Marking every record is repeated in each iteration and falls within the timing, so each
        // SaveAll is handed a full set of records flagged as changed.
        for (LocalData* r : all) r->SetValueChangeTrue();
        if (!LocalDataIOManager::SaveAll(all)) state.SkipWithError("save failed");
    }
    state.counters["records"] = static_cast<double>(all.size());
}
BENCHMARK(BM_SaveEveryRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
