#include "platform/loop/value_histogram.h"

#include <bit>
#include <cmath>

namespace zv {

size_t ValueHistogram::BucketOf(int64_t value) {
  if (value < 64) return value < 0 ? 0 : static_cast<size_t>(value);
  const auto v = static_cast<uint64_t>(value);
  const int exponent = 63 - std::countl_zero(v);  // 6 or more here
  const size_t sub = static_cast<size_t>(v >> (exponent - 5)) & (kSubBuckets - 1);
  return 64 + static_cast<size_t>(exponent - 6) * kSubBuckets + sub;
}

int64_t ValueHistogram::BucketLow(size_t bucket) {
  if (bucket < 64) return static_cast<int64_t>(bucket);
  const size_t exponent = 6 + (bucket - 64) / kSubBuckets;
  const uint64_t sub = (bucket - 64) % kSubBuckets;
  return static_cast<int64_t>((uint64_t{1} << exponent) + (sub << (exponent - 5)));
}

void ValueHistogram::Add(int64_t value) {
  if (value < 0) value = 0;
  ++buckets_[BucketOf(value)];
  ++count_;
  sum_ += value;
  if (value > max_) max_ = value;
}

int64_t ValueHistogram::Percentile(double q) const {
  if (count_ == 0) return 0;
  // The rank of the sample sought, 1-based: the median of 4 samples is the 2nd.
  const auto rank = static_cast<int64_t>(std::ceil(q * static_cast<double>(count_)));
  int64_t seen = 0;
  for (size_t b = 0; b < kBuckets; ++b) {
    seen += buckets_[b];
    if (seen >= rank && buckets_[b] > 0) {
      // The middle of the bucket, but never above the largest value seen.
      const int64_t low = BucketLow(b);
      const int64_t high = b + 1 < kBuckets ? BucketLow(b + 1) : low;
      const int64_t mid = low + (high - low) / 2;
      return mid < max_ ? mid : max_;
    }
  }
  return max_;
}

}  // namespace zv
