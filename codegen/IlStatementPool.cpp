/*
 * Hands out statement records from chunks whose sizes double.
 */
#include "codegen/IlStatementPool.h"

#include <algorithm>

namespace {

constexpr size_t FirstChunkSize = 64;
constexpr size_t LargestChunkSize = 64 * 1024;

} // namespace

IlStatement* IlStatementPool::New(int line, int kind, int code, const QString& text) {
    // A chunk is never filled past its reserved capacity, so it never reallocates and every
    // pointer already returned stays valid.
    if (m_chunks.empty() || m_chunks.back().size() == m_chunks.back().capacity()) {
        // Chunk sizes run 64, 128, 256 and so on, capped at 65536.
        const size_t size =
            m_chunks.empty() ? FirstChunkSize : std::min(m_chunks.back().capacity() * 2, LargestChunkSize);
        m_chunks.emplace_back().reserve(size);
    }
    return &m_chunks.back().emplace_back(line, kind, code, text);
}
