#include <cstdint>
#include <filesystem>
#include <sstream>

#include "tests/appread/uploads.h"
#include "tests/support/files.h"
#include "tests/support/overlapping_zip.h"
#include "tests/support/zip_writer.h"

namespace {

using ReadFile = Uploads;

// A self-extracting archive: a program, then the archive, its offsets
// counting the program (adjusted) or not (as `cat stub app.zip` leaves
// them), with plain or zip64 end records: each is read as unzip reads it.
// The file is longer than any answer file and so is read as an archive; a
// long file that holds none is still refused for its length.
TEST_F(ReadFile, AnArchiveWithDataInFrontOfItIsReadWhetherItsOffsetsCountItOrNot) {
  std::string good = make({board("Node", "Hub")});
  const std::string program = "MZ" + std::string(3000, '\x90');
  for (bool stored : {false, true})
    for (bool adjusted : {false, true})
      for (bool zip64 : {false, true}) {
        SCOPED_TRACE(std::string(stored ? "stored" : "deflated") + (adjusted ? ", adjusted" : ", not adjusted") +
                     (zip64 ? ", zip64" : ""));
        std::ostringstream out;
        out << program;
        zipwriter::writer zip(out, adjusted ? program.size() : 0);
        zip.add(zipwriter::entry("README", "hello", stored));
        zip.add(zipwriter::entry("APP.TXT", good, stored));
        zip.finish(zip64);
        save("setup.exe", out.str());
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
    zipup("stored.zip", {{"APP.TXT", bytes}}, packing::stored);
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

// An empty entry, stored or deflated, is an empty answer file (which the
// record's reader refuses), the stored one's data ending where the central
// directory begins.
TEST_F(ReadFile, AnEmptyEntryIsAnEmptyAnswerFile) {
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored" : "deflated");
    zipup("empty.zip", {{"APP.TXT", ""}}, stored ? packing::stored : packing::deflated);
    found got = read("empty.zip");
    EXPECT_TRUE(got.refused.empty());
    EXPECT_EQ(got.files, (std::vector<std::pair<std::string, std::string>>{{"empty.zip:APP.TXT", ""}}));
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

// The archive's bytes with the value written over bytes of them, from_end
// bytes before the end: an end record made to lie.
std::string lying(std::string zip, std::size_t from_end, std::uint64_t value, int bytes) {
  std::string claim;
  zipwriter::put(claim, value, bytes);
  return zip.replace(zip.size() - from_end, static_cast<std::size_t>(bytes), claim);
}

// Hostile and broken files: each is refused with its reason, and an answer
// file after it in the same archive is still read.
TEST_F(ReadFile, WhatCannotBeReadOrIsNoApplicationSaysWhy) {
  using zipwriter::entry;
  std::string good = make({board("Node", "Hub")});
  zipup("good.zip", {{"APP.TXT", good}}, packing::stored);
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
  // Deflated data that inflates whole but to other bytes than its CRC's: an
  // upload damaged on the way, which only the CRC tells.
  zipwriter::member other = entry("APP.TXT", good);
  other.crc = zipwriter::crc(good) ^ 1;
  save("crc.zip", zipwriter::archive({other, entry("b/APP.TXT", good)}));
  // Deflated data cut short, its size the truth of what is left.
  zipwriter::member shortened = entry("APP.TXT", good);
  shortened.packed = zipwriter::deflated(good).substr(0, 20);
  save("cut.zip", zipwriter::archive({shortened, entry("b/APP.TXT", good)}));
  // Sizes of FFFFFFFFh, which say that a zip64 field gives them, without one.
  zipwriter::member unsized = entry("APP.TXT", good);
  unsized.size = unsized.packed_size = 0xFFFFFFFF;
  save("unsized.zip", zipwriter::archive({unsized, entry("b/APP.TXT", good)}));
  zipwriter::member bzip2 = entry("APP.TXT", good);
  bzip2.method = 12;
  save("method.zip", zipwriter::archive({bzip2, entry("b/APP.TXT", good)}));
  // The second entry's local header put a byte into the first one: its
  // record (46 bytes and the name) and the end record's 22 come after the
  // offset, at 42 into the record.
  std::string away = zipwriter::archive({entry("APP.TXT", good), entry("b/APP.TXT", good)});
  save("offset.zip", lying(away, 22 + 46 + 9 - 42, 1, 4));
  zipup("none.zip", {{"README", "hello"}, {"APP.TXT/", ""}});
  save("empty.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  save("broken.zip", std::string("PK\x03\x04", 4) + std::string(200, 'x'));
  save("big.txt", std::string(kLongestFile + 1, '\0'));
  // 64 MiB of zeros deflate to 64 KiB; reading stops at the longest answer file
  zipup("bomb.zip", {{"APP.TXT", std::string(64 << 20, '\0')}, {"b/APP.TXT", good}});
  zipup("secret.zip", {{"APP.TXT", good}, {"b/APP.TXT", good}}, packing::encrypted);

  // End records that lie: each archive is refused before any of its entries is read.
  const std::vector<zipwriter::member> two = {entry("folder/of/forty/letters/and/more/APP.TXT", good),
                                              entry("b/APP.TXT", good)};
  std::ostringstream more;
  zipwriter::writer claiming(more);
  for (const zipwriter::member& m : two) claiming.add(m);
  claiming.claimed_entries = 3;  // the names make room for a third in the directory's size
  claiming.finish();
  save("more.zip", more.str());
  save("count.zip", lying(lying(zipwriter::archive(two), 22 - 8, 1000, 2), 22 - 10, 1000, 2));  // on the disk, in all
  save("size.zip", lying(zipwriter::archive(two), 22 - 12, 1 << 30, 4));
  save("start.zip", lying(zipwriter::archive(two), 22 - 16, 1 << 20, 4));
  save("disks.zip", lying(zipwriter::archive(two), 22 - 4, 1, 2));
  const std::string two64 = zipwriter::archive(two, true);
  save("count64.zip", lying(lying(two64, 98 - 24, std::uint64_t{1} << 40, 8), 98 - 32, std::uint64_t{1} << 40, 8));
  save("size64.zip", lying(two64, 98 - 40, std::uint64_t{1} << 50, 8));
  save("locator.zip", lying(two64, 98, 0, 4));  // no zip64 end record where the locator says, nor before it
  std::filesystem::create_directory("dir");
  struct refusal {
    std::string path;
    std::vector<std::pair<std::string, std::string>> refused;
    std::size_t files;  // answer files still found
  };
  const std::string longer = "not an application: longer than 786 bytes, the most that an answer file holds";
  const std::string cut = "cannot be read as a ZIP archive: it is cut short (its end record is missing)";
  const std::string lies = "cannot be read as a ZIP archive: ";
  const std::string broken = "cannot be read: the archive is damaged: ";
  const std::string directory_of =
      " entries, more than a central directory of " + std::to_string(2 * 46 + two[0].name.size() + two[1].name.size()) +
      " bytes holds";
  const refusal cases[] = {
      {"damaged.zip", {{"damaged.zip:APP.TXT", "cannot be read: CRC error"}}, 0},
      {"bad-block.zip", {{"bad-block.zip:APP.TXT", "cannot be read: its deflated data is damaged"}}, 1},
      {"crc.zip", {{"crc.zip:APP.TXT", "cannot be read: CRC error"}}, 1},
      {"cut.zip", {{"cut.zip:APP.TXT", "cannot be read: its deflated data is cut short"}}, 1},
      {"unsized.zip", {{"unsized.zip:APP.TXT", broken + "its sizes are FFFFFFFFh without the zip64 field that gives them"}}, 1},
      {"method.zip", {{"method.zip:APP.TXT", "cannot be read: compression method 12 is not supported"}}, 1},
      {"offset.zip", {{"offset.zip:b/APP.TXT", broken + "no local header where the central directory puts the entry"}}, 1},
      {"truncated.zip", {{"truncated.zip", cut}}, 0},
      {"none.zip", {{"none.zip", "not an application: no APP.TXT in the archive"}}, 0},
      {"empty.zip", {{"empty.zip", "not an application: no APP.TXT in the archive"}}, 0},
      {"broken.zip", {{"broken.zip", cut}}, 0},
      {"big.txt", {{"big.txt", longer}}, 0},
      {"bomb.zip", {{"bomb.zip:APP.TXT", longer}}, 1},
      {"secret.zip", {{"secret.zip:APP.TXT", "not read: the entry is encrypted"},
                      {"secret.zip:b/APP.TXT", "not read: the entry is encrypted"}}, 0},
      {"more.zip", {{"more.zip", lies + "its central directory ends after 2 of the 3 entries its end record claims"}}, 0},
      {"count.zip", {{"count.zip", lies + "its end record claims 1000" + directory_of}}, 0},
      {"size.zip", {{"size.zip", lies + "its end record puts the central directory where the file does not hold it"}}, 0},
      {"start.zip", {{"start.zip", lies + "its end record puts the central directory where the file does not hold it"}}, 0},
      {"disks.zip", {{"disks.zip", lies + "it spans several disks"}}, 0},
      {"count64.zip", {{"count64.zip", lies + "its end record claims 1099511627776" + directory_of}}, 0},
      {"size64.zip", {{"size64.zip", lies + "its end record puts the central directory where the file does not hold it"}}, 0},
      {"locator.zip", {{"locator.zip", lies + "its zip64 end record is not where its locator says"}}, 0},
      {"missing.txt", {{"missing.txt", "cannot be read: No such file or directory"}}, 0},
      {"dir", {{"dir", "not read: a directory, not a file"}}, 0},
  };
  for (const refusal& r : cases) {
    SCOPED_TRACE(r.path);
    found got = read(r.path);
    EXPECT_EQ(got.refused, r.refused);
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
