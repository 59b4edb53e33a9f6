/*
 * Hashes a device identifier with SHA-256 and spells the digest in lowercase hex, high half of
 * each byte first: 32 bytes become 64 characters, 0x0a becoming "0a".
 */
#include "score/player_key.h"

#include <openssl/evp.h>

namespace zv::score {

std::string PlayerKey::FromDeviceId(std::string_view deviceId) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(deviceId.data(), deviceId.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0xf]);
  }
  return out;
}

}  // namespace zv::score
