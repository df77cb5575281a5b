#include <cstdint>
#include <filesystem>

#include "tests/appread/uploads.h"
#include "tests/support/files.h"
#include "tests/support/overlapping_zip.h"

namespace {

using ReadFile = Uploads;

// The archive with prefix in front of it, its offsets moved on by the
// prefix's length as a self-extracting archive has them. Only for an archive
// without a comment and without zip64 records, as libzip writes a small one.
std::string with_prefix(const std::string& prefix, std::string zip) {
  auto at = [&](std::size_t offset, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(zip[offset + i]);
    return value;
  };
  auto move_on = [&](std::size_t offset) {
    std::string moved;
    overlapping::put(moved, at(offset, 4) + static_cast<std::uint32_t>(prefix.size()), 4);
    zip.replace(offset, 4, moved);
  };
  const std::size_t end = zip.size() - 22;
  EXPECT_EQ(at(end, 4), 0x06054B50u) << "an end record without a comment";
  std::size_t record = at(end + 16, 4);
  for (std::uint32_t entry = 0, count = at(end + 10, 2); entry < count; ++entry) {
    EXPECT_EQ(at(record, 4), 0x02014B50u);
    move_on(record + 42);
    record += 46 + at(record + 28, 2) + at(record + 30, 2) + at(record + 32, 2);
  }
  move_on(end + 16);
  return prefix + zip;
}

// A self-extracting archive: a program, then the archive. The file is longer
// than any answer file and so is read as an archive; a long file that holds
// none is still refused for its length.
TEST_F(ReadFile, AnArchiveWithDataInFrontOfItIsRead) {
  std::string good = make({board("Node", "Hub")});
  const std::string program = "MZ" + std::string(3000, '\x90');
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored" : "deflated");
    zipup("up.zip", {{"README", "hello"}, {"APP.TXT", good}}, "", stored);
    save("setup.exe", with_prefix(program, files::read("up.zip")));
    found got = read("setup.exe");
    EXPECT_TRUE(got.refused.empty()) << got.refused[0].second;
    EXPECT_EQ(got.files, (std::vector<std::pair<std::string, std::string>>{{"setup.exe:APP.TXT", good}}));
  }
  save("long.txt", good + std::string(kLongestFile, 'x'));
  EXPECT_EQ(read("long.txt").refused,
            (std::vector<std::pair<std::string, std::string>>{
                {"long.txt", "not an application: longer than 786 bytes, the most that an answer file holds"}}));
}

// The longest answer file is read whole, as a file and as an entry, stored
// or deflated; one byte more is refused.
TEST_F(ReadFile, TheLongestAnswerFileIsReadAndOneByteMoreIsRefused) {
  const std::size_t longest = 2 * sizeof(infoall);  // every byte of the record a line feed, in text mode
  const std::string refusal = "not an application: longer than 786 bytes, the most that an answer file holds";
  for (std::size_t size : {longest, longest + 1}) {
    const std::string bytes(size, '\0');
    save("APP.TXT", bytes);
    zipup("stored.zip", {{"APP.TXT", bytes}}, "", true);
    zipup("deflated.zip", {{"APP.TXT", bytes}});
    for (const std::string path : {"APP.TXT", "stored.zip", "deflated.zip"}) {
      const std::string name = path == "APP.TXT" ? path : path + ":APP.TXT";
      SCOPED_TRACE(name + " of " + std::to_string(size) + " bytes");
      found got = read(path);
      if (size == longest) {
        EXPECT_TRUE(got.refused.empty());
        EXPECT_EQ(got.files, (std::vector<std::pair<std::string, std::string>>{{name, bytes}}));
      } else {
        EXPECT_TRUE(got.files.empty());
        EXPECT_EQ(got.refused, (std::vector<std::pair<std::string, std::string>>{{name, refusal}}));
      }
    }
  }
}

TEST_F(ReadFile, APlainFileIsOneAnswerFileOfItsOwnBytes) {
  std::string file = make({board("Node", "Hub")});
  found got = read("APP.TXT");
  EXPECT_TRUE(got.refused.empty());
  ASSERT_EQ(got.files.size(), 1u);
  EXPECT_EQ(got.files[0].first, "APP.TXT");
  EXPECT_EQ(got.files[0].second, file);
}

TEST_F(ReadFile, EveryEntryNamedAppTxtInAnyCaseAndFolderIsRead) {
  std::string a = make({board("Node", "Hub A")}, "a.txt");
  std::string b = make({board("Local HUB", "Hub B")}, "b.txt");
  zipup("up.zip", {{"README", "not this"}, {"App.Txt", a}, {"board/app.txt", b}, {"APP.TXT.BAK", a}});
  found got = read("up.zip");
  EXPECT_TRUE(got.refused.empty());
  ASSERT_EQ(got.files.size(), 2u);
  EXPECT_EQ(got.files[0].first, "up.zip:App.Txt");
  EXPECT_EQ(got.files[0].second, a);
  EXPECT_EQ(got.files[1].first, "up.zip:board/app.txt");
  EXPECT_EQ(got.files[1].second, b);
  EXPECT_EQ(readrecord(got.files[1].first, got.files[1].second).answers[kHUBrec], "Hub B");
}

// Hostile and broken files: each is refused with its reason, and an answer
// file after it in the same archive is still read.
TEST_F(ReadFile, WhatCannotBeReadOrIsNoApplicationSaysWhy) {
  std::string good = make({board("Node", "Hub")});
  zipup("good.zip", {{"APP.TXT", good}}, "", true);
  std::string whole = files::read("good.zip");
  std::string damaged = whole;
  damaged[whole.find("Quill BBS")] ^= 0x20;  // stored data that no longer matches its CRC
  save("damaged.zip", damaged);
  save("truncated.zip", whole.substr(0, whole.size() / 2));
  // A deflated entry whose first block is of the reserved type, then a good one.
  zipup("deflated.zip", {{"APP.TXT", good}, {"b/APP.TXT", good}});
  std::string deflated = files::read("deflated.zip");
  auto le16 = [&](std::size_t at) {
    return std::size_t(std::uint8_t(deflated[at])) | std::uint8_t(deflated[at + 1]) << 8;
  };
  deflated[30 + le16(26) + le16(28)] |= 0x06;
  save("bad-block.zip", deflated);
  zipup("none.zip", {{"README", "hello"}, {"APP.TXT/", ""}});
  save("empty.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));  // libzip writes no empty archive
  save("broken.zip", std::string("PK\x03\x04", 4) + std::string(200, 'x'));
  save("big.txt", std::string(kLongestFile + 1, '\0'));
  // 64 MiB of zeros deflate to 64 KiB; reading stops at the longest answer file
  zipup("bomb.zip", {{"APP.TXT", std::string(64 << 20, '\0')}, {"b/APP.TXT", good}});
  zipup("secret.zip", {{"APP.TXT", good}, {"b/APP.TXT", good}}, "secret");
  std::filesystem::create_directory("dir");
  struct refusal {
    std::string path;
    std::vector<std::pair<std::string, std::string>> refused;
    std::size_t files;  // answer files still found
  };
  const std::string longer = "not an application: longer than 786 bytes, the most that an answer file holds";
  const refusal cases[] = {
      {"damaged.zip", {{"damaged.zip:APP.TXT", "cannot be read: CRC error"}}, 0},
      // The rest of these reasons is libzip's, worded by each version its own way.
      {"bad-block.zip", {{"bad-block.zip:APP.TXT", "cannot be read: "}}, 1},
      {"truncated.zip", {{"truncated.zip", "cannot be read as a ZIP archive: "}}, 0},
      {"none.zip", {{"none.zip", "not an application: no APP.TXT in the archive"}}, 0},
      {"empty.zip", {{"empty.zip", "not an application: no APP.TXT in the archive"}}, 0},
      {"broken.zip", {{"broken.zip", "cannot be read as a ZIP archive: "}}, 0},
      {"big.txt", {{"big.txt", longer}}, 0},
      {"bomb.zip", {{"bomb.zip:APP.TXT", longer}}, 1},
      {"secret.zip", {{"secret.zip:APP.TXT", "not read: the entry is encrypted"},
                      {"secret.zip:b/APP.TXT", "not read: the entry is encrypted"}}, 0},
      {"missing.txt", {{"missing.txt", "cannot be read: No such file or directory"}}, 0},
      {"dir", {{"dir", "not read: a directory, not a file"}}, 0},
  };
  for (const refusal& r : cases) {
    SCOPED_TRACE(r.path);
    found got = read(r.path);
    ASSERT_EQ(got.refused.size(), r.refused.size());
    for (std::size_t i = 0; i < r.refused.size(); ++i) {
      EXPECT_EQ(got.refused[i].first, r.refused[i].first);
      EXPECT_TRUE(got.refused[i].second.starts_with(r.refused[i].second)) << got.refused[i].second;
    }
    ASSERT_EQ(got.files.size(), r.files);
    for (const auto& [name, bytes] : got.files) EXPECT_EQ(bytes, good) << name;
  }
  save("longest.txt", std::string(kLongestFile, '\0'));
  EXPECT_EQ(read("longest.txt").files.size(), 1u);
}

// An overlapping ZIP bomb: 10,000 entries listed over one MiB of data. Each
// entry is refused after no more than an answer file's worth is read of it.
TEST_F(ReadFile, EntriesListedOverOneLargeEntryAreEachReadNoFurtherThanAnAnswerFile) {
  save("overlap.zip", overlapping_zip("APP.TXT", std::string(1 << 20, '\0'), 10000));
  found got = read("overlap.zip");
  EXPECT_TRUE(got.files.empty());
  ASSERT_EQ(got.refused.size(), 10000u);
  for (const auto& [name, why] : got.refused) {
    ASSERT_EQ(name, "overlap.zip:APP.TXT");
    ASSERT_EQ(why, "not an application: longer than 786 bytes, the most that an answer file holds");
  }
  std::string good = make({board("Node", "Hub")});
  save("three.zip", overlapping_zip("b/APP.TXT", good, 3));
  got = read("three.zip");
  EXPECT_TRUE(got.refused.empty());
  EXPECT_EQ(got.files, (std::vector<std::pair<std::string, std::string>>(3, {"three.zip:b/APP.TXT", good})));
}

}  // namespace
