// The tree control takes the framework's image list as it takes a handle,
// and hands back the list object it drew from before.
#include "mfc/CImageList.h"
#include "mfc/CTreeCtrl.h"
#include <gtest/gtest.h>

namespace treectrltest {

struct TreectrlHost : CWnd {
    TreectrlHost() {
        CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr);
    }
};

TEST(TreeCtrl, TakesTheFrameworksImageListAndReturnsTheOneBefore) {
    TreectrlHost host;
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 150, 150}, &host, 1));
    CImageList folders, marks, raw;
    ASSERT_TRUE(folders.Create(16, 16, ILC_MASK | ILC_COLOR32, 2, 1));
    ASSERT_TRUE(marks.Create(16, 16, ILC_MASK | ILC_COLOR32, 2, 1));
    ASSERT_TRUE(raw.Create(16, 16, ILC_MASK | ILC_COLOR32, 2, 1));

    EXPECT_EQ(tree.SetImageList(&folders, TVSIL_NORMAL), nullptr) << "none before";
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), folders.GetSafeHandle());
    EXPECT_EQ(tree.SetImageList(&marks, TVSIL_NORMAL), &folders);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), marks.GetSafeHandle());
    // A list given as a handle in between has no object to hand back.
    tree.SetImageList(raw.GetSafeHandle(), TVSIL_NORMAL);
    EXPECT_EQ(tree.SetImageList(&folders, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tree.SetImageList(static_cast<CImageList*>(nullptr), TVSIL_NORMAL), &folders);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), nullptr);
    tree.DestroyWindow();
}

}  // namespace treectrltest
