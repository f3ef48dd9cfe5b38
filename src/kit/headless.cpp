/*
 * Serves queued keys as if a user typed them: type-ahead goes first, and the script follows once
 * the program waits or has polled long enough. Polls and waits share one count of empty polls,
 * which a wait or a delivered key sets back to zero.
 */
#include "kit/headless.h"

#include <utility>

namespace torvane::kit {

HeadlessConsole::HeadlessConsole() = default;

void HeadlessConsole::AddKey(Key key) { script_.push_back(std::move(key)); }

void HeadlessConsole::AddKeys(std::initializer_list<Key> keys) {
  for (const Key& key : keys) script_.push_back(key);
}

void HeadlessConsole::Type(std::string_view bytes) {
  for (char c : bytes) script_.push_back(CharKey(static_cast<std::uint8_t>(c)));
}

void HeadlessConsole::TypeAhead(Key key) { typeAhead_.push_back(std::move(key)); }

void HeadlessConsole::Exhausted(const char* what) const {
  throw ScriptExhausted(std::string("the program ") + what +
                        " a key and no scripted key is left; screen:\n" + screen().Dump());
}

Key HeadlessConsole::Source::Poll() {
  HeadlessConsole& o = owner_;
  if (!o.typeAhead_.empty()) {
    Key key = std::move(o.typeAhead_.front());
    o.typeAhead_.pop_front();
    o.emptyPolls_ = 0;
    return key;
  }
  // With a patience of 8, eight polls come back empty and the ninth takes a scripted key; the next
  // scripted key then needs eight more.
  if (o.emptyPolls_ < o.pollPatience_) {
    ++o.emptyPolls_;
    return Key();
  }
  if (o.script_.empty()) o.Exhausted("polled in a loop for");
  o.emptyPolls_ = 0;
  Key key = std::move(o.script_.front());
  o.script_.pop_front();
  return key;
}

Key HeadlessConsole::Source::Wait() {
  HeadlessConsole& o = owner_;
  o.emptyPolls_ = 0;
  std::deque<Key>& queue = o.typeAhead_.empty() ? o.script_ : o.typeAhead_;
  // Checked before front(), which is undefined on an empty deque.
  if (queue.empty()) o.Exhausted("waited for");
  Key key = std::move(queue.front());
  queue.pop_front();
  return key;
}

}  // namespace torvane::kit
