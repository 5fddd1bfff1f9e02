/*
 * Wraps an anonymous in-memory file, so that a test can hand its descriptor to a writer or reader
 * and afterwards look at the bytes.
 */
#pragma once

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <string>
#include <string_view>

// A file in memory, to stand for a standard stream and be read back.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view contents = {}) {
    EXPECT_EQ(write(fd_, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
    // Writing left the offset at the end, where a reader would find nothing.
    lseek(fd_, 0, SEEK_SET);
  }
  ~MemoryFile() { close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  [[nodiscard]] int fd() const { return fd_; }

  [[nodiscard]] std::string contents() const {
    std::string all;
    std::array<char, 4096> chunk{};
    ssize_t n = 0;
    // pread leaves the shared offset alone, so looking does not disturb later reads or writes.
    for (off_t at = 0; (n = pread(fd_, chunk.data(), chunk.size(), at)) > 0; at += n) {
      all.append(chunk.data(), static_cast<std::size_t>(n));
    }
    return all;
  }

 private:
  int fd_ = memfd_create("stream", MFD_CLOEXEC);
};
