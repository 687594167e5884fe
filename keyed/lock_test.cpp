#include "keyed/lock.h"

#include <fcntl.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "keyed/data_file.h"
#include "keyed/status.h"
#include "keyed/test_dir.h"

namespace keyed {
namespace {

using LockTest = testing::TempDirTest;

// Runs `body` in a child process that opens the file itself; returns its
// exit status as waitpid reports it.
template <typename Body>
int in_other_process(const std::string& file, Body body) {
  pid_t pid = fork();
  if (pid == 0) {
    DATAFILE f;
    std::int32_t size;
    OPENFILE(f, file, 126, size);
    _exit(body(f));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// Whoever holds it (a stopped node, a cut-off host, another user), the node
// that cannot get the file says so and which file it was, never ending as
// if the visit were over.
TEST_F(LockTest, SecondProcessGivesUpWhenItsPatienceIsOverThroughTheFatalReport) {
  DATAFILE f;
  MAKEFILE(f, path("p.dat"), 126);
  std::int32_t start = 0, length = f.NUMREC;
  LOCKDATABASE(f, start, length);
  EXPECT_EXIT(
      {
        // No signal may end the wait: with them all held back (but the
        // alarm that ends a waiter waiting for good) it still gives up.
        sigset_t held;
        sigfillset(&held);
        sigdelset(&held, SIGALRM);
        ::sigprocmask(SIG_BLOCK, &held, nullptr);
        ::alarm(60);
        DATAFILE g;
        std::int32_t size;
        OPENFILE(g, path("p.dat"), 126, size);
        std::int32_t s = 0;
        std::int32_t l = 40;  // another length still covers byte 0
        LOCKDATABASE(g, s, l);
        std::fputs("went on", stderr);
      },
      ::testing::ExitedWithCode(0),
      "^" + path("p.dat") + " stayed locked by another process for 6 s: .*\n1008: Run Ramvel");
  const std::string report = slurp("SEFARO.ERR");
  EXPECT_NE(report.find("Error 1008: "), std::string::npos) << report;
  EXPECT_NE(report.find("File: " + path("p.dat").substr(0, 66)), std::string::npos) << report;
  UNLOCKDATABASE(f, start, length);
  CLOSEFILE(f);
}

TEST_F(LockTest, SecondProcessContinuesOnceTheHolderUnlocks) {
  DATAFILE f;
  MAKEFILE(f, path("p.dat"), 126);
  std::int32_t start = 0, length = f.NUMREC;
  LOCKDATABASE(f, start, length);
  pid_t pid = fork();
  if (pid == 0) {
    DATAFILE g;
    std::int32_t size;
    OPENFILE(g, path("p.dat"), 126, size);  // waits at the open's own lock
    std::int32_t s = 0;
    LOCKDATABASE(g, s, size);
    _exit(7);
  }
  usleep(300 * 1000);
  UNLOCKDATABASE(f, start, length);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  CLOSEFILE(f);
}

TEST_F(LockTest, WithoutSharingNothingIsLocked) {
  DATAFILE f;
  MAKEFILE(f, path("p.dat"), 126);
  sf.SHAREOK = false;
  std::int32_t start = 0, length = 1;
  LOCKDATABASE(f, start, length);
  int status = in_other_process(path("p.dat"), [](DATAFILE& g) {
    sf.SHAREOK = true;
    std::int32_t s = 0, l = 1;
    LOCKDATABASE(g, s, l);
    return 7;
  });
  EXPECT_EQ(WEXITSTATUS(status), 7);
  CLOSEFILE(f);
}

// Going on after such a failure would write unlocked; on a network volume
// that loses or mixes records. Each case ends through the fatal report.
struct LockFault {
  const char* name;
  void (*run)(DATAFILE& f);
  const char* status;
};

const LockFault kLockFaults[] = {
    {"lock on no descriptor",
     [](DATAFILE& f) {
       ::close(f.F.fd);
       f.F.fd = -1;
       std::int32_t s = 0, l = 1;
       LOCKDATABASE(f, s, l);
     },
     "6"},
    {"lock on a file opened for reading only",
     [](DATAFILE& f) {
       ::close(f.F.fd);
       f.F.fd = ::open(f.F.name.c_str(), O_RDONLY);
       std::int32_t s = 0, l = 1;
       LOCKDATABASE(f, s, l);
     },
     "6"},
    {"lock of a region ending before its start",
     [](DATAFILE& f) {
       std::int32_t s = 0, l = -1;
       LOCKDATABASE(f, s, l);
     },
     "10022"},
    {"unlock on no descriptor",
     [](DATAFILE& f) {
       std::int32_t s = 0, l = 1;
       LOCKDATABASE(f, s, l);
       ::close(f.F.fd);
       f.F.fd = -1;
       UNLOCKDATABASE(f, s, l);
     },
     "6"},
};

TEST_F(LockTest, AnyFailureButAnotherHolderIsFatal) {
  for (const LockFault& c : kLockFaults) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          DATAFILE f;
          MAKEFILE(f, path("p.dat"), 126);
          c.run(f);
          std::fputs("went on", stderr);
        },
        ::testing::ExitedWithCode(0), std::string("^") + c.status + ": Run Ramvel");
    const std::string report = slurp("SEFARO.ERR");
    EXPECT_NE(report.find(std::string("Error ") + c.status + ": "), std::string::npos) << report;
    EXPECT_NE(report.find("File: " + path("p.dat").substr(0, 66)), std::string::npos) << report;
    std::filesystem::remove("SEFARO.ERR");
  }
}

TEST_F(LockTest, RegionLocksWorkOnATemporaryDirectory) {
  EXPECT_TRUE(region_locks_work(dir_.c_str()));
  EXPECT_FALSE(region_locks_work((dir_ / "absent").c_str()));
}

}  // namespace
}  // namespace keyed
