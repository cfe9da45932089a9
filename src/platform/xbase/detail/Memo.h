#pragma once
// The memo file (FPT): a 512-byte header (big-endian next free block at 0, block size at 6),
// then blocks; each memo starts on a block with an 8-byte header (big-endian type and length).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/xbase/detail/File.h"

namespace xbase {

class MemoFile {
  public:
    static constexpr std::uint32_t kHeaderSize = 512;
    static constexpr std::uint32_t kDefaultBlockSize = 64;
    static constexpr std::uint32_t kTypeBinary = 0;  // "picture" block
    static constexpr std::uint32_t kTypeText = 1;
    static constexpr std::uint32_t kMaxLength = 0x7FFFFFF0;

    // Creates an empty memo file. Returns 0 or errno.
    static int Create(const std::string& path, std::uint32_t blockSize = kDefaultBlockSize);

    // Returns 0, errno, or -1 for a damaged header.
    int Open(const std::string& path, bool writable);
    void Close() { file_.Close(); }
    bool IsOpen() const { return file_.IsOpen(); }
    const std::string& Path() const { return file_.Path(); }
    std::uint32_t BlockSize() const { return blockSize_; }
    std::uint64_t Size() { return file_.Size(); }
    File& Raw() { return file_; }

    // Reads the memo at `block`; false when the block or its length lies outside the file
    // (a damaged reference), `type` receives the block type.
    bool Read(std::uint32_t block, std::string& data, std::uint32_t* type = nullptr);
    bool Length(std::uint32_t block, std::uint32_t& length);
    // Writes a memo to fresh blocks at the end of the file, under the allocation lock; `block`
    // receives the memo's block. The old memo's blocks are left as they are: the record that
    // points to them stays readable until it is committed with the new reference (they are
    // free space from then on, which pack gives back). Only with `inPlace` (exclusive work
    // such as re-enciphering) is a memo that fits rewritten in the blocks `block` names.
    bool Write(std::uint32_t& block, const void* data, std::uint32_t len, std::uint32_t type,
               bool inPlace = false);
    // Shared handles allocate under the allocation lock; an exclusive one takes no locks.
    // Reads take none: a committed reference always names blocks written before it.
    void SetShared(bool shared) { shared_ = shared; }
    // Empties the file (zap).
    bool Reset();

    // Memo contents of an encrypted table: with a key set, Read deciphers and Write enciphers
    // (the block headers stay plain). nullptr clears the key.
    void SetKey(const std::uint8_t* key32);
    bool HasKey() const { return keyed_; }
    // The next free block as the header says.
    bool NextFree(std::uint32_t& next);

  private:
    File file_;
    std::uint32_t blockSize_ = kDefaultBlockSize;
    bool writable_ = false;
    bool shared_ = false;
    bool keyed_ = false;
    std::array<std::uint8_t, 32> key_{};
    std::vector<std::uint8_t> cipher_;
};

}  // namespace xbase
