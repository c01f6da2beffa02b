#pragma once
#include "ladder/CLadderDiagram.h"

#include <QStringList>
#include <string>

// The nodes of a laid-out diagram, rails included, whose layout rectangles reach outside the diagram's, each as
// "type (left,top,right,bottom)"; empty when every node lies inside it.
inline std::string NodesOutsideTheirDiagram(CLadderDiagram& diagram) {
    const CRect& bounds = diagram.GetLayoutRect();
    QStringList outside;
    const auto check = [&](const CLadderNode& node) {
        const CRect& rect = node.GetLayoutRect();
        if (rect.left < 0 || rect.top < 0 || rect.right > bounds.Width() || rect.bottom > bounds.Height())
            outside << QStringLiteral("%1 (%2,%3,%4,%5)")
                           .arg(node.GetNodeTypeId())
                           .arg(rect.left)
                           .arg(rect.top)
                           .arg(rect.right)
                           .arg(rect.bottom);
    };
    check(diagram.GetLeftRail());
    check(diagram.GetRightRail());
    for (const CLadderNode* node : diagram.GetNodes())
        check(*node);
    return outside.join(QStringLiteral("; ")).toStdString();
}
