// How the test fakes' plain files pass for device nodes: a stat of one is answered as the node
// the test set for its path, else, for a plain file, as a character device the fake chooses.
#pragma once

#include <sys/stat.h>

#include <map>
#include <string>

namespace ravelin::testing {

struct FakeNode {
  mode_t type;
  dev_t device = 0;
};

inline int AnswerAsNode(int result, struct stat* status, const std::map<std::string, FakeNode>& as,
                        const std::string& path, dev_t plainFileAs) {
  if (result != 0)
    return result;
  if (auto it = as.find(path); it != as.end()) {
    status->st_mode = (status->st_mode & ~S_IFMT) | it->second.type;
    status->st_rdev = it->second.device;
  } else if (S_ISREG(status->st_mode)) {
    status->st_mode = (status->st_mode & ~S_IFMT) | S_IFCHR;
    status->st_rdev = plainFileAs;
  }
  return 0;
}

} // namespace ravelin::testing
