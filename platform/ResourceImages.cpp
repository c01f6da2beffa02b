/*
 * Keeps one installed icon loader in a function-local static; LoadIcon gives a null image until
 * one is set.
 */
#include "platform/ResourceImages.h"

namespace ResourceImages {

namespace {

std::function<QImage(int)>& Loader() {
    static std::function<QImage(int)> loader;
    return loader;
}

} // namespace

QImage LoadIcon(int id) {
    return Loader() ? Loader()(id) : QImage();
}

void SetIconLoader(std::function<QImage(int)> loader) {
    Loader() = std::move(loader);
}

} // namespace ResourceImages
