/*
 * Checks what loadfile makes of a path: the uploads found there, each a name and its bytes, or an
 * error and no uploads. A plain file gives one upload under its own name, and an archive gives one
 * for each matching entry, named archive:entry. The bytes can go on to readrecord.
 */
#include <filesystem>

#include "tests/appread/uploads.h"

namespace {

using LoadFile = Uploads;

TEST_F(LoadFile, APlainFileIsOneUploadOfItsOwnBytes) {
  std::string file = make({board("Node", "Hub")});
  loaded got = loadfile("APP.TXT");
  EXPECT_EQ(got.error, "");
  ASSERT_EQ(got.files.size(), 1u);
  EXPECT_EQ(got.files[0].name, "APP.TXT");
  EXPECT_EQ(got.files[0].bytes, file);
}

TEST_F(LoadFile, EveryEntryNamedAppTxtInAnyCaseAndFolderIsRead) {
  std::string a = make({board("Node", "Hub A")}, "a.txt");
  std::string b = make({board("Local HUB", "Hub B")}, "b.txt");
  // The whole last part of the path must match, so APP.TXT.BAK is left out though it holds a good
  // record.
  zipup("up.zip", {{"README", "not this"}, {"App.Txt", a}, {"board/app.txt", b}, {"APP.TXT.BAK", a}});
  loaded got = loadfile("up.zip");
  EXPECT_EQ(got.error, "");
  ASSERT_EQ(got.files.size(), 2u);
  EXPECT_EQ(got.files[0].name, "up.zip:App.Txt");
  EXPECT_EQ(got.files[0].bytes, a);
  EXPECT_EQ(got.files[1].name, "up.zip:board/app.txt");
  EXPECT_EQ(got.files[1].bytes, b);
  EXPECT_EQ(readrecord(got.files[1].name, got.files[1].bytes).answers[kHUBrec], "Hub B");
}

TEST_F(LoadFile, WhatCannotBeReadOrIsNoApplicationSaysWhy) {
  // The slash at the end makes this entry a folder, which does not count as an APP.TXT.
  zipup("none.zip", {{"README", "hello"}, {"APP.TXT/", ""}});
  // An end record alone, 4 bytes of signature and 18 zeros, is a complete ZIP archive without
  // entries.
  save("empty.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));  // libzip writes no empty archive
  save("broken.zip", std::string("PK\x03\x04", 4) + std::string(200, 'x'));
  save("big.txt", std::string(kLongest + 1, '\0'));
  zipup("bigentry.zip", {{"APP.TXT", std::string(kLongest + 1, '\0')}});
  std::filesystem::create_directory("dir");
  const std::pair<const char*, std::string> cases[] = {
      {"none.zip", "not an application: no APP.TXT in the archive"},
      {"empty.zip", "not an application: no APP.TXT in the archive"},
      {"broken.zip", "cannot be read as a ZIP archive: Not a zip archive"},
      {"big.txt", "not an application: longer than 1048576 bytes"},
      {"bigentry.zip", "APP.TXT is not an application: longer than 1048576 bytes"},
      {"missing.txt", "cannot be read: No such file or directory"},
      {"dir", "cannot be read: Is a directory"},
  };
  for (const auto& [name, why] : cases) {
    loaded got = loadfile(name);
    EXPECT_EQ(got.error, why) << name;
    EXPECT_TRUE(got.files.empty()) << name;
  }
  // The limit itself is still accepted; one byte more, as in big.txt, is refused.
  save("longest.txt", std::string(kLongest, '\0'));
  EXPECT_EQ(loadfile("longest.txt").error, "");
}

}  // namespace
