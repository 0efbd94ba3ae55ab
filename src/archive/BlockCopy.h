#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "base/ByteSink.h"
#include "base/ByteSource.h"
#include "base/Result.h"

namespace orvex {

// Archive bytes are copied in blocks of this many bytes, in order.
inline constexpr int kCopyBlockSize = 1024;
// How many bytes a copy that nobody waits on buffers at a time: whole blocks, read and
// written in the same order.
inline constexpr int kBufferedCopySize = 1024 * kCopyBlockSize;

// Lets the window process its pending events; the archive code calls it between blocks.
using PendingEvents = std::function<void()>;

// Lets a copy change a block before it is written; offset is the block's place in the source.
using BlockEdit = std::function<void(std::int64_t offset, std::span<std::uint8_t> block)>;

// Copies count bytes from offset on in whole blocks and one shorter last block. Calls
// afterBlock, when given, after each block. Fails when a byte lies outside the source or a
// write fails.
Status CopyBlocks(ByteSource& from, std::int64_t offset, std::int64_t count, ByteSink& to,
                  const PendingEvents& afterBlock = {}, const BlockEdit& edit = {});

}  // namespace orvex
