#pragma once
#include <QString>
#include <memory>

class CLadderNode;

// Puts an element the user typed into the diagram of `target` as one undo step: at a slot (a junction or an
// empty wire) as "插入节点" (524), selecting the junction behind it for the next entry, or in place of an element
// as "编辑节点" (534). Answers the text of a refusal by the editing rules, empty otherwise; a refused or
// impossible placement leaves the diagram as it was. Outside a network of a program unit nothing is placed.
QString PlaceEnteredElement(std::unique_ptr<CLadderNode> element, CLadderNode& target);
