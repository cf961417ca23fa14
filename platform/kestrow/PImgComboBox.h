// An owner-drawn combo box whose entries each show a picture of its image
// list beside the text. Every picture has the size of image 0; the entry's
// item data holds its image index (-1: none). The image operations may be
// called from a worker thread: they run on the control's own thread, as
// window messages do.
#pragma once
#include "kestrow/PComboBox.h"
#include <vector>

class PImgComboBox : public PComboBox {
public:
    // kind: 2 drop-down, 3 drop-down list; keepStrings 1: the entries keep
    // their texts (CBS_HASSTRINGS).
    PImgComboBox(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind, int keepStrings,
                 PAppInterface* app = nullptr);
    PImgComboBox(PWindowObject* parent, int id, uint16_t style, PAppInterface* app = nullptr);
    PImgComboBox(const PImgComboBox&) = delete;
    PImgComboBox& operator=(const PImgComboBox&) = delete;
    // Frees the images.
    ~PImgComboBox() override;
    const char* getClassName() const override { return "PImgComboBox"; }

    void SetImgTransparentColor(COLORREF c) { transparent_ = c; }
    COLORREF GetImgTransparentColor() const { return transparent_; }
    // Adds a copy of the picture: its image index, or -1 when there is none
    // or it is not of image 0's size.
    int AddImage(HBITMAP picture);
    int SetItemImage(int item, int image);
    int GetItemImage(int item) const;
    // The size of image 0; (0, 0) without images.
    GPoint GetImageSize() const { return imageSize_; }
    int GetImageCount() const;
    // Cuts the bitmap resource into pictures of image 0's size (or of its
    // height, square, without images); answers how many were added.
    int LoadImages(int resourceId);

    // An entry with the image; the position form inserts. -1 when the
    // control keeps no strings or the entry cannot be added.
    int AddString(const PString& text, int image);
    int InsertString(int position, const PString& text, int image);
    // An entry whose picture is the bitmap resource of that name.
    int AddString(const PString& text, const PString& pictureName);
    int HasStrings() const { return hasStrings(); }
    // Entries through addString get image 0.
    int addString(const PString& text) override;
    int addString(const PString& text, int position) override;
    // Where entries are added (subclasses keep their own data of them).
    virtual int InternalAddString(const PString& text, int image);
    virtual int InternalInsertString(int position, const PString& text, int image);

    // The row height: the text cell + 2; for an entry of a control that keeps
    // strings at least the picture's height + 5. Index -1 is the selection field.
    virtual int CalcItemHeight(int index);
    int drawItem(DRAWITEMSTRUCT& di) override;
    int measureItem(MEASUREITEMSTRUCT& mi) override;
    // Repaints the control (the whole of it, without erasing) on its own thread.
    void invalidate();

protected:
    // The height of a text cell of the control's font.
    int cellHeight() const;

private:
    int addImageOnOwnThread(HBITMAP picture);
    std::vector<HBITMAP> images_;
    GPoint imageSize_;
    COLORREF transparent_ = RGB(255, 0, 255);
};
