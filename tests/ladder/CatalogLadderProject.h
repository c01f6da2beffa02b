#pragma once
#include "StubLadderHost.h"

class CLadderNodeType;

// A test project on the shipped model QX3-16MR: its address types and ladder node types loaded and the node
// models built, with the stub ladder host and its fake monitor. Installed for its lifetime.
class CatalogLadderProject {
public:
    CatalogLadderProject();

    CLadderNodeTypeTable& NodeTypes();
    // Adds a node type after the catalog's and builds the node models again. Parameter directions: 1 input,
    // 2 output, 3 both; names may be empty.
    CLadderNodeType& AddNodeType(int id, const QString& name, int wireType,
                                 const std::vector<std::pair<int, QString>>& params);

    StubLadderHost host;
};
