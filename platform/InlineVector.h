#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>

// A vector of trivially copyable values that holds its first N in place and goes to the heap only beyond them:
// for the many short lists of a large model, where a heap block per list costs more than the list. The
// interface is the part of std::vector those lists use; iterators are plain pointers and, as with
// std::vector, any change in size may move the elements.
template <class T, std::size_t N> class InlineVector {
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved as bytes");
    static_assert(N > 0);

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

    T* data() { return IsInline() ? m_store.values : m_store.heap; }
    const T* data() const { return IsInline() ? m_store.values : m_store.heap; }
    iterator begin() { return data(); }
    iterator end() { return data() + m_size; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_size; }

    size_type size() const { return m_size; }
    size_type capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    T& operator[](size_type index) { return data()[index]; }
    const T& operator[](size_type index) const { return data()[index]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[m_size - 1]; }
    const T& back() const { return data()[m_size - 1]; }

    void clear() { m_size = 0; }
    void reserve(size_type count) {
        if (count > m_capacity)
            Reallocate(count);
    }
    void push_back(T value) {
        if (m_size == m_capacity)
            Reallocate(std::size_t(m_capacity) * 2);
        data()[m_size++] = value;
    }
    iterator insert(const_iterator position, T value) { return insert(position, &value, &value + 1); }
    // The range must not lie in this vector.
    template <std::forward_iterator It> iterator insert(const_iterator position, It first, It last) {
        const auto at = std::size_t(position - begin());
        const auto count = std::size_t(std::distance(first, last));
        if (m_size + count > m_capacity)
            Reallocate(std::max<std::size_t>(m_size + count, std::size_t(m_capacity) * 2));
        T* const gap = data() + at;
        std::move_backward(gap, end(), end() + count);
        std::copy(first, last, gap);
        m_size += std::uint32_t(count);
        return gap;
    }
    iterator erase(const_iterator position) { return erase(position, position + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        T* const from = begin() + (first - begin());
        std::move(from + (last - first), end(), from);
        m_size -= std::uint32_t(last - first);
        return from;
    }

    friend bool operator==(const InlineVector& a, const InlineVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    bool IsInline() const { return m_capacity == N; }

    void Reallocate(std::size_t capacity) {
        T* const heap = std::allocator<T>().allocate(capacity);
        std::copy(begin(), end(), heap);
        Release();
        m_store.heap = heap;
        m_capacity = std::uint32_t(capacity);
    }
    void Release() {
        if (!IsInline())
            std::allocator<T>().deallocate(m_store.heap, m_capacity);
    }
    // Leaves `other` empty and inline.
    void TakeFrom(InlineVector& other) {
        m_store = other.m_store;
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        other.m_size = 0;
        other.m_capacity = N;
    }

    union Store {
        T values[N];
        T* heap;
    } m_store{};
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = N;
};
