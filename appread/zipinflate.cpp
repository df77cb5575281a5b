#include "appread/zipinflate.h"

#include <memory>

namespace {

// libzip's own text for one of its error codes (and zlib's, for ZIP_ER_ZLIB).
std::string libzip_text(int code, int detail = 0) {
  zip_error_t error;
  zip_error_init(&error);
  zip_error_set(&error, code, detail);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

ZipInflater::ZipInflater() { ready_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK; }

ZipInflater::~ZipInflater() {
  if (ready_) inflateEnd(&stream_);
}

bool ZipInflater::takes(const zip_stat_t& st) const {
  constexpr zip_uint64_t kNeeded = ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_SIZE;
  return ready_ && (st.valid & kNeeded) == kNeeded && st.comp_method == ZIP_CM_DEFLATE;
}

zip_int64_t ZipInflater::read(zip_t* zip, zip_uint64_t index, const zip_stat_t& st, char* bytes, std::size_t size,
                              std::string& why) {
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> raw(zip_fopen_index(zip, index, ZIP_FL_COMPRESSED), zip_fclose);
  if (!raw) {
    why = zip_strerror(zip);
    return -1;
  }
  inflateReset(&stream_);
  stream_.next_in = nullptr;  // nothing left over from an entry that failed
  stream_.avail_in = 0;
  stream_.next_out = reinterpret_cast<Bytef*>(bytes);
  stream_.avail_out = static_cast<uInt>(size);
  Bytef input[4096];
  int status = Z_OK;
  while (stream_.avail_out > 0 && status != Z_STREAM_END) {
    if (stream_.avail_in == 0) {
      zip_int64_t n = zip_fread(raw.get(), input, sizeof input);
      if (n < 0) {
        why = zip_file_strerror(raw.get());
        return -1;
      }
      if (n == 0) break;  // the data ends before the stream does: the CRC tells
      stream_.next_in = input;
      stream_.avail_in = static_cast<uInt>(n);
    }
    status = inflate(&stream_, Z_SYNC_FLUSH);
    if (status == Z_BUF_ERROR && stream_.avail_in == 0) status = Z_OK;  // more input wanted
    if (status != Z_OK && status != Z_STREAM_END) {
      why = libzip_text(ZIP_ER_ZLIB, status);
      return -1;
    }
  }
  std::size_t got = size - stream_.avail_out;
  // Cut off at size, the entry is too long whatever its CRC, as the caller tells.
  if (got == size && status != Z_STREAM_END) return static_cast<zip_int64_t>(got);
  if (crc32(0, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(got)) != st.crc) {
    why = libzip_text(ZIP_ER_CRC);
    return -1;
  }
  return static_cast<zip_int64_t>(got);
}
