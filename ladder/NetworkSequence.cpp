/*
 * Keeps a unit's networks in a vector of blocks, each owning a run of networks with a parallel
 * vector of their extents, the sequence index of its first slot, its offset in the height stack,
 * its summed height and widest width. Lookups by index or offset binary-search the blocks by first
 * or offset, then walk one block; each network holds back a pointer to its block and its slot, so
 * IndexOf needs no search. Every insertion, removal and extent change keeps first, offset and
 * position of the later blocks current through ShiftAfter, Split, Tidy and RemoveBlock. A block
 * splits in half when it passes kMaxBlock and joins a neighbour when both fit in kJoinedBlock.
 */
#include "ladder/NetworkSequence.h"

#include "ladder/CNetwork.h"
#include "platform/ObjectListStream.h"

#include <algorithm>
#include <vector>

namespace {

// A block is split in two when it grows past kMaxBlock; neighbours are joined when they fit in kJoinedBlock.
// Blocks filled by appending hold kMaxBlock networks.
constexpr std::size_t kMaxBlock = 256;
constexpr std::size_t kJoinedBlock = 128;

} // namespace

// A run of the sequence: its networks with their extents, where it starts in the sequence (index and offset), its
// total height and widest width, and its place in the list of blocks. Never empty while listed.
class NetworkBlock {
public:
    // Slot i of networks and slot i of extents describe the same network; every change edits both
    // at the same slot.
    std::vector<std::unique_ptr<CNetwork>> networks;
    std::vector<NetworkExtent> extents;
    // first is the sequence index of slot 0, and offset the summed height of every block before
    // this one.
    qsizetype first = 0;
    qint64 offset = 0;
    qint64 height = 0;
    int maxWidth = 0;
    // position is the block's index in m_blocks; Split and RemoveBlock renumber it, and At,
    // ShiftAfter and Tidy read it.
    std::size_t position = 0;
    // Lets IndexOf tell a network held here from one held by another sequence.
    const NetworkSequence* sequence = nullptr;

    std::size_t Size() const { return networks.size(); }
    // Each network from `slot` on learns its block and slot again.
    void Adopt(std::size_t slot) {
        // Sets m_block and m_slot, which IndexInHolder adds up into an index; every slot whose
        // network moved must pass through here.
        for (; slot < networks.size(); ++slot) {
            networks[slot]->m_block = this;
            networks[slot]->m_slot = int(slot);
        }
    }
    // Rebuilds height and maxWidth from every extent, so it costs the length of the block.
    void Recount() {
        height = 0;
        for (const NetworkExtent& extent : extents)
            height += extent.height;
        RecountWidth();
    }
    void RecountWidth() {
        maxWidth = 0;
        for (const NetworkExtent& extent : extents)
            maxWidth = std::max(maxWidth, extent.width);
    }
    // The slots from `slot` on move to the end of `to`.
    void MoveTail(std::size_t slot, NetworkBlock& to) {
        // Only the networks moved in, from to's old size on, learn their new block and slot. Both
        // blocks then recount, while the caller fixes first, offset and position.
        const std::size_t at = to.Size();
        std::move(networks.begin() + qsizetype(slot), networks.end(), std::back_inserter(to.networks));
        to.extents.insert(to.extents.end(), extents.begin() + qsizetype(slot), extents.end());
        networks.resize(slot);
        extents.resize(slot);
        to.Adopt(at);
        Recount();
        to.Recount();
    }
};

CNetwork* NetworkSequence::const_iterator::operator*() const {
    return (*m_blocks)[m_block]->networks[m_slot].get();
}

NetworkSequence::const_iterator& NetworkSequence::const_iterator::operator++() {
    // Past a block's last slot the iterator moves to slot 0 of the next block; after the last
    // block it becomes (block count, 0), which equals end(). This relies on no listed block being
    // empty.
    if (++m_slot == (*m_blocks)[m_block]->Size()) {
        ++m_block;
        m_slot = 0;
    }
    return *this;
}

NetworkSequence::NetworkSequence() = default;

NetworkSequence::~NetworkSequence() {
    RemoveAll();
}

// The index must not be negative: upper_bound would then return the first block and prev would
// step before it, so each caller checks or clamps first.
std::pair<NetworkBlock*, std::size_t> NetworkSequence::Locate(qsizetype index) const {
    if (m_blocks.empty())
        return {nullptr, 0};
    // An index at or past the count maps to one past the last slot of the last block, where
    // InsertAt appends.
    if (index >= m_count)
        return {m_blocks.back().get(), m_blocks.back()->Size()};
    // upper_bound finds the first block that starts after the index, so the block before it holds
    // the index. With blocks starting at 0, 256 and 384, index 300 lands on the block at 256, slot
    // 44.
    const auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), index,
                                        [](qsizetype i, const auto& block) { return i < block->first; });
    NetworkBlock* block = std::prev(after)->get();
    return {block, std::size_t(index - block->first)};
}

NetworkSequence::const_iterator NetworkSequence::At(qsizetype index) const {
    if (index <= 0)
        return begin();
    if (index >= m_count)
        return end();
    const auto [block, slot] = Locate(index);
    return const_iterator(&m_blocks, block->position, slot);
}

CNetwork* NetworkSequence::GetAt(qsizetype index) const {
    if (index < 0 || index >= m_count)
        return nullptr;
    const auto [block, slot] = Locate(index);
    return block->networks[slot].get();
}

// A network held by another sequence answers -1 here, though IndexInHolder would give its index
// there.
qsizetype NetworkSequence::IndexOf(const CNetwork* network) const {
    return network && network->m_block && network->m_block->sequence == this ? IndexInHolder(*network) : -1;
}

// TakeAt and RemoveAll null m_block, so a network taken out answers -1.
qsizetype NetworkSequence::IndexInHolder(const CNetwork& network) {
    return network.m_block ? network.m_block->first + network.m_slot : -1;
}

// The given block is left to the caller; only blocks after it move.
void NetworkSequence::ShiftAfter(const NetworkBlock& block, qsizetype count, qint64 height) {
    for (std::size_t i = block.position + 1; i < m_blocks.size(); ++i) {
        m_blocks[i]->first += count;
        m_blocks[i]->offset += height;
    }
}

CNetwork* NetworkSequence::InsertAt(qsizetype index, std::unique_ptr<CNetwork> network) {
    // Appending (as reading does) fills each block to the full, with no room to spare.
    if (m_blocks.empty() || (index >= m_count && m_blocks.back()->Size() == kMaxBlock)) {
        // The new last block starts at index m_count and offset TotalHeight(), so Locate then
        // lands on its slot 0.
        auto block = std::make_unique<NetworkBlock>();
        block->sequence = this;
        block->first = m_count;
        block->offset = TotalHeight();
        block->position = m_blocks.size();
        m_blocks.push_back(std::move(block));
    }
    // Clamping sends a negative index to the front and an index past the end to the back.
    auto [block, slot] = Locate(std::clamp(index, qsizetype(0), m_count));
    CNetwork* inserted = network.get();
    const qsizetype at = qsizetype(slot);
    block->networks.insert(block->networks.begin() + at, std::move(network));
    // The new extent is all zeros, so the block's height and maxWidth hold until SetExtentAt gives
    // it a size.
    block->extents.insert(block->extents.begin() + at, NetworkExtent{});
    // The inserted network and every one behind it in the block get their new slot numbers.
    block->Adopt(slot);
    ++m_count;
    // Later blocks start one index later; their offsets stay, as the new height is 0.
    ShiftAfter(*block, 1, 0);
    // A block of 257 keeps its first 128 networks and hands 129 to a new block.
    if (block->Size() > kMaxBlock)
        Split(*block);
    return inserted;
}

std::unique_ptr<CNetwork> NetworkSequence::TakeAt(qsizetype index) {
    if (index < 0 || index >= m_count)
        return nullptr;
    auto [block, slot] = Locate(index);
    const qsizetype at = qsizetype(slot);
    // Height and widest-ness are read before the erase removes the extent; only the loss of the
    // widest extent forces a rescan of widths.
    const int height = block->extents[slot].height;
    const bool widest = block->extents[slot].width == block->maxWidth;
    std::unique_ptr<CNetwork> taken = std::move(block->networks[slot]);
    block->networks.erase(block->networks.begin() + at);
    block->extents.erase(block->extents.begin() + at);
    block->height -= height;
    if (widest)
        block->RecountWidth();
    // The networks that slid down one slot are renumbered.
    block->Adopt(slot);
    // The taken network is nulled so that IndexOf and IndexInHolder answer -1 for it.
    taken->m_block = nullptr;
    --m_count;
    // Later blocks start one index and this network's height earlier.
    ShiftAfter(*block, -1, -height);
    // Tidy may destroy the block, so it is not touched afterwards.
    Tidy(*block);
    return taken;
}

void NetworkSequence::Split(NetworkBlock& block) {
    auto second = std::make_unique<NetworkBlock>();
    second->sequence = this;
    // The tail from the middle moves out, and the new block starts where the shortened one now
    // ends, in index and in height.
    block.MoveTail(block.Size() / 2, *second);
    second->first = block.first + qsizetype(block.Size());
    second->offset = block.offset + block.height;
    m_blocks.insert(m_blocks.begin() + qsizetype(block.position) + 1, std::move(second));
    // Every block after the inserted one moves up one position.
    for (std::size_t i = block.position + 1; i < m_blocks.size(); ++i)
        m_blocks[i]->position = i;
}

void NetworkSequence::Tidy(NetworkBlock& block) {
    // An emptied block is dropped, because Locate and operator++ rely on every listed block
    // holding at least one network.
    if (block.Size() == 0) {
        RemoveBlock(block.position);
        return;
    }
    NetworkBlock* joined = &block;
    // The block first merges into the one before when the two fit in kJoinedBlock, for example 60
    // and 50 networks. The earlier block keeps its first and offset, which already cover the
    // networks that followed it.
    if (block.position > 0 && m_blocks[block.position - 1]->Size() + block.Size() <= kJoinedBlock) {
        NetworkBlock& before = *m_blocks[block.position - 1];
        block.MoveTail(0, before);
        RemoveBlock(block.position);
        joined = &before;
    }
    // Whichever block survived then absorbs the next one if their sum still fits; the next block's
    // first and offset are already the survivor's end.
    if (joined->position + 1 < m_blocks.size()) {
        NetworkBlock& next = *m_blocks[joined->position + 1];
        if (joined->Size() + next.Size() <= kJoinedBlock) {
            next.MoveTail(0, *joined);
            RemoveBlock(next.position);
        }
    }
}

// Only position is renumbered here. Callers have already moved the block's networks out or shifted
// first and offset of later blocks.
void NetworkSequence::RemoveBlock(std::size_t position) {
    m_blocks.erase(m_blocks.begin() + qsizetype(position));
    for (std::size_t i = position; i < m_blocks.size(); ++i)
        m_blocks[i]->position = i;
}

// Blocks own their networks, so clearing them frees every network; each m_block is nulled first.
void NetworkSequence::RemoveAll() {
    for (const auto& block : m_blocks)
        for (const auto& network : block->networks)
            network->m_block = nullptr;
    m_blocks.clear();
    m_count = 0;
}

void NetworkSequence::Serialize(CArchive& ar) {
    // Storing writes the count, then the networks in list order as one run. Loading appends each
    // network read through AddTail, so each enters with an empty extent.
    if (ar.IsStoring()) {
        // Each network owns its tree, so many are written at once.
        ar.WriteCount(quint32(m_count));
        const std::vector<CObject*> networks(begin(), end());
        ar.WriteObjectRun(networks);
    } else
        ObjectListStream::Read<CNetwork>(ar,
                                         [this](std::unique_ptr<CNetwork> network) { AddTail(std::move(network)); });
}

const NetworkExtent& NetworkSequence::ExtentAt(qsizetype index) const {
    // Indices outside the sequence get a reference to this shared empty extent.
    static const NetworkExtent none;
    if (index < 0 || index >= m_count)
        return none;
    const auto [block, slot] = Locate(index);
    return block->extents[slot];
}

void NetworkSequence::SetExtentAt(qsizetype index, const NetworkExtent& extent) {
    if (index < 0 || index >= m_count)
        return;
    auto [block, slot] = Locate(index);
    NetworkExtent& held = block->extents[slot];
    // wasWidest is read before the overwrite. Growing an extent only raises maxWidth; shrinking
    // the widest one forces a rescan.
    const bool wasWidest = held.width == block->maxWidth;
    // The difference is taken in 64 bits: a height going from 40 to 25 gives -15, which lowers
    // this block's height and the offset of every later block.
    const qint64 change = qint64(extent.height) - held.height;
    held = extent;
    if (extent.width >= block->maxWidth)
        block->maxWidth = extent.width;
    else if (wasWidest)
        block->RecountWidth();
    // An unchanged height leaves every offset as it stands.
    if (change == 0)
        return;
    block->height += change;
    ShiftAfter(*block, 0, change);
}

void NetworkSequence::UpdateExtents(const std::function<void(CNetwork&, NetworkExtent&)>& update) {
    // After the callbacks, each block recounts and offsets are rebuilt as a running sum: blocks of
    // height 500 and 300 get offsets 0 and 500. Counts do not change, so first stays.
    qint64 offset = 0;
    for (const auto& block : m_blocks) {
        for (std::size_t slot = 0; slot < block->Size(); ++slot)
            update(*block->networks[slot], block->extents[slot]);
        block->Recount();
        block->offset = offset;
        offset += block->height;
    }
}

qsizetype NetworkSequence::NextOtherGeneration(qsizetype from, quint32 generation) const {
    if (from < 0 || from >= m_count)
        return -1;
    // The scan starts at from's slot in its block, then reads every later block from slot 0, so it
    // costs the networks it passes.
    const auto [first, firstSlot] = Locate(from);
    std::size_t slot = firstSlot;
    for (std::size_t position = first->position; position < m_blocks.size(); ++position, slot = 0) {
        const NetworkBlock& block = *m_blocks[position];
        for (; slot < block.Size(); ++slot)
            if (block.extents[slot].generation != generation)
                return block.first + qsizetype(slot);
    }
    return -1;
}

// Reads each block's cached width, so it costs the number of blocks.
int NetworkSequence::MaxWidth() const {
    int widest = 0;
    for (const auto& block : m_blocks)
        widest = std::max(widest, block->maxWidth);
    return widest;
}

qint64 NetworkSequence::OffsetOf(qsizetype index) const {
    // For GetCount(), Locate returns the last block and its length, so the sum below covers every
    // network. Slot 3 after heights 10, 20 and 30 adds 60 to the block's offset.
    if (index <= 0 || m_blocks.empty())
        return 0;
    const auto [block, slot] = Locate(index);
    qint64 offset = block->offset;
    for (std::size_t i = 0; i < slot; ++i)
        offset += block->extents[i].height;
    return offset;
}

qint64 NetworkSequence::TotalHeight() const {
    // Each block's offset is the height of all blocks before it, so the last one's offset plus its
    // height is the total.
    return m_blocks.empty() ? 0 : m_blocks.back()->offset + m_blocks.back()->height;
}

qsizetype NetworkSequence::IndexAtOffset(qint64 offset) const {
    if (offset < 0 || m_blocks.empty())
        return 0;
    // This early return also keeps the walk below from needing a block past the last one.
    if (offset >= TotalHeight())
        return m_count;
    // The last block starting at or before the offset holds it: the next one starts past it.
    const auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), offset,
                                        [](qint64 o, const auto& block) { return o < block->offset; });
    const NetworkBlock& block = **std::prev(after);
    qint64 bottom = block.offset;
    std::size_t slot = 0;
    // bottom steps to each slot's lower edge, and the walk stops at the first span reaching past
    // the offset, never beyond the last slot. For a block at offset 100 with heights 30 and 40,
    // offset 150 passes 130 and stops at slot 1.
    while (slot + 1 < block.Size() && offset >= (bottom += block.extents[slot].height))
        ++slot;
    return block.first + qsizetype(slot);
}
