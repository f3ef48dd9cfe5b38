// The descriptors this process has open, one number a line, for the
// hand-over tests that check nothing leaks into the next program.
#pragma once

#include <dirent.h>

#include <cstdlib>
#include <set>
#include <string>

inline std::string OpenDescriptorList() {
  std::set<int> fds;
  DIR* d = ::opendir("/proc/self/fd");
  if (d == nullptr) return "unreadable\n";
  const int own = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    if (e->d_name[0] >= '0' && e->d_name[0] <= '9' && std::atoi(e->d_name) != own) {
      fds.insert(std::atoi(e->d_name));
    }
  }
  ::closedir(d);
  std::string out;
  for (int fd : fds) out += std::to_string(fd) + "\n";
  return out;
}
