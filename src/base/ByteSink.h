#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"
#include "base/SaveFile.h"

namespace orvex {

// Where extracted or rebuilt bytes go, appended in order.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual Status Write(std::span<const std::uint8_t> bytes) = 0;
};

class MemorySink final : public ByteSink {
public:
    Status Write(std::span<const std::uint8_t> bytes) override {
        Bytes.insert(Bytes.end(), bytes.begin(), bytes.end());
        return {};
    }
    std::vector<std::uint8_t> Bytes;
};

// Appends to a SaveFile; the file stays the caller's to commit or drop.
class FileSink final : public ByteSink {
public:
    explicit FileSink(SaveFile& file) : file_(file) {}
    Status Write(std::span<const std::uint8_t> bytes) override { return file_.Write(bytes); }
    SaveFile& File() { return file_; }

private:
    SaveFile& file_;
};

}  // namespace orvex
