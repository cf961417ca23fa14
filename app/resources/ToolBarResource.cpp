/*
 * Registers a tool bar in the module at a small and a large size, each as an RT_TOOLBAR word list
 * and a bitmap sharing one id. The constructor sets up both; the pixels are painted later, when
 * paintBar is called back with the command list.
 */
#include "resources/ToolBarResource.h"
#include "resources/ToolBarPictures.h"
#include "win32/resourcepictures.h"
#include "win32/windows.h"

namespace {
// The bar's pictures, painted from its command list when a bar loads them.
void paintBar(uint32_t* pixels, int width, int height, int cellWidth, const void* context) {
    toolbarpictures::paintStrip(pixels, width, height, cellWidth, *static_cast<const std::vector<uint16_t>*>(context));
}
}  // namespace

ToolBarResource::ToolBarResource(int smallId, int largeId, std::initializer_list<uint16_t> commandIds)
    : smallId_(smallId), largeId_(largeId), ids_(commandIds) {
    // The address of ids_ becomes the painter's context, so this object must stay alive and in
    // place while its bitmaps can be loaded.
    addToModule(smallId_, kSmallWidth, kSmallHeight, ids_, true);
    addToModule(largeId_, kLargeWidth, kLargeHeight, ids_, true);
}

std::vector<uint16_t> ToolBarResource::makeToolBarWords(int imageWidth, int imageHeight,
                                                        const std::vector<uint16_t>& ids) {
    // The item count includes zero entries, so it can exceed the number of images.
    std::vector<uint16_t> words{1, static_cast<uint16_t>(imageWidth), static_cast<uint16_t>(imageHeight),
                                static_cast<uint16_t>(ids.size())};
    words.insert(words.end(), ids.begin(), ids.end());
    return words;
}

void ToolBarResource::addToModule(int id, int imageWidth, int imageHeight, const std::vector<uint16_t>& ids,
                                  bool pictures) {
    std::vector<uint16_t> words = makeToolBarWords(imageWidth, imageHeight, ids);
    platform::resources::addModuleResource(RT_TOOLBAR, MAKEINTRESOURCE(id), words.data(),
                                           static_cast<DWORD>(words.size() * sizeof(uint16_t)));
    int images = 0;
    // A zero id takes an item but no image: {10, 0, 11} at width 16 gives three items and a bitmap
    // 32 wide.
    for (uint16_t c : ids) images += c != 0 ? 1 : 0;
    if (pictures) {
        platform::resources::addPaintedBitmap(MAKEINTRESOURCE(id), images * imageWidth, imageHeight, imageWidth,
                                              paintBar, &ids);
        return;
    }
    ResourceBitmap picture;
    picture.width = images * imageWidth;
    picture.height = imageHeight;
    picture.cellWidth = imageWidth;
    platform::resources::addModuleResource(RT_BITMAP, MAKEINTRESOURCE(id), &picture, sizeof picture);
}
