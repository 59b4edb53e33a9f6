// Byte-level encoding of room messages: big-endian integers, texts as a 16-bit length and
// UTF-8 bytes, byte arrays as a 32-bit length and the bytes.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zv::rooms {

class WireWriter {
 public:
  WireWriter& U8(uint8_t v);
  WireWriter& U16(uint16_t v);
  WireWriter& U32(uint32_t v);
  WireWriter& Text(std::string_view s);  // longer than 65535 bytes is cut there
  WireWriter& Bytes(std::span<const uint8_t> b);
  WireWriter& Raw(std::span<const uint8_t> b);  // appended as they are, no length
  WireWriter& Reserve(size_t bytes);  // room for a message of this size, in one allocation
  const std::vector<uint8_t>& Data() const { return data_; }
  std::vector<uint8_t> Take() { return std::move(data_); }

 private:
  std::vector<uint8_t> data_;
};

// Reads fields in order; any read past the end marks the reader failed and returns zeros, so
// a caller decodes a whole message and checks Ok() once.
class WireReader {
 public:
  explicit WireReader(std::span<const uint8_t> data) : data_(data) {}
  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  std::string Text();
  std::vector<uint8_t> Bytes();
  // The same field without a copy: valid as long as the message it was read from.
  std::span<const uint8_t> BytesView();
  // The bytes not read yet (they stay unread).
  std::span<const uint8_t> Rest() const { return data_.subspan(pos_); }
  bool Ok() const { return ok_; }
  bool AtEnd() const { return pos_ == data_.size(); }
  // Ok and nothing left over: a well-formed message.
  bool Complete() const { return ok_ && AtEnd(); }

 private:
  bool Need(size_t n);
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace zv::rooms
