#pragma once

namespace zv::rooms {

// Messages per second of one connection: each message takes a token, tokens come back at a
// steady rate up to a burst.
class TokenBucket {
 public:
  TokenBucket(double perSecond, double burst, double now)
      : perSecond_(perSecond), burst_(burst), tokens_(burst), at_(now) {}

  // True when a message may pass now (and takes its token).
  bool Take(double now);

 private:
  double perSecond_;
  double burst_;
  double tokens_;
  double at_;
};

}  // namespace zv::rooms
