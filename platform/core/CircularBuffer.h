// A fixed-capacity ring buffer: enqueueing into a full buffer overwrites
// the oldest element, index 0 is always the oldest, and the capacity can be
// changed keeping the oldest elements.
//
// A buffer of capacity 0 holds nothing: Enqueue ignores the item and
// returns the empty value (it is not an error, so a capacity set to 0 by
// data simply switches the buffer off).
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace tanglo {

template <class T>
class CircularBuffer {
public:
    explicit CircularBuffer(int capacity) {
        if (capacity < 0) throw std::out_of_range("capacity: must be positive");
        _buffer = std::make_unique<T[]>(static_cast<size_t>(capacity));
        _capacity = capacity;
        _head = capacity - 1;
    }

    int Capacity() const { return _capacity; }
    // Keeps the oldest elements that fit, dropping the newest.
    void SetCapacity(int value) {
        if (value < 0) throw std::out_of_range("value: must be positive");
        if (value == Capacity()) return;
        auto next = std::make_unique<T[]>(static_cast<size_t>(value));
        int copied = 0;
        while (copied < value && _count > 0) next[static_cast<size_t>(copied++)] = Dequeue();
        _buffer = std::move(next);
        _capacity = value;
        _count = copied;
        _head = _count - 1;
        _tail = 0;
    }

    int Count() const { return _count; }

    // Returns the element it pushed out when the buffer was full, else the
    // empty value.
    T Enqueue(T item) {
        int capacity = Capacity();
        if (capacity == 0) return T{};
        _head = (_head + 1) % capacity;
        T previous{};
        // Only a full buffer has its next slot in use; after Clear a free
        // slot may still hold an old value, which was not pushed out.
        if (_count == capacity) previous = std::move(Slot(_head));
        Slot(_head) = std::move(item);
        if (_count == capacity)
            _tail = (_tail + 1) % capacity;
        else
            ++_count;
        return previous;
    }

    // The oldest element; throws std::logic_error("queue exhausted") when
    // empty.
    T Dequeue() {
        if (_count == 0) throw std::logic_error("queue exhausted");
        T item = std::move(Slot(_tail));
        Slot(_tail) = T{};
        _tail = (_tail + 1) % Capacity();
        --_count;
        return item;
    }

    // Forgets every element; the slots keep their values until overwritten.
    void Clear() {
        _head = Capacity() - 1;
        _tail = 0;
        _count = 0;
    }

    // Index 0 is the oldest; throws std::out_of_range outside [0, Count).
    T& operator[](int index) { return Slot(Position(CheckIndex(index))); }
    const T& operator[](int index) const {
        return _buffer[static_cast<size_t>(Position(CheckIndex(index)))];
    }

    // The first index whose element equals `item`, else -1.
    int IndexOf(const T& item) const {
        for (int i = 0; i < _count; ++i)
            if ((*this)[i] == item) return i;
        return -1;
    }

    // At Count this is Enqueue. Otherwise the elements from `index` on move
    // one place back, `item` takes `index`, and the former newest is
    // enqueued again; a full buffer drops its oldest element. Throws
    // std::out_of_range outside [0, Count].
    void Insert(int index, T item) {
        if (index < 0 || index > _count)
            throw std::out_of_range("index: " + std::to_string(index) + " is out of range");
        if (index == _count) {
            Enqueue(std::move(item));
            return;
        }
        T last = (*this)[_count - 1];
        for (int i = _count - 1; i > index; --i) (*this)[i] = (*this)[i - 1];
        (*this)[index] = std::move(item);
        Enqueue(std::move(last));
    }

    // Throws std::out_of_range outside [0, Count).
    void RemoveAt(int index) {
        CheckIndex(index);
        for (int i = index; i > 0; --i) (*this)[i] = (*this)[i - 1];
        Dequeue();
    }

    // Oldest to newest.
    template <bool Const>
    class Iterator {
    public:
        using Owner = std::conditional_t<Const, const CircularBuffer, CircularBuffer>;
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const T&, T&>;
        using pointer = std::conditional_t<Const, const T*, T*>;

        Iterator() = default;
        Iterator(Owner* owner, int index) : _owner(owner), _index(index) {}
        reference operator*() const { return (*_owner)[_index]; }
        pointer operator->() const { return &(*_owner)[_index]; }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++_index;
            return old;
        }
        bool operator==(const Iterator& o) const {
            return _owner == o._owner && _index == o._index;
        }

    private:
        Owner* _owner = nullptr;
        int _index = 0;
    };

    Iterator<false> begin() { return {this, 0}; }
    Iterator<false> end() { return {this, _count}; }
    Iterator<true> begin() const { return {this, 0}; }
    Iterator<true> end() const { return {this, _count}; }

private:
    int CheckIndex(int index) const {
        if (index < 0 || index >= _count)
            throw std::out_of_range("index: " + std::to_string(index) + " is out of range");
        return index;
    }
    int Position(int index) const { return (_tail + index) % Capacity(); }
    T& Slot(int position) { return _buffer[static_cast<size_t>(position)]; }

    // An array rather than a vector, so bool elements are real references.
    std::unique_ptr<T[]> _buffer;
    int _capacity = 0;
    int _head = 0;  // newest element
    int _tail = 0;  // oldest element
    int _count = 0;
};

}  // namespace tanglo
