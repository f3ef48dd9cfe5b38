#include "kit/keyboard_decoder.h"

namespace torvane::kit {

void KeyDecoder::Feed(std::string_view bytes) { held_ += bytes; }
void KeyDecoder::Timeout() { held_.clear(); }
Key KeyDecoder::NextKey() {
  if (keys_.empty()) return Key();
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

std::deque<Key> DecodeKeys(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  decoder.Timeout();
  std::deque<Key> keys;
  while (decoder.HasKey()) keys.push_back(decoder.NextKey());
  return keys;
}

}  // namespace torvane::kit
