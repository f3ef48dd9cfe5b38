// Turns the bytes a terminal sends into DOS keys.  Pure: time comes in as
// the caller's Timeout() when no byte followed an ESC within the ESC
// timeout, so the tables can be tested without a terminal.
//
// Understood: xterm (CSI and SS3 forms), vt220 (ESC [ n ~) and the Linux
// console (ESC [ [ A to E for F1 to F5); ESC with a digit is Alt with the
// digit; 127 and 8 are Backspace; CR and LF are ENTER; UTF-8 characters
// become their CP437 byte (characters CP437 lacks are dropped); other
// control bytes pass as their code.  Unknown sequences are dropped whole.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "kit/keyboard.h"

namespace torvane::kit {

class KeyDecoder {
 public:
  void Feed(std::string_view bytes);
  // No byte came within the ESC timeout: a waiting ESC is the ESC key, and
  // a half-received sequence is dropped.
  void Timeout();

  // True while bytes of an unfinished sequence are held (the caller should
  // wait at most the ESC timeout for more, then call Timeout()).
  bool Pending() const { return !held_.empty(); }
  bool HasKey() const { return !keys_.empty(); }
  Key NextKey();

 private:
  void Step();
  enum class Match { kNeedMore, kDone };
  Match TryEscape();
  Match TryUtf8();

  std::string held_;
  std::deque<Key> keys_;
};

// Decodes a whole byte string, with a timeout at its end.
std::deque<Key> DecodeKeys(std::string_view bytes);

}  // namespace torvane::kit
