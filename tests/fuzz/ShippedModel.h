#pragma once

class CConfigCollection;

namespace Fuzz {

// The catalogs of the shipped model QX3-16MR, loaded once per process; a load that fails aborts the run.
const CConfigCollection& ShippedModelCatalogs();

} // namespace Fuzz
