#pragma once
class CConfigCollection;

// Loads the catalogs of a model of the source tree's catalog folder (such as "QX3-16MR"); false when it does not
// load.
bool LoadShippedModel(CConfigCollection& catalogs, const char* name);
