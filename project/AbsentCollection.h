#pragma once

class CArchive;

// The project-file stream of a collection that this program does not hold: an empty object list. A stored
// list that is not empty raises CArchiveException, since its elements can be neither read nor skipped.
namespace AbsentCollection {

void Serialize(CArchive& ar);

} // namespace AbsentCollection
