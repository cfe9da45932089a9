/*
 * Keeps variable-length memos in a file of equal-sized blocks, behind a header that stores the
 * next free block at offset 0 and the block size at offset 6, both big-endian. An entry starts on
 * a block boundary with 8 bytes, type and then length, followed by its data. Write hands back the
 * block number, and that number is what finds the entry again in Read and Length. Open has to
 * succeed first, because every offset is computed from the block size it loads. With a key set,
 * the data passes through CryptMemo while the 8 bytes in front stay plain.
 */
#include "platform/xbase/detail/Memo.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/xbase/detail/Crypt.h"
#include "platform/xbase/detail/ByteOrder.h"

namespace xbase {

namespace {
std::uint32_t HeaderBlocks(std::uint32_t bs) {
    return (MemoFile::kHeaderSize + bs - 1) / bs;
}
}  // namespace

int MemoFile::Create(const std::string& path, std::uint32_t blockSize) {
    File f;
    if (int e = f.Open(path, true, true, true)) return e;
    std::uint8_t hdr[kHeaderSize] = {};
    PutBe32(hdr, HeaderBlocks(blockSize));
    PutBe16(hdr + 6, blockSize);
    std::uint32_t size = HeaderBlocks(blockSize) * blockSize;
    std::vector<std::uint8_t> buf(size, 0);
    std::memcpy(buf.data(), hdr, sizeof hdr);
    // EIO stands in when no errno was recorded, so a failed write is not returned as 0, which
    // means success.
    if (!f.WriteAt(buf.data(), buf.size(), 0)) return f.LastErrno() ? f.LastErrno() : EIO;
    return 0;
}

// Returns 0, the error of the file open, or -1 when the header is too short or holds a block size
// of zero.
int MemoFile::Open(const std::string& path, bool writable) {
    if (int e = file_.Open(path, writable)) return e;
    writable_ = writable;
    std::uint8_t hdr[8];
    if (!file_.ReadAt(hdr, sizeof hdr, 0)) {
        file_.Close();
        return -1;
    }
    std::uint32_t bs = GetBe16(hdr + 6);
    // HeaderBlocks and Write divide by the block size, so zero must not get past this point.
    if (bs == 0) {
        file_.Close();
        return -1;
    }
    blockSize_ = bs;
    return 0;
}

bool MemoFile::NextFree(std::uint32_t& next) {
    std::uint8_t b[4];
    if (!file_.ReadAt(b, 4, 0)) return false;
    next = GetBe32(b);
    return true;
}

// `length` is set before the last check and counts only when the result is true.
bool MemoFile::Length(std::uint32_t block, std::uint32_t& length) {
    if (block < HeaderBlocks(blockSize_)) return false;
    // Widened before the multiplication: a 32-bit product would wrap for blocks beyond 4 GiB.
    std::uint64_t off = std::uint64_t(block) * blockSize_;
    std::uint8_t h[8];
    if (off + 8 > file_.Size() || !file_.ReadAt(h, 8, off)) return false;
    length = GetBe32(h + 4);
    return off + 8 + length <= file_.Size();
}

bool MemoFile::Read(std::uint32_t block, std::string& data, std::uint32_t* type) {
    data.clear();
    if (block < HeaderBlocks(blockSize_)) return false;
    std::uint64_t off = std::uint64_t(block) * blockSize_;
    std::uint64_t size = file_.Size();
    std::uint8_t h[8];
    if (off + 8 > size || !file_.ReadAt(h, 8, off)) return false;
    std::uint32_t len = GetBe32(h + 4);
    // Checked before the resize, so a damaged length cannot ask for more memory than the file has
    // bytes.
    if (off + 8 + len > size) return false;
    if (type) *type = GetBe32(h);
    data.resize(len);
    if (len == 0) return true;
    if (!file_.ReadAt(data.data(), len, off + 8)) return false;
    // The block number goes into the cipher call, so an entry can be read only at the block it was
    // written for; copying its raw bytes elsewhere breaks it.
    if (keyed_) CryptMemo(key_.data(), block, reinterpret_cast<std::uint8_t*>(data.data()), len);
    return true;
}

// Copies key_.size() bytes from `key32`; null turns encryption off and wipes the stored key.
// Entries already in the file are not converted.
void MemoFile::SetKey(const std::uint8_t* key32) {
    keyed_ = key32 != nullptr;
    if (key32) {
        std::memcpy(key_.data(), key32, key_.size());
    } else {
        key_.fill(0);
    }
}

bool MemoFile::Write(std::uint32_t& block, const void* data, std::uint32_t len, std::uint32_t type,
                     bool inPlace) {
    if (!writable_ || len > kMaxLength) return false;
    // Blocks including the 8 bytes in front: 150 bytes of data in 64-byte blocks give (150 + 8 +
    // 63) / 64 = 3.
    const std::uint64_t need = (std::uint64_t(len) + 8 + blockSize_ - 1) / blockSize_;
    std::uint8_t h[8];
    PutBe32(h, type);
    PutBe32(h + 4, len);
    auto writeAt = [&](std::uint32_t blk) {
        std::uint64_t off = std::uint64_t(blk) * blockSize_;
        if (!file_.WriteAt(h, 8, off)) return false;
        const void* bytes = data;
        if (keyed_ && len) {
            // Encrypts a copy, because `data` belongs to the caller and must stay as it is.
            cipher_.assign(static_cast<const std::uint8_t*>(data),
                           static_cast<const std::uint8_t*>(data) + len);
            CryptMemo(key_.data(), blk, cipher_.data(), len);
            bytes = cipher_.data();
        }
        if (len && !file_.WriteAt(bytes, len, off + 8)) return false;
        // Fill the last block so that the file always ends on a block boundary.
        std::uint64_t end = off + 8 + len, full = off + need * blockSize_;
        if (full > end) {
            static const std::uint8_t zeros[512] = {};
            std::uint64_t pos = end;
            while (pos < full) {
                std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(full - pos, sizeof zeros));
                if (!file_.WriteAt(zeros, n, pos)) return false;
                pos += n;
            }
        }
        return true;
    };
    // An entry is overwritten where it stands if it needs no more blocks than before: with 64-byte
    // blocks, one of 150 bytes can grow to 184. Otherwise it is appended and `block` changes, so
    // the caller has to store the new number.
    if (inPlace && block >= HeaderBlocks(blockSize_)) {
        std::uint32_t oldLen;
        if (Length(block, oldLen)) {
            std::uint64_t oldBlocks = (std::uint64_t(oldLen) + 8 + blockSize_ - 1) / blockSize_;
            if (need <= oldBlocks) return writeAt(block);
        }
    }
    // Both locks are held from before the file size is read until the header is written; otherwise
    // two processes could choose the same end block.
    if (shared_ && !file_.Lock(kMemoLock, 1, true, true)) return false;
    if (shared_ && !file_.Lock(kLockBase, 1, true, true)) {
        file_.Unlock(kMemoLock, 1);
        return false;
    }
    bool ok = false;
    std::uint32_t next;
    if (NextFree(next)) {
        // New memos go to the end of the file. The header's next free block is only a hint: one
        // that points into the header or the memos would overwrite them, one far beyond the end
        // (a damaged header) would leave a hole of any size.
        std::uint64_t endBlock = (file_.Size() + blockSize_ - 1) / blockSize_;
        if (endBlock < HeaderBlocks(blockSize_)) endBlock = HeaderBlocks(blockSize_);
        if (endBlock > 0xFFFFFFFFull) endBlock = 0xFFFFFFFFull;
        next = static_cast<std::uint32_t>(endBlock);
        // The entry goes in before the header is moved on, and `block` is set only after both
        // writes succeed.
        if (std::uint64_t(next) + need <= 0xFFFFFFFFull && writeAt(next)) {
            std::uint8_t b[4];
            PutBe32(b, static_cast<std::uint32_t>(next + need));
            if (file_.WriteAt(b, 4, 0)) {
                block = next;
                ok = true;
            }
        }
    }
    if (shared_) {
        file_.Unlock(kLockBase, 1);
        file_.Unlock(kMemoLock, 1);
    }
    return ok;
}

// Drops every memo by cutting the file back to its header; block numbers handed out earlier no
// longer lead to anything.
bool MemoFile::Reset() {
    std::uint32_t hb = HeaderBlocks(blockSize_);
    std::uint8_t b[4];
    PutBe32(b, hb);
    return file_.Truncate(std::uint64_t(hb) * blockSize_) && file_.WriteAt(b, 4, 0);
}

}  // namespace xbase
