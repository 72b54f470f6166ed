#ifndef GVBARCODECODE39_H
#define GVBARCODECODE39_H

#include "gvbarcode.h"

namespace gvbarcode {

// Code 39: digits, capitals and seven signs, optional modulo-43 check character.
class BarcodeCode39 : public Barcode1dBase
{
public:
    static Barcode *create();

protected:
    bool validate(const std::string &rawData) override;
    std::string encode(const std::string &preparedData) override;
    std::string makeDisplayText(const std::string &rawData) override;
    void layOut(const std::string &codedData, const std::string &displayText,
                const std::string &preparedData, double &w, double &h) override;
};

// Any 7-bit ASCII text through the Code 39 full-ASCII pairs.
class BarcodeCode39Ext : public BarcodeCode39
{
public:
    static Barcode *create();

protected:
    bool validate(const std::string &rawData) override;
    std::string prepareData(const std::string &rawData) override;
    std::string makeDisplayText(const std::string &rawData) override;
};

} // namespace gvbarcode

#endif // GVBARCODECODE39_H
