// One locked update of one record, the shared store's unit of work, on our
// keyed record files (journaled, as the store does it) and on SQLite, with 1
// and with 5 contending processes, without and with durable commits. Prints
// operations per second, the ratio keyed / SQLite, the slowest wait for the
// lock (keyed: LOCKDATABASE; SQLite: BEGIN IMMEDIATE) and the fewest
// updates one process got done, against the mean (a starving process shows
// there).
//
//   keyed_update_bench [--seconds N] [--sqlite-journal wal|delete] [DIR [DIR2]]
//
// The files are made in DIR (default: a new temporary directory, removed
// afterwards; a given DIR is left as it is, the bench's files removed).
// With DIR2, the same directory seen through another mount (another host's
// mount of a network volume), the processes alternate between the two.
// SQLite runs in WAL mode unless told otherwise; WAL needs shared memory,
// which a network volume does not give: use `delete` (the rollback journal)
// there.

#include <sqlite3.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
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

// What one process reports.
struct Tally {
  long done = 0;
  double slowest_wait = 0;  // seconds
};

// Waits until every process of the case is ready; returns when to stop.
using Ready = std::function<double()>;

// One update, not counted (a process's first lock replays the whole
// journal), then counted ones until the time `ready` gives.
template <typename Update>
void run_updates(Update one_update, Tally& tally, const Ready& ready) {
  one_update();
  tally.slowest_wait = 0;
  const double until = ready();
  while (now_seconds() < until) {
    one_update();
    ++tally.done;
  }
}

Tally keyed_worker(const std::string& dir, bool durable, const Ready& ready) {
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
  Tally tally;
  auto one_update = [&] {
    std::int32_t start = 0;
    const double asked = now_seconds();
    keyed::LOCKDATABASE(data, start, size);
    tally.slowest_wait = std::max(tally.slowest_wait, now_seconds() - asked);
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
  };
  run_updates(one_update, tally, ready);
  keyed::close_journal(journal);
  keyed::CLOSEFILE(data);
  keyed::CLOSEINDEX(index);
  return tally;
}

void sqlite_ok(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite %s: %s\n", what, sqlite3_errmsg(db));
    std::exit(2);
  }
}

void make_sqlite(const std::string& dir, const std::string& journal_mode) {
  sqlite3* db;
  sqlite3_open((dir + "/bench.db").c_str(), &db);
  const std::string create = "PRAGMA journal_mode=" + journal_mode +
                             ";"
                             "CREATE TABLE kv(key TEXT PRIMARY KEY, val BLOB) WITHOUT ROWID;";
  sqlite_ok(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), db, "create");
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

Tally sqlite_worker(const std::string& dir, bool durable, const Ready& ready) {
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
  Tally tally;
  auto one_update = [&] {
    const double asked = now_seconds();
    sqlite_ok(sqlite3_step(begin), db, "begin");
    tally.slowest_wait = std::max(tally.slowest_wait, now_seconds() - asked);
    sqlite3_reset(begin);
    std::string key = key_of(static_cast<int>(base::random_below(RECORDS)));
    rec[4]++;
    sqlite3_bind_blob(update, 1, rec, RECLEN, SQLITE_STATIC);
    sqlite3_bind_text(update, 2, key.c_str(), 2, SQLITE_TRANSIENT);
    sqlite_ok(sqlite3_step(update), db, "update");
    sqlite3_reset(update);
    sqlite_ok(sqlite3_step(commit), db, "commit");
    sqlite3_reset(commit);
  };
  run_updates(one_update, tally, ready);
  sqlite3_finalize(begin);
  sqlite3_finalize(update);
  sqlite3_finalize(commit);
  sqlite3_close(db);
  return tally;
}

struct CaseResult {
  double per_second = 0;
  double slowest_wait = 0;
  long fewest = 0;  // updates of the process that got the fewest done
  double mean = 0;  // updates per process
  int ended = 0;    // processes that ended without a report (a lock's patience ran out)
};

// Returns once each of the `processes` workers has said it is ready or has
// ended (a worker that fails before it is ready would otherwise leave the
// others waiting for the start forever, as they all hold the pipe open).
void await_readiness(int readiness, int processes) {
  int waiting = processes;
  while (waiting > 0) {
    struct pollfd ready_fd {readiness, POLLIN, 0};
    if (poll(&ready_fd, 1, 100) == 1) {
      char r;
      if (read(readiness, &r, 1) != 1) return;
      --waiting;
    }
    while (waiting > 0 && waitpid(-1, nullptr, WNOHANG) > 0) --waiting;
  }
}

// Forks `processes` workers, worker p in dirs[p % dirs.size()], that each
// report their tally through a pipe. The clock starts once all are ready.
template <typename Worker>
CaseResult run_case(int processes, double seconds, const std::vector<std::string>& dirs,
                    Worker worker) {
  int tallies[2], readiness[2], go[2];
  if (pipe(tallies) != 0 || pipe(readiness) != 0 || pipe(go) != 0) std::exit(2);
  for (int p = 0; p < processes; ++p) {
    if (fork() == 0) {
      close(tallies[0]);
      close(readiness[0]);
      close(go[1]);
      const Ready ready = [&] {
        double until = 0;
        if (write(readiness[1], "r", 1) != 1 || read(go[0], &until, sizeof until) != sizeof until) {
          _exit(2);
        }
        return until;
      };
      const Tally tally = worker(dirs[static_cast<std::size_t>(p) % dirs.size()], ready);
      if (write(tallies[1], &tally, sizeof tally) != sizeof tally) _exit(2);
      _exit(0);
    }
  }
  close(tallies[1]);
  close(readiness[1]);
  close(go[0]);
  await_readiness(readiness[0], processes);
  const double until = now_seconds() + seconds;
  for (int p = 0; p < processes; ++p) {
    if (write(go[1], &until, sizeof until) != sizeof until) break;
  }
  close(readiness[0]);
  close(go[1]);
  CaseResult result;
  long total = 0;
  result.fewest = -1;
  Tally tally;
  result.ended = processes;
  while (read(tallies[0], &tally, sizeof tally) == sizeof tally) {
    result.ended -= 1;
    total += tally.done;
    result.slowest_wait = std::max(result.slowest_wait, tally.slowest_wait);
    if (result.fewest < 0 || tally.done < result.fewest) result.fewest = tally.done;
  }
  close(tallies[0]);
  while (wait(nullptr) > 0) {
  }
  result.per_second = static_cast<double>(total) / seconds;
  result.mean = static_cast<double>(total) / processes;
  return result;
}

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: keyed_update_bench [--seconds N] [--sqlite-journal wal|delete] [DIR [DIR2]]\n");
  std::exit(2);
}

void remove_bench_files(const std::string& dir) {
  for (const char* name : {"bench.dat", "bench.ix", "bench.jnl", "bench.db", "bench.db-journal",
                           "bench.db-wal", "bench.db-shm"}) {
    std::filesystem::remove(dir + "/" + name);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a worker gone early must not end the bench
  double seconds = 3.0;
  std::string journal_mode = "wal";
  std::vector<std::string> dirs;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--sqlite-journal") == 0 && i + 1 < argc) {
      journal_mode = argv[++i];
      if (journal_mode != "wal" && journal_mode != "delete") usage();
    } else if (argv[i][0] == '-' || dirs.size() == 2) {
      usage();
    } else {
      dirs.push_back(argv[i]);
    }
  }
  if (seconds <= 0) usage();
  const bool own_dir = dirs.empty();
  if (own_dir) {
    std::string dir = (std::filesystem::temp_directory_path() / "tolv-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) return 2;
    dirs.push_back(dir);
  }
  make_keyed(dirs[0]);
  make_sqlite(dirs[0], journal_mode);

  std::printf("one locked update of one record, %d records, %.1f s per case, SQLite journal %s\n",
              RECORDS, seconds, journal_mode.c_str());
  for (const std::string& dir : dirs) std::printf("in %s\n", dir.c_str());
  std::printf("%-8s %5s %11s %11s %6s %13s %13s %17s\n", "commits", "procs", "keyed op/s",
              "sqlite op/s", "ratio", "keyed wait ms", "sqlite wait ms", "keyed fewest/mean");
  for (bool durable : {false, true}) {
    for (int processes : {1, 5}) {
      const CaseResult k = run_case(processes, seconds, dirs, [&](const std::string& dir, const Ready& ready) {
        return keyed_worker(dir, durable, ready);
      });
      const CaseResult s = run_case(processes, seconds, dirs, [&](const std::string& dir, const Ready& ready) {
        return sqlite_worker(dir, durable, ready);
      });
      std::printf("%-8s %5d %11.0f %11.0f %6.2f %13.1f %13.1f %8ld/%-8.0f\n",
                  durable ? "durable" : "no sync", processes, k.per_second, s.per_second,
                  s.per_second > 0 ? k.per_second / s.per_second : 0.0, k.slowest_wait * 1000,
                  s.slowest_wait * 1000, k.fewest, k.mean);
      for (const CaseResult* r : {&k, &s}) {
        if (r->ended > 0) {
          std::printf("  %d %s process(es) ended early\n", r->ended, r == &k ? "keyed" : "sqlite");
        }
      }
      std::fflush(stdout);
    }
  }
  if (own_dir) {
    std::filesystem::remove_all(dirs[0]);
  } else {
    remove_bench_files(dirs[0]);
  }
  return 0;
}
