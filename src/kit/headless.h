// The headless back end: the screen model with a scripted key source, for
// tests.  Scripted keys are what the program reads (DOS codes, after Caps
// Lock): Type("abc") delivers small letters.
//
// Waiting for a key with none left throws ScriptExhausted, whose message
// holds the screen dump, so a test fails at once instead of hanging.
//
// Polls: a single poll finds no key (a user types only when the program
// waits), so a program's "drop any type-ahead" poll does not eat the
// script.  A program spinning on polls is waiting: the poll that follows
// `pollPatience` empty polls in a row hands out the next scripted key (and
// with none left throws ScriptExhausted).  TypeAhead queues keys that are
// already waiting: the next polls or waits return them at once.
#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "kit/console.h"

namespace torvane::kit {

// Not a RunError: a program's error handler must not take it for one.
class ScriptExhausted : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class HeadlessConsole : public Console {
 public:
  HeadlessConsole();

  // Keys the user types when the program waits, in order.
  void AddKey(Key key);
  void AddKeys(std::initializer_list<Key> keys);
  // Each byte one character key.
  void Type(std::string_view bytes);
  // Keys already waiting before the program looks.
  void TypeAhead(Key key);

  std::size_t KeysLeft() const { return script_.size() + typeAhead_.size(); }
  void SetPollPatience(int polls) { pollPatience_ = polls; }

  bool Monochrome() const override { return monochrome_; }
  void SetMonochrome(bool monochrome) { monochrome_ = monochrome; }

 protected:
  KeySource& keys() override { return source_; }

 private:
  class Source : public KeySource {
   public:
    explicit Source(HeadlessConsole& owner) : owner_(owner) {}
    Key Poll() override;
    Key Wait() override;

   private:
    HeadlessConsole& owner_;
  };

  [[noreturn]] void Exhausted(const char* what) const;

  Source source_{*this};
  std::deque<Key> script_;
  std::deque<Key> typeAhead_;
  int pollPatience_ = 8;
  int emptyPolls_ = 0;
  bool monochrome_ = false;
};

}  // namespace torvane::kit
