// The deflated entries of an archive inflated by one zlib stream, reset
// from entry to entry, rather than by libzip, which builds a stream (and
// its 32 KiB window) anew for each: over an archive of many small answer
// files that is most of the reading. The CRC is checked as libzip checks
// it, with its messages; the size the headers claim is not (nor by libzip).
#pragma once

#include <zip.h>
#include <zlib.h>

#include <cstddef>
#include <string>

class ZipInflater {
 public:
  ZipInflater();
  ~ZipInflater();
  ZipInflater(const ZipInflater&) = delete;
  ZipInflater& operator=(const ZipInflater&) = delete;

  // Whether the entry (its stat) is one for read(): deflated, its CRC and size known.
  bool takes(const zip_stat_t& st) const;

  // Up to size bytes of the entry into bytes, whatever its header claims:
  // the count, or -1 with why set to the reason.
  zip_int64_t read(zip_t* zip, zip_uint64_t index, const zip_stat_t& st, char* bytes, std::size_t size,
                   std::string& why);

 private:
  z_stream stream_{};
  bool ready_ = false;
};
