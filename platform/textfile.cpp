// The text file and its replacement, once for every system: a temporary
// file beside the old one, the text written, flushed and synced to the disk,
// the temporary file renamed over the old one and the folder synced; on any
// failure the temporary file removed. The system's own calls are in
// filecalls.h.
#include "platform/textfile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/filecalls.h"

namespace dos {

struct Stream {
  std::string name;  // the file to replace
  OldFile old;       // what stood there at fopen
  std::string temp;  // the new text until it takes name's place; empty when written in place
  int fd = -1;
  // The whole text in text mode, kept until fclose in case it must go into
  // the old file itself after all: an answer file is 393 bytes and more.
  std::string text;
  std::size_t sent = 0;  // how much of text has gone to fd
  int error = 0;         // the first failure of a write, 0 while none
};

namespace {

// The text goes to the file in pieces of this size as it comes; the rest at fclose.
constexpr std::size_t kPiece = 4096;

std::string last_error, last_unconfirmed;

std::string reason(int error) {
  if (error == kNotRegular) return "Not a regular file";
  if (error == kAppendOnlyFolder) return "the directory lets no file in it be renamed or removed";
  return std::strerror(error == kWriteProtected ? EACCES : error);
}

// Whether the folder, or the old file's place in it, refused: a new file in
// it, or one in the old one's place.
bool folder_refuses(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == kAppendOnlyFolder;
}

// What refused the new file: the folder at its creation, or the old file's
// place at the rename (a sticky folder, an append-only file).
enum class refused_at { creation, rename };

std::string refusal(refused_at where, int error) {
  if (error == kAppendOnlyFolder) return reason(error);
  return (where == refused_at::creation ? "the directory takes no new file: " : "the file cannot be replaced: ") +
         reason(error);
}

// A write in place failed after the old text was emptied: said, as nothing is left of it.
std::string damaged(const Stream& s, int error) {
  return reason(error) + "; " + s.name + " was being written in place, so it is damaged and what it held is lost";
}

// Creates a new file of its own beside the stream's, name.XXXXXX, trying
// names until one is new or the creation fails otherwise.
int create_temp(Stream& s) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long serial = 0;
  const unsigned long seed = filecalls.seed();
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned long v = seed + 7919 * ++serial;
    s.temp = s.name + ".";
    for (int i = 0; i < 6; ++i, v /= 62) s.temp += kLetters[v % 62];
    int error = filecalls.create(s.temp.c_str(), s.old, &s.fd);
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

// The folder refused the new file (error): the text goes into the old file
// itself, where that is a regular file that opens for writing. Empty when it
// does; why not otherwise, naming what refused.
std::string open_in_place(Stream& s, refused_at where, int error) {
  s.temp.clear();
  s.sent = 0;
  if (!s.old.regular) return refusal(where, error);
  int refused = filecalls.open_in_place(s.name.c_str(), &s.fd);
  if (refused == 0) return "";
  return refusal(where, error) + "; nor can it be written in place: " + reason(refused);
}

// Sends the text from where it stands to the file: every whole piece, or all of it.
int send(Stream& s, bool all) {
  while (s.text.size() - s.sent >= (all ? 1 : kPiece)) {
    std::size_t written = 0;
    int error = filecalls.write(s.fd, s.text.data() + s.sent, s.text.size() - s.sent, &written);
    if (error != 0) return error;
    s.sent += written;
  }
  return 0;
}

// The rest of the text out, synced to the disk, and the file closed.
int flush_and_close(Stream& s) {
  int error = s.error;
  if (error == 0) error = send(s, true);
  if (error == 0) error = filecalls.sync(s.fd);
  int closed = filecalls.close(s.fd);
  return error != 0 ? error : closed;
}

// Puts the text in the file's place; empty when it is there, why not otherwise.
std::string finish(Stream& s) {
  int error = flush_and_close(s);
  if (s.temp.empty()) return error == 0 ? "" : damaged(s, error);
  if (error != 0) {
    filecalls.remove(s.temp.c_str());
    return reason(error);
  }
  error = filecalls.rename(s.temp.c_str(), s.name.c_str());
  if (error == 0) {
    if (int unsynced = filecalls.sync_folder(s.name.c_str()); unsynced != 0) last_unconfirmed = reason(unsynced);
    return "";
  }
  filecalls.remove(s.temp.c_str());
  if (!folder_refuses(error)) return reason(error);
  // A sticky folder lets only a file's owner replace it, yet others may write it.
  std::string why = open_in_place(s, refused_at::rename, error);
  if (!why.empty()) return why;
  error = flush_and_close(s);
  return error == 0 ? "" : damaged(s, error);
}

}  // namespace

Stream* fopen(const char* name, const char* mode) {
  if (mode[0] != 'w') {
    last_error = reason(EINVAL);
    return nullptr;
  }
  auto* s = new Stream;
  s->name = name;
  if (int error = filecalls.examine(name, &s->old); error != 0) {
    delete s;
    last_error = reason(error);
    return nullptr;
  }
  filecalls.hold();
  int error = create_temp(*s);
  std::string why = error == 0                ? ""
                    : folder_refuses(error) ? open_in_place(*s, refused_at::creation, error)
                                            : reason(error);
  if (why.empty()) return s;
  filecalls.release();
  delete s;
  last_error = why;
  return nullptr;
}

std::size_t fwrite(const void* buffer, std::size_t size, std::size_t count, Stream* s) {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  std::size_t whole = 0;
  for (std::size_t item = 0; item < count && s->error == 0; ++item) {
    for (std::size_t i = 0; i < size; ++i) {
      unsigned char b = bytes[item * size + i];
      if (b == 0x0A) s->text += '\r';
      s->text += static_cast<char>(b);
    }
    s->error = send(*s, false);
    if (s->error == 0) ++whole;
  }
  return whole;
}

int fclose(Stream* s) {
  last_unconfirmed.clear();
  std::string why = finish(*s);
  filecalls.release();
  delete s;
  if (why.empty()) return 0;
  last_error = why;
  return EOF;
}

bool fdiscard(Stream* s) {
  if (s->temp.empty()) return false;
  filecalls.close(s->fd);
  filecalls.remove(s->temp.c_str());
  filecalls.release();
  delete s;
  return true;
}

const char* file_error() { return last_error.c_str(); }

const char* file_unconfirmed() { return last_unconfirmed.c_str(); }

}  // namespace dos
