// One locked update of one record, the shared store's unit of work, on our
// keyed record files (journaled, as the store does it) and on SQLite, with 1 and with 5 contending processes,
// without and with durable commits. Prints operations per second and the
// ratio keyed / SQLite for each case.
//
//   keyed_update_bench [seconds per case, default 3]

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/entropy.h"
#include "keyed/data_file.h"
#include "keyed/index_file.h"
#include "keyed/journal.h"
#include "keyed/lock.h"
#include "keyed/status.h"

namespace {

constexpr int RECORDS = 1000;
constexpr std::uint16_t RECLEN = 126;

std::string key_of(int i) {
  return {static_cast<char>(33 + i / 100), static_cast<char>(33 + i % 100)};
}

double now_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void make_keyed(const std::string& dir) {
  keyed::unit_startup();
  keyed::DATAFILE data;
  keyed::INDEXFILE index;
  keyed::MAKEFILE(data, dir + "/bench.dat", RECLEN);
  keyed::MAKEINDEX(index, dir + "/bench.ix", 2, keyed::NODUPLICATES);
  unsigned char rec[RECLEN] = {};
  for (int i = 0; i < RECORDS; ++i) {
    std::int32_t n;
    keyed::ADDREC(data, n, rec);
    keyed::SFKEYSTR key = key_of(i);
    keyed::ADDKEY(index, n, key);
  }
  keyed::CLOSEFILE(data);
  keyed::CLOSEINDEX(index);
}

// Runs updates until `until`; returns how many were done.
long keyed_worker(const std::string& dir, bool durable, double until) {
  keyed::unit_startup();
  keyed::sf.SHAREOK = true;
  keyed::sf.durable_commits = durable;
  keyed::DATAFILE data;
  keyed::INDEXFILE index;
  std::int32_t size = 0;
  keyed::OPENFILE(data, dir + "/bench.dat", RECLEN, size);
  keyed::OPENINDEX(index, dir + "/bench.ix", 2, keyed::NODUPLICATES);
  keyed::JOURNAL journal;
  keyed::open_journal(journal, dir + "/bench.jnl", data, index.DATAF);
  unsigned char rec[RECLEN];
  long done = 0;
  while (now_seconds() < until) {
    std::int32_t start = 0;
    keyed::LOCKDATABASE(data, start, size);
    if (keyed::begin_step(journal)) {
      keyed::refresh_file(data);
      keyed::refresh_index(index);
    }
    keyed::SFKEYSTR key = key_of(static_cast<int>(base::random_below(RECORDS)));
    std::int32_t n = 0;
    keyed::FINDKEY(index, n, key);
    if (keyed::sf.OK) {
      keyed::GETREC(data, n, rec);
      rec[4]++;
      keyed::PUTREC(data, n, rec);
    }
    keyed::FLUSHFILE(data);
    keyed::FLUSHINDEX(index);
    keyed::end_step(journal);
    keyed::UNLOCKDATABASE(data, start, size);
    ++done;
  }
  keyed::close_journal(journal);
  keyed::CLOSEFILE(data);
  keyed::CLOSEINDEX(index);
  return done;
}

void sqlite_ok(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite %s: %s\n", what, sqlite3_errmsg(db));
    std::exit(2);
  }
}

void make_sqlite(const std::string& dir) {
  sqlite3* db;
  sqlite3_open((dir + "/bench.db").c_str(), &db);
  sqlite_ok(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL;"
                         "CREATE TABLE kv(key TEXT PRIMARY KEY, val BLOB) WITHOUT ROWID;",
                         nullptr, nullptr, nullptr),
            db, "create");
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* ins;
  sqlite3_prepare_v2(db, "INSERT INTO kv VALUES(?, zeroblob(126))", -1, &ins, nullptr);
  for (int i = 0; i < RECORDS; ++i) {
    std::string key = key_of(i);
    sqlite3_bind_text(ins, 1, key.c_str(), 2, SQLITE_TRANSIENT);
    sqlite_ok(sqlite3_step(ins), db, "insert");
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

long sqlite_worker(const std::string& dir, bool durable, double until) {
  sqlite3* db;
  sqlite3_open((dir + "/bench.db").c_str(), &db);
  sqlite3_busy_timeout(db, 10000);
  sqlite3_exec(db, durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", nullptr, nullptr,
               nullptr);
  sqlite3_stmt *begin, *update, *commit;
  sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
  sqlite3_prepare_v2(db, "UPDATE kv SET val = ? WHERE key = ?", -1, &update, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  unsigned char rec[RECLEN] = {};
  long done = 0;
  while (now_seconds() < until) {
    sqlite_ok(sqlite3_step(begin), db, "begin");
    sqlite3_reset(begin);
    std::string key = key_of(static_cast<int>(base::random_below(RECORDS)));
    rec[4]++;
    sqlite3_bind_blob(update, 1, rec, RECLEN, SQLITE_STATIC);
    sqlite3_bind_text(update, 2, key.c_str(), 2, SQLITE_TRANSIENT);
    sqlite_ok(sqlite3_step(update), db, "update");
    sqlite3_reset(update);
    sqlite_ok(sqlite3_step(commit), db, "commit");
    sqlite3_reset(commit);
    ++done;
  }
  sqlite3_finalize(begin);
  sqlite3_finalize(update);
  sqlite3_finalize(commit);
  sqlite3_close(db);
  return done;
}

// Forks `processes` workers that each report their count through a pipe;
// returns operations per second over all of them.
template <typename Worker>
double run_case(int processes, double seconds, Worker worker) {
  int fds[2];
  if (pipe(fds) != 0) std::exit(2);
  const double until = now_seconds() + seconds;
  for (int p = 0; p < processes; ++p) {
    if (fork() == 0) {
      close(fds[0]);
      long done = worker(until);
      if (write(fds[1], &done, sizeof done) != sizeof done) _exit(2);
      _exit(0);
    }
  }
  close(fds[1]);
  long total = 0, done = 0;
  while (read(fds[0], &done, sizeof done) == sizeof done) total += done;
  close(fds[0]);
  while (wait(nullptr) > 0) {
  }
  return static_cast<double>(total) / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  std::string dir = (std::filesystem::temp_directory_path() / "tolv-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) return 2;
  make_keyed(dir);
  make_sqlite(dir);

  std::printf("one locked update of one record, %d records, %.1f s per case\n", RECORDS, seconds);
  std::printf("%-10s %-9s %14s %14s %7s\n", "commits", "processes", "keyed ops/s", "sqlite ops/s",
              "ratio");
  for (bool durable : {false, true}) {
    for (int processes : {1, 5}) {
      double k = run_case(processes, seconds,
                          [&](double until) { return keyed_worker(dir, durable, until); });
      double s = run_case(processes, seconds,
                          [&](double until) { return sqlite_worker(dir, durable, until); });
      std::printf("%-10s %-9d %14.0f %14.0f %7.2f\n", durable ? "durable" : "no sync", processes, k, s,
                  s > 0 ? k / s : 0.0);
    }
  }
  std::filesystem::remove_all(dir);
  return 0;
}
