#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

// Hand-made diagram streams (the node list, then the left and the right rail), each with the branch tree it
// gives in the rung text form of BranchTreeText.
struct DiagramFixture {
    const char* name;
    QByteArray bytes;
    QString tree;
};

namespace DiagramFixtures {
const std::vector<DiagramFixture>& All();
// One contact and one coil: rail -> J0 -> LD X0 -> J1 -> OUT Y0 -> J2 -> rail, list J0 J1 J2 LD OUT.
const DiagramFixture& ContactAndCoil();
} // namespace DiagramFixtures
