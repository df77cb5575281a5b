#include "platform/vt/known_keys.h"

#include <string_view>

namespace pc {

namespace {

struct Cap {
  const char* name;
  Key key;
  int mods;
};

constexpr Cap kCaps[] = {
      {"kcuu1", Key::Up, 0},    {"kcud1", Key::Down, 0},  {"kcub1", Key::Left, 0},
      {"kcuf1", Key::Right, 0}, {"khome", Key::Home, 0},  {"kend", Key::End, 0},
      {"kpp", Key::PgUp, 0},    {"knp", Key::PgDn, 0},    {"kich1", Key::Ins, 0},
      {"kdch1", Key::Del, 0},   {"kf1", Key::F1, 0},      {"kf2", Key::F2, 0},
      {"kf3", Key::F3, 0},      {"kf4", Key::F4, 0},      {"kf5", Key::F5, 0},
      {"kf6", Key::F6, 0},      {"kf7", Key::F7, 0},      {"kf8", Key::F8, 0},
      {"kf9", Key::F9, 0},      {"kf10", Key::F10, 0},    {"kf11", Key::F11, 0},
      {"kf12", Key::F12, 0},    {"kcbt", Key::Tab, kShift},
      {"kent", Key::Enter, 0},  {"kLFT", Key::Left, kShift}, {"kRIT", Key::Right, kShift},
      {"kHOM", Key::Home, kShift}, {"kEND", Key::End, kShift}, {"kIC", Key::Ins, kShift},
      {"kDC", Key::Del, kShift}, {"kNXT", Key::PgDn, kShift}, {"kPRV", Key::PgUp, kShift},
      {"ka1", Key::Home, 0},    {"ka3", Key::PgUp, 0},    {"kc1", Key::End, 0},
      {"kc3", Key::PgDn, 0},
};

// Backspace, read only to tell whether DEL is Backspace or Delete.
constexpr const char* kBackspaceName = "kbs";

// The entry's string for a key, "" where it has none.
std::string_view key_string(const Caps& caps, std::string_view name) {
  auto found = caps.keys.find(name);
  return found == caps.keys.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace

std::vector<std::string> known_key_names() {
  std::vector<std::string> out;
  for (const Cap& cap : kCaps) out.push_back(cap.name);
  out.push_back(kBackspaceName);
  return out;
}

std::vector<KnownSequence> known_keys(const Caps& caps) {
  std::vector<KnownSequence> out;
  for (const Cap& cap : kCaps) {
    auto found = caps.keys.find(cap.name);
    if (found == caps.keys.end()) continue;
    const std::string& s = found->second;
    // Only escape sequences: single bytes (kbs and the like) are decoded as characters.
    if (s.size() > 1 && s[0] == '\x1b') out.push_back({s, cap.key, cap.mods});
  }
  // Where the Delete key sends DEL (cons25, sun) and Backspace something
  // else, DEL is the Delete key.
  if (key_string(caps, "kdch1") == "\x7f" && key_string(caps, kBackspaceName) != "\x7f")
    out.push_back({"\x7f", Key::Del, 0});
  return out;
}

}  // namespace pc
