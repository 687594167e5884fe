/*
 * Exercises start-up on a real folder: making missing files, remaking empty ones, and ending the
 * program when a file will not open, is a symbolic link or has too long a name. The sets and their
 * state are shared by the whole process, so a test that tampers with the folder closes the sets
 * first and opens them again after. Cases that end the program run in a child process through
 * EXPECT_EXIT, which leaves the sets here closed and the folder open to inspection. The last test
 * covers whether region locks are in use.
 */
#include "store/game_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "keyed/status.h"
#include "store/chat_store.h"
#include "store/players.h"
#include "store/seat_liveness.h"
#include "store/keys.h"
#include "store/share.h"
#include "store/store_fixture.h"

namespace store {
namespace {

namespace fs = std::filesystem;
using GameFilesTest = testing::StoreTest;

TEST_F(GameFilesTest, FreshInstallMakesSixFilesAndSeedsTheChatFile) {
  EXPECT_TRUE(state.NEWYES);
  for (const char* name :
       {"Jack1.dat", "Jack1.IX", "Player.dat", "Player.IX", "Chat.dat", "Chat.IX"}) {
    EXPECT_TRUE(fs::is_regular_file(dir_ / "DATA" / name)) << name;
  }
  EXPECT_EQ(fs::file_size(dir_ / "DATA/Jack1.dat"), 300u);  // the header only
  // Each open puts its own clean-up into the one hook, so the chat set, opened last, is the one
  // found there.
  EXPECT_EQ(keyed::sf.SFERRORPROC, &CLEANUP3);

  WRITEFIRSTCHAT();
  // The size counts the header record too: 5 x 5 pairs less the 5 with i = j make 20 records, and
  // the header makes 21.
  EXPECT_EQ(state.CHAT.SIZE, 21);
  for (std::uint8_t i = 1; i <= 5; ++i) {
    for (std::uint8_t j = 1; j <= 5; ++j) {
      CHATREC rec;
      bool found = false;
      FINDCHATLOCK(rec, 1, i, j, found);
      EXPECT_EQ(found, i != j) << int(i) << "->" << int(j);
      if (!found) continue;
      EXPECT_EQ(rec.FLAG1, 1);
      EXPECT_EQ(rec.LINE1, "Initialization Messag");
      EXPECT_EQ(rec.LINE2, "Initialization Messag");
      EXPECT_TRUE(rec.DELETEOK);
    }
  }
  expect_sound();

  close_all();
  // One flag serves the three opens. They set it when a data file is made and otherwise leave it
  // alone, so it must start as false.
  bool created = false;
  OPENDATABASE1(created);
  OPENDATABASE2(created);
  OPENDATABASE3(created);
  EXPECT_FALSE(created);
  EXPECT_EQ(state.CHAT.SIZE, 21);
}

TEST_F(GameFilesTest, AMissingIndexIsMadeEmptyAndTheDataFileKept) {
  PLAYERREC rec;
  INITPLAYER(rec);
  rec.NUMBER = 1;
  IN100(1, rec.CODENO);
  bool ok = false;
  ADDPLAYER(rec, ok);
  ASSERT_TRUE(ok);
  close_all();
  fs::remove(dir_ / "DATA/Player.IX");

  bool created = false;
  OPENDATABASE1(created);
  OPENDATABASE2(created);
  OPENDATABASE3(created);
  EXPECT_FALSE(created);
  EXPECT_TRUE(fs::exists(dir_ / "DATA/Player.IX"));
  // Two records of 126 bytes are the header and the one player. A data file made anew would hold
  // 126 bytes.
  EXPECT_EQ(fs::file_size(dir_ / "DATA/Player.dat"), 2u * 126);
  // Starts as true, so that the false below can come from nowhere but FINDPLAYER.
  bool found = true;
  FINDPLAYER(rec.CODENO, rec, found);
  EXPECT_FALSE(found);  // the record stays, no longer found by key
}

TEST_F(GameFilesTest, AFileLeftEmptyByAProcessKilledWhileMakingItIsMadeAgain) {
  close_all();
  for (const fs::path& file : fs::directory_iterator(dir_ / "DATA")) fs::remove(file);
  // One data file and one index are left with no bytes, less than a header record; the other files
  // are plainly missing.
  for (const char* name : {"Jack1.dat", "Player.IX"}) {
    std::ofstream(dir_ / "DATA" / name);
  }
  bool created = false;
  OPENDATABASE1(created);
  OPENDATABASE2(created);
  OPENDATABASE3(created);
  // The missing Player.dat alone would set this flag. It is the sizes below that show the two
  // empty files were made again.
  EXPECT_TRUE(created);
  EXPECT_EQ(fs::file_size(dir_ / "DATA/Jack1.dat"), 300u);
  EXPECT_EQ(fs::file_size(dir_ / "DATA/Player.IX"), keyed::page_length(2));
  expect_sound();
}

TEST_F(GameFilesTest, WithoutADataFolderStartUpEndsNamingTheTableFile) {
  close_all();
  fs::remove_all(dir_ / "DATA");
  // The pattern is a regular expression matched against what the child writes to stderr; the exit
  // code is 0 because ABORT ends the program that way.
  EXPECT_EXIT(
      {
        bool created = false;
        OPENDATABASE1(created);
      },
      ::testing::ExitedWithCode(0), "Could not create data file: " + state.GAME.FILENM + "\n");
  // The failed start must not have made the folder. The test then makes it itself, since open_all
  // needs one.
  EXPECT_FALSE(fs::exists(dir_ / "DATA"));
  fs::create_directory(dir_ / "DATA");
  open_all();
}

TEST_F(GameFilesTest, AFileThatExistsButWillNotOpenIsReportedNeverReplaced) {
  close_all();
  fs::remove(dir_ / "DATA/Player.dat");
  // A directory under the file's name exists but cannot be opened for writing, even when root runs
  // the test; permission bits would not stop root.
  fs::create_directory(dir_ / "DATA/Player.dat");
  fs::remove(dir_ / "DATA/Chat.IX");
  fs::create_directory(dir_ / "DATA/Chat.IX");
  bool created = false;
  EXPECT_EXIT(OPENDATABASE2(created), ::testing::ExitedWithCode(0),
              "Could not open data file: " + state.PLAYER.FILENM + " \\(error [0-9]+\\)\n");
  EXPECT_EXIT(OPENDATABASE3(created), ::testing::ExitedWithCode(0),
              "Could not open index file " + state.CHAT.INDEXNM + " \\(error [0-9]+\\)\n");
  EXPECT_TRUE(fs::is_directory(dir_ / "DATA/Player.dat"));
  EXPECT_TRUE(fs::is_directory(dir_ / "DATA/Chat.IX"));
  fs::remove(dir_ / "DATA/Player.dat");
  fs::remove(dir_ / "DATA/Chat.IX");
  open_all();
}

// Another local user who could read a game file could lock it and stop the
// table: the files are made for the owner and the BBS's group only, as
// FileMode says, whatever the umask.
TEST_F(GameFilesTest, EveryFileMadeHasTheFileModeWhateverTheUmask) {
  close_all();
  for (const fs::path& file : fs::directory_iterator(dir_ / "DATA")) fs::remove(file);
  // This umask strips the group's bits from a newly made file, so finding 0660 below proves that
  // the mode does not depend on it. The second pass, with 0600, proves that the mode follows
  // file_mode.
  const mode_t umask_before = ::umask(0077);
  for (const unsigned mode : {0660u, 0600u}) {
    keyed::sf.file_mode = mode;
    open_all();
    close_all();
    int files = 0;
    for (const fs::path& file : fs::directory_iterator(dir_ / "DATA")) {
      EXPECT_EQ(static_cast<unsigned>(fs::status(file).permissions()), mode) << file;
      fs::remove(file);
      ++files;
    }
    // Seats.lck is not among the ten, because opening and closing the sets does not make it.
    EXPECT_EQ(files, 10);  // three sets with their journals, and Opening.lck
  }
  ::umask(umask_before);
  // file_mode belongs to the process, so it is put back before the files are made for the last
  // time.
  keyed::sf.file_mode = 0660;
  open_all();
}

// A local user who can write DATA plants a link where a game file goes,
// pointing at a file of the node's owner (or at a name nothing holds yet):
// the node ends naming the link, and writes nothing through it.
TEST_F(GameFilesTest, ALinkWhereAGameFileGoesIsRefusedNeverFollowed) {
  close_all();
  const fs::path victim = dir_ / "victim";
  // Known contents make a truncation or a write through the link show up in the comparison below.
  const std::string kept(4096, 'v');
  const std::vector<std::string> names = {"Jack1.dat", "Jack1.IX", "Jack1.jnl", "Opening.lck",
                                          "Seats.lck"};
  for (const std::string& name : names) {
    // A dangling link is the case where an open that creates files would make the target, so there
    // the victim must still not exist afterwards.
    for (const bool dangling : {false, true}) {
      SCOPED_TRACE(name + (dangling ? ", dangling" : ", to a file"));
      fs::remove(victim);
      if (!dangling) std::ofstream(victim) << kept;
      const fs::path link = dir_ / "DATA" / name;
      fs::remove(link);
      fs::create_symlink(victim, link);
      // Opening the table set meets the first four names. Seats.lck is first reached by
      // hold_seat_liveness, which is why the child calls that as well.
      EXPECT_EXIT(
          {
            bool created = false;
            OPENDATABASE1(created);
            hold_seat_liveness(3);
          },
          ::testing::ExitedWithCode(0),
          link.string() + " is a symbolic link: the game's files must be plain files, never links\n");
      EXPECT_TRUE(fs::is_symlink(link));
      if (dangling) {
        EXPECT_FALSE(fs::exists(victim));
      } else {
        EXPECT_EQ(slurp(victim.string()), kept);
      }
      // A link left here would end the next child at this name, before it reached the name under
      // test.
      fs::remove(link);
    }
  }
  fs::remove(victim);
  open_all();
}

TEST_F(GameFilesTest, ANameTooLongForTheOtherNodesIsRefused) {
  close_all();
  // The 60 letters, the slash and the 14 characters of DATA/Jack1.dat make 75, past the limit of
  // 66 whatever path stands before them. The folder does not exist, so the message also shows that
  // the length is checked before an open is tried.
  const std::string path = state.GAMEFILEPATH + std::string(60, 'p') + "/";
  SETFILEPATHS(path);
  bool created = false;
  EXPECT_EXIT(OPENDATABASE1(created), ::testing::ExitedWithCode(0),
              "File name longer than 66 characters: .*DATA/Jack1.dat\n");
  SETFILEPATHS(state.GAMEFILEPATH);
  open_all();
}

TEST_F(GameFilesTest, LockingIsOnExactlyWhenRegionLocksWorkInTheDataFolder) {
  EXPECT_TRUE(start_sharing());
  EXPECT_EQ(state.RETRYAX, 0);
  EXPECT_EQ(state.CPAUSE, 16);
  EXPECT_EQ(state.CRETRY, 16);

  const std::string saved = state.GAMEFILEPATH;
  // No such folder exists, so locks cannot be tried there and start_sharing must report failure
  // and switch locking off.
  state.GAMEFILEPATH = saved + "nowhere/";
  EXPECT_FALSE(start_sharing());
  EXPECT_FALSE(keyed::sf.SHAREOK);
  EXPECT_EQ(state.RETRYAX, SHARE_UNAVAILABLE);
  state.GAMEFILEPATH = saved;
  // The failed start_sharing left this flag false for the whole process; it is set again so that
  // later tests lock.
  keyed::sf.SHAREOK = true;
}

}  // namespace
}  // namespace store
