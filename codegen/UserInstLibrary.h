#pragma once
#include "codegen/CUserInst.h"
#include "platform/ObjectList.h"

#include <span>

class QIODevice;

// The ".uInstlib" library file: the bytes "uInstLib", the file version 2, then the instructions as an object
// list in the current project format.
namespace UserInstLibrary {

// Writes the instructions in order; raises CArchiveException when the device does not take the bytes.
void Write(QIODevice& device, std::span<CUserInst* const> insts);
// The instructions of a library; a file without the "uInstLib" bytes, a damaged one, or one holding a name
// that may not enter a project raises CArchiveException.
CObjectList<CUserInst> Read(QIODevice& device);

} // namespace UserInstLibrary
