#ifndef FAKEDRAGVIEW_H
#define FAKEDRAGVIEW_H

#include "kernel/view/gvxdragview.h"

// The view options a drag reads, set by the test.
class FakeDragView : public GVXDragView
{
public:
    FakeDragView(int ortho, int bigOrtho, int centre = 0)
        : nOrtho(ortho)
        , nBigOrtho(bigOrtho)
        , nCentre(centre)
    {
    }
    int IsOrtho() const override { return nOrtho; }
    int IsBigOrtho() const override { return nBigOrtho; }
    int IsCreate1stPointAsCenter() const override { return nCentre; }
    int nOrtho;
    int nBigOrtho;
    int nCentre;
};

#endif // FAKEDRAGVIEW_H
