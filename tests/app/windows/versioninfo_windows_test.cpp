// The version resource of both programs, read as Explorer reads it
// (GetFileVersionInfo, VerQueryValue): product, version, copyright and a
// description of each.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// The version of the package's changelog: "appgen (1.0.0) unstable; ...".
std::wstring changelog_version() {
  // For the line "appgen (1.0.0) unstable", open is 7 and close is 13, so substr(8, 5) gives
  // "1.0.0". Widening char by char holds only for ASCII text.
  std::string line = APPGEN_NEWEST_CHANGE;
  std::size_t open = line.find('('), close = line.find(')');
  std::string v = line.substr(open + 1, close - open - 1);
  return std::wstring(v.begin(), v.end());
}

// The program's path as Windows names it: the build's own folder on wine's Z:.
std::wstring windows_path(const std::string& unix_path) {
  // The path must be absolute, because the drive goes straight in front of it: /b/appgen.exe
  // becomes Z:\b\appgen.exe.
  std::wstring path = L"Z:";
  for (char c : unix_path) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return path;
}

struct Program {
  const char* path;
  const wchar_t* name;
};

class VersionInfo : public ::testing::TestWithParam<Program> {};

TEST_P(VersionInfo, NamesTheProductItsVersionAndCopyright) {
  const std::wstring path = windows_path(GetParam().path);
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_NE(size, 0u) << "no version resource";
  std::vector<char> data(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, data.data()));

  auto text = [&](const wchar_t* key) {
    // Only this one language and character set block is queried, so a string filed under another
    // block counts as "(none)".
    std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || value == nullptr)
      return std::wstring(L"(none)");
    // VerQueryValueW gives a pointer into data, so the text is copied out here and data must
    // outlive each call.
    return std::wstring(value);
  };
  const std::wstring version = changelog_version();
  EXPECT_EQ(text(L"ProductName"), L"QuillMesh Application Generator");
  EXPECT_EQ(text(L"ProductVersion"), version);
  EXPECT_EQ(text(L"FileVersion"), version);
  EXPECT_EQ(text(L"OriginalFilename"), std::wstring(GetParam().name) + L".exe");
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test; the rest of the notice is free.
  EXPECT_EQ(text(L"LegalCopyright").rfind(L"Copyright (c) 2026 The QuillMesh Application Generator developers", 0), 0u);
  EXPECT_NE(text(L"FileDescription"), L"(none)");

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // Each DWORD packs two 16-bit numbers: 0x00010000 and 0 give "1.0.0". The fourth number, the low
  // word of LS, is left out, so the changelog version must have exactly three parts.
  std::wstring numbers = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                         std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
                         std::to_wstring(HIWORD(fixed->dwFileVersionLS));
  EXPECT_EQ(numbers, version);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
}

// The test names go by position, so they must follow the order of the values.
INSTANTIATE_TEST_SUITE_P(Programs, VersionInfo,
                         ::testing::Values(Program{APPGEN_EXE_PATH, L"appgen"}, Program{APPREAD_EXE_PATH, L"appread"}),
                         [](const auto& info) { return info.index == 0 ? "appgen" : "appread"; });

}  // namespace
