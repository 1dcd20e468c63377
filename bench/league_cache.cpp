// The league's SQL cache with a whole node's users, on the real disk.
//
// BM_BareSqliteInsert: the anchor, SQLite alone: in one transaction the competitor table is dropped,
// made again and given the 10,000 rows through one prepared statement.
// BM_WriteCompetitorRows: the same rows through the cache as a list build writes them (Replace).
// BM_FindCompetitors: the competitor search over the seven grade lists of those users, one search an
// iteration, from each grade in turn.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Log.h"
#include "league/LeagueDeck.h"
#include "league/LeagueManager.h"
#include "league/LeagueUserData_Competitor.h"
#include "league/SQLManager.h"

namespace {

// Three benchmarks share one generated set of users: two rewrite a whole SQLite table per
// iteration, and the third searches lists held in memory. The users, the database opening and the
// grade lists are prepared before the timed loops. Each writing benchmark keeps its database in
// its own scratch folder, which has to outlive the open connection.
constexpr int kUsers = 10000;

// Users as a node read gives them: ids, team names, homeplates, quit times, grades, countries, decks.
std::vector<LeagueUserData_Competitor> Users() {
    // The lambda runs on the first call alone; later calls return the same vector by reference, so
    // the strings stay alive until the program ends.
    static const std::vector<LeagueUserData_Competitor> users = [] {
        const char* countries[] = {"kr", "us", "jp", "tw", "es", "mx"};
        std::vector<std::string> codes;
        for (int c = 0; c < 10; ++c) codes.push_back("CARD_" + std::to_string(1000 + c * 7));
        std::vector<LeagueUserData_Competitor> out;
        out.reserve(kUsers);
        for (int i = 0; i < kUsers; ++i) {
            // All values derive from i, so every run sees the same data. For i = 20 the id is
            // g1000020-58377, the homeplate 740, the grade 1 and the country jp. The LL suffixes
            // matter: the quit time and its step product do not fit in 32 bits.
            out.emplace_back("g" + std::to_string(1000000 + i) + "-" + std::to_string(i * 7919 % 100003),
                             "Team " + std::to_string(i), (i * 37) % 4000,
                             std::to_string(637900000000000000LL + i * 1000003LL), (i * 13) % 7,
                             countries[i % 6], LeagueDeck(codes).GetDeckString());
        }
        return out;
    }();
    return users;
}

// A scratch folder per benchmark, removed after it.
class Scratch {
public:
    Scratch() {
        engine::Log::SetEcho(false);
        dir_ = bench::TempFolder("diamond-bench-league");
    }
    // The error_code overload reports failure without throwing, which a destructor needs; a folder
    // that can't be removed is left behind.
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string File(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BM_BareSqliteInsert(benchmark::State& state) {
    Scratch scratch;
    const auto& users = Users();
    sqlite3* db = nullptr;
    if (sqlite3_open(scratch.File("bare.db").c_str(), &db) != SQLITE_OK) return state.SkipWithError("open");
    const char* create =
        "CREATE TABLE \"LeagueUserData_Competitor\" (\"UserId\" TEXT, \"UserName\" TEXT, \"Homeplate\" "
        "INTEGER, \"LastConnectedData\" TEXT, \"NowReague\" INTEGER, \"Country\" TEXT, \"Deck\" TEXT)";
    const char* insert =
        "INSERT INTO \"LeagueUserData_Competitor\" (\"UserId\", \"UserName\", \"Homeplate\", "
        "\"LastConnectedData\", \"NowReague\", \"Country\", \"Deck\") VALUES (?, ?, ?, ?, ?, ?, ?)";
    for (auto _ : state) {
        // The chain stops at the first failure. IF EXISTS covers the first iteration, when the new
        // database has no such table yet.
        bool ok = Exec(db, "BEGIN IMMEDIATE") &&
                  Exec(db, "DROP TABLE IF EXISTS \"LeagueUserData_Competitor\"") && Exec(db, create);
        sqlite3_stmt* stmt = nullptr;
        // Prepared after the CREATE, because SQLite resolves the table and column names when it
        // compiles the statement.
        ok = ok && sqlite3_prepare_v2(db, insert, -1, &stmt, nullptr) == SQLITE_OK;
        for (std::size_t i = 0; ok && i < users.size(); ++i) {
            const auto& u = users[i];
            auto text = [&](int at, const std::string& v) {
                // SQLITE_STATIC makes SQLite keep the pointer rather than copy the text, so v must
                // live until the step. It refers to a field of the static users, not to a
                // temporary.
                sqlite3_bind_text(stmt, at, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
            };
            text(1, u.UserId);
            text(2, u.UserName);
            sqlite3_bind_int64(stmt, 3, u.Homeplate);
            text(4, u.LastConnectedData);
            sqlite3_bind_int64(stmt, 5, u.NowReague);
            text(6, u.Country);
            text(7, u.Deck);
            // An INSERT returns no rows, so success is SQLITE_DONE, not SQLITE_OK. The reset
            // readies the statement for the next row; old bindings survive it, but all seven are
            // bound again.
            ok = sqlite3_step(stmt) == SQLITE_DONE;
            sqlite3_reset(stmt);
        }
        // Finalizing comes before the COMMIT and the next iteration's DROP, so no statement is
        // left open on the table. It does nothing on the null left by a failed prepare.
        sqlite3_finalize(stmt);
        if (!ok || !Exec(db, "COMMIT")) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    sqlite3_close(db);
    state.counters["rows"] = kUsers;
}
BENCHMARK(BM_BareSqliteInsert)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WriteCompetitorRows(benchmark::State& state) {
    Scratch scratch;
    const auto& users = Users();
    // Declared after scratch and so destroyed before it: the cache goes first, then its folder.
    SQLManager cache(scratch.File("league_cache.db"));
    if (!cache.Open() || !cache.CreateTable<LeagueUserData_Competitor>()) return state.SkipWithError("open");
    for (auto _ : state) {
        if (!cache.Replace(users)) {
            state.SkipWithError(cache.LastError().c_str());
            break;
        }
    }
    state.counters["rows"] = kUsers;
}
BENCHMARK(BM_WriteCompetitorRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FindCompetitors(benchmark::State& state) {
    std::array<std::vector<LeagueUserData_Competitor>, LeagueManager::kGradeCount> lists;
    // The grade is used directly as an index, so it must lie in 0 to kGradeCount - 1; Users()
    // yields 0 to 6. Each list gets 1,428 or 1,429 users.
    for (const auto& user : Users()) lists[static_cast<std::size_t>(user.NowReague)].push_back(user);
    int grade = 0;
    for (auto _ : state) {
        auto found = LeagueManager::FindCompetitor(lists, grade, grade, LeagueManager::kCompetitorCount);
        benchmark::DoNotOptimize(found);
        // Steps to the next grade and wraps to 0, so the reported time averages over the grades.
        grade = (grade + 1) % LeagueManager::kGradeCount;
    }
    state.counters["users"] = kUsers;
}
BENCHMARK(BM_FindCompetitors)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
