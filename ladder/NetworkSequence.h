#pragma once
#include "ladder/NetworkExtent.h"

#include <QtGlobal>

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

class CArchive;
class CNetwork;
class NetworkBlock;

// The networks of a program unit in list order, owned, in blocks of at most a few hundred, with the extent of
// each. A network's index, the network at an index, an insertion and a removal cost the length of a block and the
// number of blocks, never the length of the unit; so do the offset of a network in the stack of heights, the
// network at an offset and the widest width. It is stored as an object list.
class NetworkSequence {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CNetwork*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = CNetwork*;

        const_iterator() = default;
        CNetwork* operator*() const;
        const_iterator& operator++();
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        friend class NetworkSequence;
        const_iterator(const std::vector<std::unique_ptr<NetworkBlock>>* blocks, std::size_t block, std::size_t slot)
            : m_blocks(blocks), m_block(block), m_slot(slot) {}

        const std::vector<std::unique_ptr<NetworkBlock>>* m_blocks = nullptr;
        std::size_t m_block = 0;
        std::size_t m_slot = 0;
    };
    using iterator = const_iterator;

    NetworkSequence();
    ~NetworkSequence();
    NetworkSequence(const NetworkSequence&) = delete;
    NetworkSequence& operator=(const NetworkSequence&) = delete;

    const_iterator begin() const { return const_iterator(&m_blocks, 0, 0); }
    const_iterator end() const { return const_iterator(&m_blocks, m_blocks.size(), 0); }
    qsizetype GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    // From the network at `index` on; end() past the last one.
    const_iterator At(qsizetype index) const;
    // Null outside the sequence.
    CNetwork* GetAt(qsizetype index) const;
    CNetwork* GetHead() const { return GetAt(0); }
    CNetwork* GetTail() const { return GetAt(m_count - 1); }
    // The 0-based index of the network; -1 when the sequence does not hold it.
    qsizetype IndexOf(const CNetwork* network) const;
    // The 0-based index of the network in the sequence that holds it; -1 when none does.
    static qsizetype IndexInHolder(const CNetwork& network);

    // Inserts in front of the network at `index`, or appends when there is none; the new network's size is 0.
    CNetwork* InsertAt(qsizetype index, std::unique_ptr<CNetwork> network);
    CNetwork* AddTail(std::unique_ptr<CNetwork> network) { return InsertAt(m_count, std::move(network)); }
    // Removes without deleting: the caller becomes the owner. Null outside the sequence.
    std::unique_ptr<CNetwork> TakeAt(qsizetype index);
    void RemoveAll();

    // Reading appends to the networks held.
    void Serialize(CArchive& ar);

    // The extent of the network at `index`; an empty one outside the sequence.
    const NetworkExtent& ExtentAt(qsizetype index) const;
    int HeightAt(qsizetype index) const { return ExtentAt(index).height; }
    void SetExtentAt(qsizetype index, const NetworkExtent& extent);
    // Gives every network, in list order, the chance to change its extent; then the stack is counted anew.
    void UpdateExtents(const std::function<void(CNetwork&, NetworkExtent&)>& update);
    // The first network from `from` on whose extent is of another generation than `generation`; -1 when none is.
    qsizetype NextOtherGeneration(qsizetype from, quint32 generation) const;
    // The widest width held.
    int MaxWidth() const;
    // The sum of the heights of the networks in front of `index`; of all of them for GetCount(). Sums are 64-bit:
    // a unit of many tall networks passes what an int holds.
    qint64 OffsetOf(qsizetype index) const;
    qint64 TotalHeight() const;
    // The first network whose span [offset, offset + height) holds `offset`: 0 for an offset below 0, GetCount()
    // for one at or past the total height.
    qsizetype IndexAtOffset(qint64 offset) const;

private:
    // The block holding the index and the index's slot in it; the last block and its length for GetCount().
    std::pair<NetworkBlock*, std::size_t> Locate(qsizetype index) const;
    NetworkBlock& BlockOf(const CNetwork& network) const;
    // The blocks after `block` move by the given count and height.
    void ShiftAfter(const NetworkBlock& block, qsizetype count, qint64 height);
    void Split(NetworkBlock& block);
    // Joins the block with the one after it when both fit in one; drops an empty block.
    void Tidy(NetworkBlock& block);
    void RemoveBlock(std::size_t position);

    std::vector<std::unique_ptr<NetworkBlock>> m_blocks;
    qsizetype m_count = 0;
};
