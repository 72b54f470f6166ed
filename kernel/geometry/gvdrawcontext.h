#ifndef GVDRAWCONTEXT_H
#define GVDRAWCONTEXT_H

#include <QtCore/QFile>
#include <QtGui/QPainter>

class QPaintDevice;

// Drawing context handed to every painter of the kernel.
class CDC : public QPainter
{
public:
    CDC() {}
    explicit CDC(QPaintDevice* pDevice) : QPainter(pDevice) {}
    virtual ~CDC() {}
};

class CFile : public QFile
{
public:
    CFile() {}
};

// Releases a block obtained from the global operator new.
void GVMemFree(void* p);

#endif // GVDRAWCONTEXT_H
