// A second process for the share-mode tests.
//
//   plat_holder PATH MODE   opens PATH as a record file in ShareMode MODE (its
//                           number), prints "held W", "held R" (opened, with
//                           or without write access) or "refused 70", then
//                           obeys lines on stdin: "exec" replaces the process
//                           with "plat_holder wait"; end of input exits.
//   plat_holder wait        prints "waiting" and waits for end of input.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/output_file.h"
#include "platform/record_file.h"

namespace {

void WaitForEndOfInput() {
  std::string line;
  while (std::getline(std::cin, line)) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace torvane;
  if (argc == 2 && std::string(argv[1]) == "wait") {
    std::cout << "waiting" << std::endl;
    WaitForEndOfInput();
    return 0;
  }
  if (argc != 3) return 2;
  const auto mode = static_cast<ShareMode>(std::atoi(argv[2]));
  RecordFile file;
  OutputFile output;
  try {
    if (mode == ShareMode::kOutput) {
      output = OutputFile::Create(argv[1]);
      std::cout << "held W" << std::endl;
    } else {
      file = RecordFile::Open(argv[1], 10, mode, IfMissing::kCreate);
      std::cout << (file.CanWrite() ? "held W" : "held R") << std::endl;
    }
  } catch (const RunError& e) {
    std::cout << "refused " << e.number() << std::endl;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line == "exec") {
      char wait[] = "wait";
      char* args[] = {argv[0], wait, nullptr};
      ::execv(argv[0], args);
      return 3;
    }
  }
  return 0;
}
