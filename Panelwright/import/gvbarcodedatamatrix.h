#ifndef GVBARCODEDATAMATRIX_H
#define GVBARCODEDATAMATRIX_H

#include "gvbarcode.h"

namespace gvbarcode {

// Square DataMatrix ECC200 of any byte string, ASCII encodation.
class BarcodeDataMatrix : public Barcode2dBase
{
public:
    static Barcode *create();

protected:
    bool validate(const std::string &rawData) override;
    bool encode(const std::string &preparedData, ModuleMatrix &matrix) override;
    void layOut(const ModuleMatrix &matrix, double &w, double &h) override;
};

// QR codes are registered but have no encoder: any data builds an empty symbol.
class BarcodeQrcode : public Barcode2dBase
{
public:
    static Barcode *create();

protected:
    bool validate(const std::string &rawData) override;
    bool encode(const std::string &preparedData, ModuleMatrix &matrix) override;
    void layOut(const ModuleMatrix &matrix, double &w, double &h) override;
};

} // namespace gvbarcode

#endif // GVBARCODEDATAMATRIX_H
