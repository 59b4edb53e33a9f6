#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace zv {

// Counts non-negative values (nanoseconds, bytes) in buckets about 3% wide, so percentiles of
// millions of frames cost a few kilobytes: exact below 64, then 32 buckets per power of two.
class ValueHistogram {
 public:
  void Add(int64_t value);
  int64_t count() const { return count_; }
  int64_t max() const { return max_; }
  double mean() const { return count_ ? static_cast<double>(sum_) / static_cast<double>(count_) : 0.0; }
  // The value below which the fraction q (0 to 1) of the samples lie, to the bucket's width;
  // 0 when empty.
  int64_t Percentile(double q) const;

  static std::size_t BucketOf(int64_t value);
  static int64_t BucketLow(std::size_t bucket);

 private:
  static constexpr std::size_t kSubBuckets = 32;
  static constexpr std::size_t kBuckets = 64 + (63 - 6) * kSubBuckets;
  std::array<int64_t, kBuckets> buckets_{};
  int64_t count_ = 0;
  int64_t sum_ = 0;
  int64_t max_ = 0;
};

}  // namespace zv
