/*
 * Checks the drop-file code through its three public functions. Tables of text go to
 * parse_drop_file, where good files must give the expected fields and bad ones the exact message,
 * and another table checks drop_kind_of on paths alone. The last test writes real files in a
 * temporary directory for load_drop_file, in an order that matters: the same DOOR.SYS path is
 * first absent, then too large, then just within the limit.
 */
#include "door/drop_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// As BBS software writes them (CR LF, trailing fields the door ignores).
const char* kDoor32Socket =
    "2\r\n7\r\n38400\r\nSynchronet 3.19b\r\n42\r\nJohn q. Public\r\nJQP\r\n90\r\n45\r\n1\r\n3\r\n";
const char* kDoor32LocalRip = "0\n0\n0\nMystic 1.12\n1\nsysop\nSysop\n255\n120\n3\n1\n\n";
const char* kDoor32Ascii = "1\n3\n19200\nBBS\n5\nAda Lovelace\nada\n10\n2\n0\n7\n";

std::string door_sys(const char* port, const char* node, const char* name, const char* seconds,
                     const char* minutes, const char* graphics) {
  std::string lines[31] = {port,   "38400", "8",    node,  "38400", "Y",     "Y",     "Y",
                           "Y",    name,    "Oslo", "555", "555",   "secret", "10",   "12",
                           "12/31/99", seconds, minutes, graphics, "24", "N", "", "", "",
                           "12",   "",      "",     "",    "",      ""};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string dorinfo(const char* port, const char* first, const char* last, const char* graphics,
                    const char* minutes) {
  return std::string("Lucky Seven BBS\r\nJANE\r\nDOE\r\n") + port +
         "\r\n2400 BAUD,N,8,1\r\n0\r\n" + first + "\r\n" + last + "\r\nOslo\r\n" + graphics +
         "\r\n10\r\n" + minutes + "\r\n-1\r\n";
}

struct Good {
  const char* what;
  door::DropKind kind;
  std::string text;
  int dorinfo_node;
  const char* first;
  const char* last;
  int node;
  long long seconds;
  door::Emulation emulation;
  door::CommType comm;
  int handle;
};

TEST(DropFileTest, RealLookingFilesGiveNamesNodeTimeAndMode) {
  using door::CommType;
  using door::DropKind;
  using door::Emulation;
  // The DOOR.SYS rows cover both sources of the time: seconds "59" win over minutes "0" and stay
  // 59, while empty seconds fall back to minutes "1" and give 60. COM0 without its colon must
  // still count as local. Zero minutes, as in the local DORINFO row, is a valid time and not a
  // fault.
  const Good cases[] = {
      {"DOOR32 telnet", DropKind::Door32, kDoor32Socket, 0, "JOHN", "Q. PUBLIC", 3, 45 * 60,
       Emulation::Ansi, CommType::Socket, 7},
      {"DOOR32 local RIP", DropKind::Door32, kDoor32LocalRip, 0, "SYSOP", "", 1, 120 * 60,
       Emulation::Rip, CommType::Local, 0},
      {"DOOR32 ASCII serial", DropKind::Door32, kDoor32Ascii, 0, "ADA", "LOVELACE", 7, 120,
       Emulation::Ascii, CommType::Serial, 3},
      {"DOOR.SYS ANSI", DropKind::DoorSys, door_sys("COM1:", "2", "Mary Smith", "1800", "30", "GR"),
       0, "MARY", "SMITH", 2, 1800, Emulation::Ansi, CommType::Serial, -1},
      {"DOOR.SYS local, WWIV port", DropKind::DoorSys,
       door_sys("COM0", "4", "bob", "59", "0", "RIP"), 0, "BOB", "", 4, 59, Emulation::Rip,
       CommType::Local, -1},
      {"DOOR.SYS minutes when seconds unreadable", DropKind::DoorSys,
       door_sys("COM2:", "1", "Li Wei", "", "1", "NG"), 0, "LI", "WEI", 1, 60, Emulation::Ascii,
       CommType::Serial, -1},
      {"DORINFO ANSI", DropKind::DorInfo, dorinfo("COM1", "Harald", "Hardrade", "1", "25"), 5,
       "HARALD", "HARDRADE", 5, 25 * 60, Emulation::Ansi, CommType::Serial, -1},
      {"DORINFO local plain", DropKind::DorInfo, dorinfo("COM0", "eva", "", "0", "0"), 1, "EVA",
       "", 1, 0, Emulation::Ascii, CommType::Local, -1},
      {"DORINFO RIP", DropKind::DorInfo, dorinfo("COM2", "Jo", "Nes", "3", "9"), 2, "JO", "NES", 2,
       540, Emulation::Rip, CommType::Serial, -1},
  };
  for (const Good& c : cases) {
    door::DropParse r = door::parse_drop_file(c.kind, c.text, c.dorinfo_node);
    // A failed parse ends the whole test here, since its fields may be only partly filled; the
    // EXPECT checks below let the loop go on.
    ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
    EXPECT_EQ(r.info.user_first_name, c.first) << c.what;
    EXPECT_EQ(r.info.user_last_name, c.last) << c.what;
    EXPECT_EQ(r.info.node, c.node) << c.what;
    EXPECT_EQ(r.info.seconds_left, c.seconds) << c.what;
    EXPECT_EQ(r.info.emulation, c.emulation) << c.what;
    EXPECT_EQ(r.info.comm, c.comm) << c.what;
    // The handle is compared only for a socket; the 0 and 3 in the other DOOR32 rows are not
    // checked.
    if (c.comm == door::CommType::Socket) {
      EXPECT_EQ(r.info.handle, c.handle) << c.what;
    }
  }
}

TEST(DropFileTest, NamesLoseControlBytesAndAreCutTo30) {
  std::string text = kDoor32Socket;
  // The 14 is the length of the replaced name. The new last name is Name plus 40 x, 44 characters,
  // so it must be cut to reach 30.
  text.replace(text.find("John q. Public"), 14, "Evil\x1b[2J Name" + std::string(40, 'x'));
  door::DropParse r = door::parse_drop_file(door::DropKind::Door32, text);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.info.user_first_name, "EVIL[2J");
  EXPECT_EQ(r.info.user_last_name.size(), 30u);
}

TEST(DropFileTest, BadFilesNameTheFault) {
  using door::DropKind;
  std::string door32 = kDoor32Socket;
  struct Case {
    DropKind kind;
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {DropKind::Door32, "", "DOOR32.SYS is empty"},
      {DropKind::Door32, "2\r\n7\r\n38400\r\nSynch", "DOOR32.SYS has 4 lines, at least 11 are needed"},
      {DropKind::Door32, "2\n-1\n0\nENiGMA\n1\nA B\nab\n10\n30\n1\n1\n",
       "DOOR32.SYS line 2: telnet line without a socket handle"},
      {DropKind::Door32, "2\n7\n0\nX\n1\nA B\nab\n10\nlots\n1\n1\n",
       "DOOR32.SYS line 9: \"lots\" is not a number from -1000000 to 1000000"},
      {DropKind::Door32, "9\n7\n0\nX\n1\nA B\nab\n10\n5\n1\n1\n",
       "DOOR32.SYS line 1: \"9\" is not a number from 0 to 2"},
      {DropKind::Door32, "2\n7\n0\nX\n1\n \nab\n10\n5\n1\n1\n", "DOOR32.SYS line 6: no caller name"},
      {DropKind::Door32, "2\n7\n0\nX\n1\nA\nab\n10\n5\n1\n99999\n",
       "DOOR32.SYS line 11: \"99999\" is not a number from 1 to 9999"},
      {DropKind::Door32, "2\n7\n0\nX\n1\nA\nab\n10\n5\n1\n0\n",
       "DOOR32.SYS line 11: \"0\" is not a number from 1 to 9999"},
      {DropKind::DoorSys, door_sys("COM1:", "0", "A B", "60", "1", "GR"),
       "DOOR.SYS line 4: \"0\" is not a number from 1 to 9999"},
      {DropKind::DoorSys, door_sys("COM1:", "x", "A B", "60", "1", "GR"),
       "DOOR.SYS line 4: \"x\" is not a number from 1 to 9999"},
      {DropKind::DoorSys, door_sys("COM1:", "1", "A B", "soon", "later", "GR"),
       "DOOR.SYS line 19: \"later\" is not a number from -1000000 to 1000000"},
      {DropKind::DoorSys, "COM1:\n38400\n8\n1\n", "DOOR.SYS has 4 lines, at least 20 are needed"},
      {DropKind::DorInfo, dorinfo("COM1", "A", "B", "1", "1").substr(0, 40),
       "DORINFO.DEF has 5 lines, at least 12 are needed"},
      {DropKind::DorInfo, dorinfo("COM1", "A", "B", "ANSI", "1"),
       "DORINFO.DEF line 10: \"ANSI\" is not a number from 0 to 99"},
      {DropKind::DorInfo, "\n\n\n\n\n\n\n\n\n\n\n\n", "DORINFO.DEF line 10: \"\" is not a number from 0 to 99"},
  };
  for (const Case& c : cases) {
    door::DropParse r = door::parse_drop_file(c.kind, c.text, 1);
    EXPECT_FALSE(r.ok) << c.error;
    EXPECT_EQ(r.error, c.error);
  }
}

TEST(DropFileTest, KindComesFromTheFileNameInAnyCase) {
  struct Case {
    const char* path;
    bool known;
    door::DropKind kind;
    int node;
  };
  // DORINFO+1.DEF has a sign where only digits may stand, and /door32.sys/ has nothing after its
  // last slash. The kind and node in rows marked false are not compared.
  const Case cases[] = {
      {"/bbs/node1/DOOR32.SYS", true, door::DropKind::Door32, 0},
      {"door32.sys", true, door::DropKind::Door32, 0},
      {"/x/Door.Sys", true, door::DropKind::DoorSys, 0},
      {"/x/DORINFO1.DEF", true, door::DropKind::DorInfo, 1},
      {"dorinfo12.def", true, door::DropKind::DorInfo, 12},
      {"DORINFO.DEF", true, door::DropKind::DorInfo, 0},
      {"DORINFO+1.DEF", false, door::DropKind::DorInfo, 0},
      {"CHAIN.TXT", false, door::DropKind::DorInfo, 0},
      {"/door32.sys/", false, door::DropKind::DorInfo, 0},
  };
  for (const Case& c : cases) {
    door::DropKind kind = door::DropKind::DorInfo;
    // Starting from -1 makes the rows that expect 0 prove that drop_kind_of sets the node itself.
    int node = -1;
    EXPECT_EQ(door::drop_kind_of(c.path, kind, node), c.known) << c.path;
    if (c.known) {
      EXPECT_EQ(kind, c.kind) << c.path;
      EXPECT_EQ(node, c.node) << c.path;
    }
  }
}

TEST(DropFileTest, LoadFindsTheFileWhateverCaseTheBbsWroteItIn) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(testing::TempDir()) / "tolv_drop_case";
  fs::create_directories(dir);
  // The unnamed stream is destroyed at the end of the statement, which closes the file before it
  // is read.
  std::ofstream(dir / "door32.sys") << kDoor32Socket;
  door::DropParse r = door::load_drop_file((dir / "DOOR32.SYS").string());
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.info.node, 3);

  door::DropParse missing = door::load_drop_file((dir / "DOOR.SYS").string());
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "Cannot read the drop file " + (dir / "DOOR.SYS").string());

  // Larger than any drop file: said so, with the limit, though it reads.
  std::ofstream(dir / "DOOR.SYS") << std::string(65537, '\n');
  door::DropParse large = door::load_drop_file((dir / "DOOR.SYS").string());
  EXPECT_EQ(large.error, "The drop file " + (dir / "DOOR.SYS").string() +
                             " is too large: more than 65536 bytes");
  std::ofstream(dir / "DOOR.SYS") << std::string(65536, '\n');
  EXPECT_NE(door::load_drop_file((dir / "DOOR.SYS").string()).error.find("line 4"), std::string::npos);

  std::ofstream(dir / "DORINFO4.DEF") << "Lucky\nJ\nD\nCOM1\n";
  door::DropParse short_file = door::load_drop_file((dir / "DORINFO4.DEF").string());
  EXPECT_EQ(short_file.error,
            (dir / "DORINFO4.DEF").string() + ": DORINFO.DEF has 4 lines, at least 12 are needed");

  door::DropParse unknown = door::load_drop_file("/bbs/CHAIN.TXT");
  EXPECT_EQ(unknown.error, "Drop file /bbs/CHAIN.TXT is not a DOOR32.SYS, DOOR.SYS or DORINFOn.DEF");
  // The test uses only EXPECT checks, which do not return early, so this cleanup is reached even
  // after a failed check.
  fs::remove_all(dir);
}

}  // namespace
