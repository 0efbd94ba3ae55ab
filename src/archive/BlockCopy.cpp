#include "archive/BlockCopy.h"

#include <algorithm>
#include <array>
#include <string>

namespace orvex {

Status CopyBlocks(ByteSource& from, std::int64_t offset, std::int64_t count, ByteSink& to,
                  const PendingEvents& afterBlock, const BlockEdit& edit) {
    std::int64_t done = 0;
    // A plain copy from one file into another is left to the system, which moves the same
    // bytes in the same order without a trip through this program's memory. Whatever it
    // cannot copy goes block by block below.
    auto* file = dynamic_cast<FileSource*>(&from);
    auto* sink = dynamic_cast<FileSink*>(&to);
    if (file && sink && !afterBlock && !edit && count > 0 && offset >= 0 &&
        count <= file->Size() - offset) {
        Result<std::int64_t> copied =
            sink->File().AppendFileRange(file->Descriptor(), offset, count);
        if (!copied) return copied.status();
        done = copied.value();
    }
    std::array<std::uint8_t, kCopyBlockSize> buffer{};
    while (done < count) {
        const std::size_t n = std::size_t(std::min<std::int64_t>(kCopyBlockSize, count - done));
        const std::span<std::uint8_t> block(buffer.data(), n);
        if (!from.Read(offset + done, block))
            return Status::Failure("cannot read " + std::to_string(n) + " bytes at offset " +
                                   std::to_string(offset + done));
        if (edit) edit(offset + done, block);
        if (Status written = to.Write(block); !written) return written;
        done += std::int64_t(n);
        if (afterBlock) afterBlock();
    }
    return {};
}

}  // namespace orvex
