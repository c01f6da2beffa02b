#pragma once
#include "codegen/IlStatement.h"
#include "project/CInstType.h"

#include <QString>
#include <string>

// Builds instruction-type tables for the IL front-end tests and writes parsed lists as text.
namespace IlTestCatalog {

// Appends an instruction type with the given number of parameter types.
void AddInstType(CInstTypeTable& table, int id, const QString& name, int operandCount);

// A table with LD (1) and OUT (2) of one operand and MOV (3) of two.
void AddLdOutMov(CInstTypeTable& table);

// The list as "kind:code:text@line(operand@line ...)" records separated by " | ".
std::string Dump(const IlStatement* first);

} // namespace IlTestCatalog
