#pragma once
#include <string>

#include "core/game_enums.h"
#include "platform/log/log.h"

namespace zv {

// The game's phase as Modules keeps it. Every change is traced here, whoever makes it (the
// main page starting a run, a crash ending it, the revive dialog resuming it), so the trace
// shows each phase the game went through.
class StatusGameState {
 public:
  constexpr StatusGameState(StatusGame value) : value_(value) {}
  StatusGameState(const StatusGameState&) = default;
  StatusGameState& operator=(const StatusGameState& other) { return *this = other.value_; }
  StatusGameState& operator=(StatusGame value) {
    if (value != value_) {
      value_ = value;
      Trace::Event("statusGame", {{"value", std::string(EnumName(value))}});
    }
    return *this;
  }
  operator StatusGame() const { return value_; }
  StatusGame value() const { return value_; }

 private:
  StatusGame value_;
};

}  // namespace zv
