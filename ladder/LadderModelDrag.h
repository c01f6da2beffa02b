#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class CLadderNodeTypeTable;
class CLadderNodeType;
class QMimeData;

// The drag data of a ladder instruction (format "LadderModel"): the node type's id as 4 bytes little-endian,
// never an address, so data from another program or a damaged drag cannot make the receiver follow a pointer.
// The project tree writes it; a ladder view's drop reads it and looks the id up in the current model's table.
namespace LadderModelDrag {

inline constexpr char kFormat[] = "LadderModel";

std::unique_ptr<QMimeData> Make(int32_t nodeTypeId);
// The id the data carries; none for data without the format or with a payload that is not exactly 4 bytes.
std::optional<int32_t> NodeTypeId(const QMimeData& data);
// The node type of the table that the data names; null for foreign or damaged data and for an id the table
// does not hold.
const CLadderNodeType* FindNodeType(const QMimeData& data, const CLadderNodeTypeTable& table);

} // namespace LadderModelDrag
