#include "broskel/Templates.h"
#include "win32/resource.h"

void ensureDialogTemplate(int id, const DialogTemplate& t) {
    if (!platform::resources::findDialogTemplate(MAKEINTRESOURCE(id)))
        platform::resources::addDialogTemplate(MAKEINTRESOURCE(id), t);
}

void registerLibraryPictures() {
    // Pictures described by their size: the window system draws them.
    static constexpr struct {
        int id;
        ResourceBitmap picture;
    } kPictures[] = {{14004, {512, 312, 512, nullptr}},
                     {14005, {499, 59, 499, nullptr}},
                     {14011, {32, 32, 32, nullptr}},
                     {14013, {32, 32, 32, nullptr}},
                     {14014, {32, 32, 32, nullptr}}};
    for (const auto& p : kPictures)
        if (!FindResource(nullptr, MAKEINTRESOURCE(p.id), RT_BITMAP))
            platform::resources::addModuleResource(RT_BITMAP, MAKEINTRESOURCE(p.id), &p.picture, sizeof p.picture);
}
