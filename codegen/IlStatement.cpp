/*
 * Frees a statement tree without recursion.
 */
#include "codegen/IlStatement.h"

#include <vector>

IlStatement::~IlStatement() {
    FreeIlStatement(*this);
}

void FreeIlStatement(IlStatement& record) {
    // Each link is moved onto a work list before its record is released, so the record goes with
    // no links left and a chain of any length never nests destructor calls.
    std::vector<std::unique_ptr<IlStatement>> pending;
    const auto detachLinks = [&pending](IlStatement& from) {
        for (std::unique_ptr<IlStatement>* link : {&from.FirstChild, &from.SecondChild, &from.ThirdChild, &from.Next})
            if (*link)
                pending.push_back(std::move(*link));
    };
    detachLinks(record);
    while (!pending.empty()) {
        std::unique_ptr<IlStatement> next = std::move(pending.back());
        pending.pop_back();
        detachLinks(*next);
    }
}
