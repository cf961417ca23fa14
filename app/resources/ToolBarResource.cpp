#include "resources/ToolBarResource.h"
#include "win32/windows.h"

ToolBarResource::ToolBarResource(int smallId, int largeId, std::initializer_list<uint16_t> commandIds)
    : smallId_(smallId), largeId_(largeId), ids_(commandIds) {
    addToModule(smallId_, kSmallWidth, kSmallHeight, ids_);
    addToModule(largeId_, kLargeWidth, kLargeHeight, ids_);
}

std::vector<uint16_t> ToolBarResource::makeToolBarWords(int imageWidth, int imageHeight,
                                                        const std::vector<uint16_t>& ids) {
    std::vector<uint16_t> words{1, static_cast<uint16_t>(imageWidth), static_cast<uint16_t>(imageHeight),
                                static_cast<uint16_t>(ids.size())};
    words.insert(words.end(), ids.begin(), ids.end());
    return words;
}

void ToolBarResource::addToModule(int id, int imageWidth, int imageHeight, const std::vector<uint16_t>& ids) {
    std::vector<uint16_t> words = makeToolBarWords(imageWidth, imageHeight, ids);
    platform::resources::addModuleResource(RT_TOOLBAR, MAKEINTRESOURCE(id), words.data(),
                                           static_cast<DWORD>(words.size() * sizeof(uint16_t)));
    int images = 0;
    for (uint16_t c : ids) images += c != 0 ? 1 : 0;
    ResourceBitmap picture;
    picture.width = images * imageWidth;
    picture.height = imageHeight;
    picture.cellWidth = imageWidth;
    platform::resources::addModuleResource(RT_BITMAP, MAKEINTRESOURCE(id), &picture, sizeof picture);
}
