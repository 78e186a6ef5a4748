/*
 * Sorts a stat result into a FoundNode by its file type bits, adding major and minor numbers for
 * device nodes only.
 */
#include "drive/DeviceNode.h"

#include <sys/sysmacros.h>

namespace ravelin {

FoundNode FoundAt(const struct stat& status) {
  switch (status.st_mode & S_IFMT) {
  // Seen only when lstat filled status, as stat follows the link.
  case S_IFLNK:
    return {FoundNode::Symlink};
  case S_IFREG:
    return {FoundNode::RegularFile};
  case S_IFDIR:
    return {FoundNode::Directory};
  case S_IFIFO:
    return {FoundNode::Fifo};
  case S_IFSOCK:
    return {FoundNode::Socket};
  case S_IFBLK:
    return {FoundNode::BlockDevice, major(status.st_rdev), minor(status.st_rdev)};
  case S_IFCHR:
    return {FoundNode::CharDevice, major(status.st_rdev), minor(status.st_rdev)};
  default:
    return {FoundNode::Unknown};
  }
}

} // namespace ravelin
