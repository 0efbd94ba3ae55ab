#include "archive/BlockCopy.h"

#include <algorithm>
#include <string>
#include <vector>

namespace orvex {

Status CopyBlocks(ByteSource& from, std::int64_t offset, std::int64_t count, ByteSink& to,
                  const PendingEvents& afterBlock, const BlockEdit& edit) {
    // The bytes move in blocks of kCopyBlockSize, in order. Where nobody waits on each block
    // (no pending events, no edit), they are buffered many blocks at a time, which moves the
    // same bytes in the same order with far fewer trips through the file system.
    // The buffer is never larger than the bytes to copy: a small entry costs no large one.
    const bool plain = !afterBlock && !edit;
    const std::int64_t most = plain ? kBufferedCopySize : kCopyBlockSize;
    std::vector<std::uint8_t> buffer(std::size_t(std::clamp<std::int64_t>(count, 0, most)));
    std::int64_t done = 0;
    while (done < count) {
        const std::size_t n =
            std::size_t(std::min<std::int64_t>(std::int64_t(buffer.size()), count - done));
        const std::span<std::uint8_t> block(buffer.data(), n);
        if (!from.Read(offset + done, block))
            return Status::Fail("cannot read " + std::to_string(n) + " bytes at offset " +
                                std::to_string(offset + done));
        if (edit) edit(offset + done, block);
        if (Status written = to.Write(block); !written) return written;
        done += std::int64_t(n);
        if (afterBlock) afterBlock();
    }
    return {};
}

}  // namespace orvex
