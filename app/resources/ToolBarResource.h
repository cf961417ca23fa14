// The tool-bar resources of the program: for each bar one list of command ids
// (0 for a separator) becomes two tool-bar resources (type 241) with their
// bitmaps of the commands' pictures, the small set with 16 x 15 images and
// the large set with 27 x 25.
// A bar's source file holds its list and one ToolBarResource object made from
// it; the object adds the resources to the program module when the program
// starts.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

class ToolBarResource {
public:
    static constexpr int kSmallWidth = 16, kSmallHeight = 15;
    static constexpr int kLargeWidth = 27, kLargeHeight = 25;

    ToolBarResource(int smallId, int largeId, std::initializer_list<uint16_t> commandIds);
    ToolBarResource(const ToolBarResource&) = delete;
    ToolBarResource& operator=(const ToolBarResource&) = delete;

    int getSmallId() const { return smallId_; }
    int getLargeId() const { return largeId_; }
    const std::vector<uint16_t>& getCommandIds() const { return ids_; }

    // The words of a tool-bar resource: version 1, image width and height,
    // the number of items, then the items.
    static std::vector<uint16_t> makeToolBarWords(int imageWidth, int imageHeight, const std::vector<uint16_t>& ids);
    // Adds a tool-bar resource and its bitmap of the same id to the program
    // module. The bitmap has one image per non-zero id: with pictures, each
    // command's picture (ToolBarPictures.h), painted when the bitmap is
    // loaded from ids, which must then outlive the program's use of it;
    // else figures the resource loader draws.
    static void addToModule(int id, int imageWidth, int imageHeight, const std::vector<uint16_t>& ids,
                            bool pictures = false);

private:
    int smallId_;
    int largeId_;
    std::vector<uint16_t> ids_;
};
