#pragma once
// The container behind the element list. A pattern of a million stitches is a million
// entries, walked in both directions, cut into in the middle (Delete, the fill generator,
// Modify's re-route) and pointed into by positions that must survive those cuts. A linked
// list per entry pays a heap node, its header and two pointers for each; a vector moves
// every entry on a middle insert and invalidates every position on growth.
//
// Here entries sit in slots of fixed-size blocks that never move once allocated, linked
// into their order by 32-bit slot numbers, with removed slots kept on a free list for the
// next insert. A position is a slot number, so it stays valid while other entries come and
// go, exactly as a list's would; growing allocates one more block and copies nothing.

#include "model/PatternElement.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

namespace korva {

class ElementList {
    struct Slot {
        Entry entry;
        std::uint32_t prev;
        std::uint32_t next;
    };
    static constexpr std::uint32_t None = 0xFFFFFFFFu;
    static constexpr std::uint32_t BlockBits = 10;
    static constexpr std::uint32_t BlockSize = 1u << BlockBits;

    // A block's memory, taken without building its slots: a slot is built only when it is
    // first handed out, so that a big pattern's memory is written once, by its entries,
    // rather than cleared block by block first.
    struct BlockMemory {
        void operator()(Slot* first) const { ::operator delete(static_cast<void*>(first)); }
    };
    using Block = std::unique_ptr<Slot, BlockMemory>;
    static_assert(alignof(Slot) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    // What the positions point into: owned through one pointer, so that moving the list
    // (a loaded pattern handed to the document) keeps every position valid.
    struct Store {
        std::vector<Block> blocks;
        std::uint32_t head = None;
        std::uint32_t tail = None;
        std::uint32_t freeHead = None;
        std::uint32_t used = 0; // slots ever handed out, built; those past it are raw memory
        std::size_t count = 0;

        Store() = default;
        Store(const Store&) = delete;
        Store& operator=(const Store&) = delete;
        ~Store() { reset(); }
        // Destroys the slots built and gives the blocks back.
        void reset() {
            for (std::uint32_t index = 0; index < used; ++index) at(index).~Slot();
            blocks.clear();
            head = tail = freeHead = None;
            used = 0;
            count = 0;
        }

        Slot& at(std::uint32_t index) { return blocks[index >> BlockBits].get()[index & (BlockSize - 1)]; }
        const Slot& at(std::uint32_t index) const { return blocks[index >> BlockBits].get()[index & (BlockSize - 1)]; }
    };

  public:
    // The bound the compact entry was designed to: a line costs this much including its links.
    static constexpr std::size_t slotBytes = sizeof(Slot);

    template <bool Const> class Iterator {
      public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const Entry*, Entry*>;
        using reference = std::conditional_t<Const, const Entry&, Entry&>;

        Iterator() = default;
        // A position converts to its read-only form, as a list's iterator does.
        template <bool OtherConst>
            requires(Const && !OtherConst)
        Iterator(const Iterator<OtherConst>& other) : store_(other.store_), index_(other.index_) {}

        reference operator*() const { return store_->at(index_).entry; }
        pointer operator->() const { return &store_->at(index_).entry; }
        Iterator& operator++() {
            index_ = store_->at(index_).next;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        // The end steps back to the last entry.
        Iterator& operator--() {
            index_ = index_ == None ? store_->tail : store_->at(index_).prev;
            return *this;
        }
        Iterator operator--(int) {
            Iterator before = *this;
            --*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

      private:
        friend class ElementList;
        friend class Iterator<!Const>;
        using StorePtr = std::conditional_t<Const, const Store*, Store*>;
        Iterator(StorePtr store, std::uint32_t index) : store_(store), index_(index) {}

        StorePtr store_ = nullptr;
        std::uint32_t index_ = None;
    };

    using value_type = Entry;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = Entry&;
    using const_reference = const Entry&;
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    ElementList() : store_(std::make_unique<Store>()) {}
    ElementList(std::initializer_list<Entry> entries);
    template <std::input_iterator It> ElementList(It first, It last) : ElementList() {
        for (; first != last; ++first) push_back(*first);
    }
    // Copies hold the entries in order, packed from the first slot on.
    ElementList(const ElementList& other);
    ElementList& operator=(const ElementList& other);
    // Positions into the moved list stay valid and now belong to the target.
    ElementList(ElementList&& other) noexcept;
    ElementList& operator=(ElementList&& other) noexcept;
    ~ElementList() = default;

    iterator begin() { return {store(), headIndex()}; }
    iterator end() { return {store(), None}; }
    const_iterator begin() const { return {store(), headIndex()}; }
    const_iterator end() const { return {store(), None}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    bool empty() const { return size() == 0; }
    std::size_t size() const { return store_ ? store_->count : 0; }
    Entry& front() { return *begin(); }
    const Entry& front() const { return *begin(); }
    Entry& back() { return *std::prev(end()); }
    const Entry& back() const { return *std::prev(end()); }

    // Puts `entry` in front of `position` (the end: at the tail) and gives its position.
    iterator insert(const_iterator position, Entry entry);
    void push_back(Entry entry) { insert(end(), std::move(entry)); }
    template <typename... Args> Entry& emplace_back(Args&&... args) {
        return *insert(end(), Entry(std::forward<Args>(args)...));
    }
    // Takes the entry out and gives the position after it; every other position stays valid.
    iterator erase(const_iterator position);
    iterator erase(const_iterator first, const_iterator last);
    void pop_back() { erase(std::prev(end())); }
    // Empties the list and gives its memory back.
    void clear();

  private:
    Store* store() const { return store_.get(); }
    std::uint32_t headIndex() const { return store_ ? store_->head : None; }
    std::uint32_t takeSlot();

    std::unique_ptr<Store> store_;
};

} // namespace korva
