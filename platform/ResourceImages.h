#pragma once
#include <QImage>
#include <functional>

// Icons of the installed resource library by id, for code below the widgets (the program installs the loader
// as it does the string loader). Without a loader every icon is null.
namespace ResourceImages {

QImage LoadIcon(int id);
void SetIconLoader(std::function<QImage(int)> loader);

} // namespace ResourceImages
