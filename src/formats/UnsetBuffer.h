#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace orvex {

namespace unset_storage {
// Storage of `bytes` bytes, its whole size in `capacity`: a block that this thread gave back
// lately, or a new one. Throws std::bad_alloc when there is none to be had.
void* Take(std::size_t bytes, std::size_t& capacity);
// Gives back storage from Take, kept for this thread's next buffers when it is small enough.
void Give(void* block, std::size_t capacity) noexcept;
}  // namespace unset_storage

// Values left unset when the buffer is sized: for buffers that are written in full right
// after, such as the pixels a decoder fills, which would otherwise be set twice. The storage of
// buffers of the same thread is reused, so that reading one image after another does not map
// fresh memory every time.
template <class T>
class UnsetBuffer {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T> &&
                  alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

public:
    UnsetBuffer() = default;
    UnsetBuffer(const UnsetBuffer& other) {
        resize(other.size_);
        std::copy_n(other.data_, other.size_, data_);
    }
    UnsetBuffer(UnsetBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    UnsetBuffer& operator=(UnsetBuffer other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    ~UnsetBuffer() { Release(); }

    // Holds `count` values, none of them set: what it held before is not kept.
    void resize(std::size_t count) {
        if (count > std::size_t(-1) / sizeof(T)) throw std::bad_alloc();
        Release();
        data_ = static_cast<T*>(unset_storage::Take(count * sizeof(T), capacity_));
        size_ = count;
    }

    std::size_t size() const { return size_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

private:
    void Release() noexcept {
        if (data_) unset_storage::Give(data_, capacity_);
        data_ = nullptr;
        size_ = capacity_ = 0;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace orvex
