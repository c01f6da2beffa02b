#pragma once
#include <QString>

// Whether a file name taken from a model catalog names a file directly inside the model's folder: no folder
// part, no parent or current folder, no control characters. An empty name (no file) is accepted.
bool IsPlainCatalogFileName(const QString& name);
