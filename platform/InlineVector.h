#pragma once
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <new>
#include <type_traits>

// A vector of non-null pointers that holds its first N in place and goes to the heap only beyond them: for the
// many short lists of a large model, where a heap block per list costs more than the list. It takes no more room
// than its N slots: in place, the elements fill the slots from the front and the rest are null; on the heap,
// slot 0 is null and slot 1 points to the block (a header with size and capacity, then the elements). That is
// why an element is never null. The interface is the part of std::vector those lists use; iterators are plain
// pointers and, unlike std::vector's, any change in size may move the elements.
template <class T, std::size_t N> class InlineVector {
    static_assert(std::is_pointer_v<T>, "null marks the free slots");
    static_assert(N >= 2, "the heap form takes two slots");

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = T*;
    using const_iterator = const T*;

    InlineVector() = default;
    InlineVector(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    template <std::input_iterator It> InlineVector(It first, It last) { assign(first, last); }
    InlineVector(const InlineVector& other) { assign(other.begin(), other.end()); }
    InlineVector(InlineVector&& other) noexcept { TakeFrom(other); }
    ~InlineVector() { Release(); }

    InlineVector& operator=(const InlineVector& other) {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    InlineVector& operator=(InlineVector&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    InlineVector& operator=(std::initializer_list<T> values) {
        assign(values.begin(), values.end());
        return *this;
    }

    template <std::input_iterator It> void assign(It first, It last) {
        // A copy first, so that a range inside this vector survives the reallocation.
        InlineVector copy;
        for (; first != last; ++first)
            copy.push_back(*first);
        *this = std::move(copy);
    }

    T* data() { return IsInline() ? m_slots : HeapElements(); }
    const T* data() const { return IsInline() ? m_slots : HeapElements(); }
    iterator begin() { return data(); }
    iterator end() { return data() + size(); }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size(); }

    size_type size() const { return IsInline() ? InlineSize() : Heap().size; }
    size_type capacity() const { return IsInline() ? N : Heap().capacity; }
    bool empty() const { return size() == 0; }
    // An element may be replaced through the reference, by another non-null pointer only.
    T& operator[](size_type index) { return data()[index]; }
    const T& operator[](size_type index) const { return data()[index]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[size() - 1]; }
    const T& back() const { return data()[size() - 1]; }

    void clear() {
        Release();
        std::fill_n(m_slots, N, nullptr);
    }
    void reserve(size_type count) {
        if (count > capacity())
            Reallocate(count);
    }
    void push_back(T value) {
        assert(value != nullptr);
        const size_type count = size();
        if (count == capacity())
            Reallocate(count * 2);
        data()[count] = value;
        SetSize(count + 1);
    }
    iterator insert(const_iterator position, T value) { return insert(position, &value, &value + 1); }
    // The range must not lie in this vector.
    template <std::forward_iterator It> iterator insert(const_iterator position, It first, It last) {
        assert(std::none_of(first, last, [](T value) { return value == nullptr; }));
        const auto at = std::size_t(position - begin());
        const size_type count = size();
        const auto added = std::size_t(std::distance(first, last));
        if (count + added > capacity())
            Reallocate(std::max(count + added, capacity() * 2));
        T* const gap = data() + at;
        std::move_backward(gap, data() + count, data() + count + added);
        std::copy(first, last, gap);
        SetSize(count + added);
        return gap;
    }
    iterator erase(const_iterator position) { return erase(position, position + 1); }
    // Elements that fit in place again go back there.
    iterator erase(const_iterator first, const_iterator last) {
        const auto at = std::size_t(first - begin());
        const size_type count = size() - std::size_t(last - first);
        T* const from = begin() + at;
        std::move(from + (last - first), end(), from);
        if (IsInline()) {
            std::fill(m_slots + count, m_slots + N, nullptr);
        } else if (count <= N) {
            T moved[N] = {};
            std::copy_n(HeapElements(), count, moved);
            Release();
            std::copy_n(moved, N, m_slots);
        } else {
            Heap().size = std::uint32_t(count);
        }
        return data() + at;
    }

    friend bool operator==(const InlineVector& a, const InlineVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    struct alignas(T) Header {
        std::uint32_t size;
        std::uint32_t capacity;
    };

    bool IsInline() const { return m_slots[0] != nullptr || m_slots[1] == nullptr; }
    size_type InlineSize() const { return size_type(std::find(m_slots, m_slots + N, nullptr) - m_slots); }
    Header& Heap() const { return *reinterpret_cast<Header*>(reinterpret_cast<std::uintptr_t>(m_slots[1])); }
    T* HeapElements() const { return reinterpret_cast<T*>(&Heap() + 1); }
    // In place the slots hold the size.
    void SetSize(size_type count) {
        if (!IsInline())
            Heap().size = std::uint32_t(count);
    }

    void Reallocate(size_type capacity) {
        void* const block = ::operator new(sizeof(Header) + capacity * sizeof(T));
        auto* const header = new (block) Header{std::uint32_t(size()), std::uint32_t(capacity)};
        std::copy(begin(), end(), reinterpret_cast<T*>(header + 1));
        Release();
        std::fill_n(m_slots, N, nullptr);
        m_slots[1] = reinterpret_cast<T>(reinterpret_cast<std::uintptr_t>(header));
    }
    void Release() {
        if (!IsInline())
            ::operator delete(&Heap());
    }
    // Leaves `other` empty and in place.
    void TakeFrom(InlineVector& other) {
        std::copy_n(other.m_slots, N, m_slots);
        std::fill_n(other.m_slots, N, nullptr);
    }

    T m_slots[N] = {};
};
