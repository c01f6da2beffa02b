#pragma once
#include "codegen/IlStatement.h"

#include <QString>
#include <vector>

// Owns the statement records of one parser. Records stay where they are until the pool goes, and are freed
// chunk by chunk: no recursion along the lists, however long they are, and one allocation per chunk
// rather than per record.
class IlStatementPool {
public:
    IlStatement* New(int line, int kind, int code, const QString& text);

private:
    std::vector<std::vector<IlStatement>> m_chunks; // no chunk grows past its reserved size
};
