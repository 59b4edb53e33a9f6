/*
 * Turns integers, texts and byte arrays into message bytes and back, high byte first. The writing
 * calls append and return the writer, so a message is built in one chain; the reader must take the
 * same fields in the same order. Reads go through Need, whose failure sticks.
 */
#include "rooms/protocol/wire_buffer.h"

#include <algorithm>

namespace zv::rooms {

WireWriter& WireWriter::U8(uint8_t v) {
  data_.push_back(v);
  return *this;
}

WireWriter& WireWriter::U16(uint16_t v) {
  data_.push_back(static_cast<uint8_t>(v >> 8));
  data_.push_back(static_cast<uint8_t>(v));
  return *this;
}

WireWriter& WireWriter::U32(uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) data_.push_back(static_cast<uint8_t>(v >> shift));
  return *this;
}

WireWriter& WireWriter::Text(std::string_view s) {
  const size_t n = std::min<size_t>(s.size(), 0xFFFF);
  U16(static_cast<uint16_t>(n));
  data_.insert(data_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  return *this;
}

WireWriter& WireWriter::Bytes(std::span<const uint8_t> b) {
  U32(static_cast<uint32_t>(b.size()));
  data_.insert(data_.end(), b.begin(), b.end());
  return *this;
}

WireWriter& WireWriter::Raw(std::span<const uint8_t> b) {
  data_.insert(data_.end(), b.begin(), b.end());
  return *this;
}

WireWriter& WireWriter::Reserve(size_t bytes) {
  data_.reserve(bytes);
  return *this;
}

// pos_ never passes the end, so the subtraction cannot wrap. With 10 bytes and pos_ at 8, asking
// for 4 fails and leaves pos_ at 8; a later read of one byte then fails too, though it would fit.
bool WireReader::Need(size_t n) {
  if (!ok_ || data_.size() - pos_ < n) ok_ = false;
  return ok_;
}

uint8_t WireReader::U8() {
  if (!Need(1)) return 0;
  return data_[pos_++];
}

uint16_t WireReader::U16() {
  if (!Need(2)) return 0;
  const uint16_t v = static_cast<uint16_t>(data_[pos_] << 8 | data_[pos_ + 1]);
  pos_ += 2;
  return v;
}

uint32_t WireReader::U32() {
  if (!Need(4)) return 0;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | data_[pos_++];
  return v;
}

std::string WireReader::Text() {
  // A failed length read gives 0; Need(0) still refuses then, because ok_ is already false.
  const uint16_t n = U16();
  if (!Need(n)) return {};
  std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
  pos_ += n;
  return s;
}

std::vector<uint8_t> WireReader::Bytes() {
  const std::span<const uint8_t> b = BytesView();
  return {b.begin(), b.end()};
}

std::span<const uint8_t> WireReader::BytesView() {
  const uint32_t n = U32();
  if (!Need(n)) return {};
  const std::span<const uint8_t> b = data_.subspan(pos_, n);
  pos_ += n;
  return b;
}

}  // namespace zv::rooms
