#include "platform/wincon/keyrecord.h"

#include "platform/cp437.h"
#include "platform/keytable.h"

namespace pc {

namespace {

// Scan codes of the PC keyboard that the translation tells apart.
constexpr std::uint16_t kScanEsc = 0x01;
constexpr std::uint16_t kScanBackspace = 0x0E;
constexpr std::uint16_t kScanTab = 0x0F;
constexpr std::uint16_t kScanEnter = 0x1C;
constexpr std::uint16_t kScanAlt = 0x38;
constexpr std::uint16_t kScanF1 = 0x3B;
constexpr std::uint16_t kScanF10 = 0x44;
constexpr std::uint16_t kScanF11 = 0x57;
constexpr std::uint16_t kScanF12 = 0x58;
constexpr std::uint16_t kScanKeypadFirst = 0x47;  // Home / 7
constexpr std::uint16_t kScanKeypadLast = 0x53;   // Del / .
constexpr std::uint16_t kScanKeypadMinus = 0x4A;
constexpr std::uint16_t kScanKeypadPlus = 0x4E;

bool is_modifier(std::uint16_t scan, bool enhanced) {
  switch (scan) {
    case 0x1D:  // Ctrl
    case 0x2A:  // left Shift
    case 0x36:  // right Shift
    case kScanAlt:
    case 0x3A:  // Caps Lock
    case 0x45:  // Num Lock
    case 0x46:  // Scroll Lock
      return true;
    case 0x5B:  // the Windows keys and the menu key
    case 0x5C:
    case 0x5D:
      return enhanced;
    default:
      return false;
  }
}

// The keypad's keys that are cursor keys without Num Lock (not + and -).
bool is_keypad_cursor_key(std::uint16_t scan) {
  return scan >= kScanKeypadFirst && scan <= kScanKeypadLast && scan != kScanKeypadMinus &&
         scan != kScanKeypadPlus;
}

// The named key at a scan code, Key::None for a key that types characters.
Key named_key(std::uint16_t scan) {
  switch (scan) {
    case kScanEsc: return Key::Esc;
    case kScanBackspace: return Key::Backspace;
    case kScanTab: return Key::Tab;
    case kScanEnter: return Key::Enter;
    case kScanF11: return Key::F11;
    case kScanF12: return Key::F12;
    case 0x47: return Key::Home;
    case 0x48: return Key::Up;
    case 0x49: return Key::PgUp;
    case 0x4B: return Key::Left;
    case 0x4D: return Key::Right;
    case 0x4F: return Key::End;
    case 0x50: return Key::Down;
    case 0x51: return Key::PgDn;
    case 0x52: return Key::Ins;
    case 0x53: return Key::Del;
    default: break;
  }
  if (scan >= kScanF1 && scan <= kScanF10) return fkey(scan - kScanF1 + 1);
  return Key::None;
}

// A typed character: ASCII through the key table with its modifiers, the
// rest as its code page 437 byte with scan code 0, as Alt and the keypad give it.
std::uint16_t char_word(char16_t ch, int mods) {
  if (ch < 0x80) return bios_char_word(static_cast<std::uint8_t>(ch), mods);
  if (ch >= 0xD800 && ch <= 0xDFFF) return 0;  // half of a pair: beyond code page 437
  int byte = cp437_from_unicode(ch);
  return byte < 0 ? 0 : static_cast<std::uint16_t>(byte);
}

}  // namespace

std::uint16_t key_record_word(const KeyRecord& key) {
  bool ctrl = key.left_ctrl || key.right_ctrl;
  bool alt = key.left_alt || key.right_alt;
  if (!key.down) {
    // Releasing Alt after Alt and keypad digits (or a paste) delivers the character.
    return key.scan == kScanAlt && key.ch != 0 ? char_word(key.ch, 0) : 0;
  }
  if (is_modifier(key.scan, key.enhanced)) return 0;
  // Keypad digits with Alt compose a character, which comes with Alt's release.
  if (alt && !key.enhanced && is_keypad_cursor_key(key.scan)) return 0;

  int mods = (key.shift ? kShift : 0) | (ctrl ? kCtrl : 0) | (alt ? kAlt : 0);
  Key named = named_key(key.scan);
  // The keypad with Num Lock types its digits and point.
  bool keypad_char = !key.enhanced && is_keypad_cursor_key(key.scan) && key.ch != 0;
  if (named != Key::None && !keypad_char) return bios_word(named, mods);
  if (key.ch == 0) return 0;  // a dead key, or a combination that types nothing
  if (keypad_char) return static_cast<std::uint16_t>(key.scan << 8 | (key.ch & 0xFF));
  // Ctrl and Alt together typing a character is AltGr: the character alone.
  if (ctrl && alt && key.ch >= 0x20) mods = 0;
  return char_word(key.ch, mods);
}

}  // namespace pc
