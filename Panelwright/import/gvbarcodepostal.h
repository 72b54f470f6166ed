#ifndef GVBARCODEPOSTAL_H
#define GVBARCODEPOSTAL_H

#include "gvbarcode.h"

namespace gvbarcode {

// POSTNET and its relatives have a fixed physical size, no text and always a
// check digit: the requested size and both flags are not used.
class BarcodePostnet : public Barcode1dBase
{
public:
    static Barcode *create();

protected:
    bool validate(const std::string &rawData) override;
    std::string encode(const std::string &preparedData) override;
    void layOut(const std::string &codedData, const std::string &displayText,
                const std::string &preparedData, double &w, double &h) override;
    virtual bool digitCountValid(int count);
};

class BarcodePostnet5 : public BarcodePostnet
{
public:
    static Barcode *create();

protected:
    bool digitCountValid(int count) override;
};

class BarcodePostnet9 : public BarcodePostnet
{
public:
    static Barcode *create();

protected:
    bool digitCountValid(int count) override;
};

class BarcodePostnet11 : public BarcodePostnet
{
public:
    static Barcode *create();

protected:
    bool digitCountValid(int count) override;
};

class BarcodeCepnet : public BarcodePostnet
{
public:
    static Barcode *create();

protected:
    bool digitCountValid(int count) override;
};

// USPS Intelligent Mail: 20 tracking digits and 0, 5, 9 or 11 routing digits.
class BarcodeOnecode : public Barcode1dBase
{
public:
    static Barcode *create();

protected:
    bool validate(const std::string &rawData) override;
    std::string encode(const std::string &preparedData) override;
    void layOut(const std::string &codedData, const std::string &displayText,
                const std::string &preparedData, double &w, double &h) override;
};

} // namespace gvbarcode

#endif // GVBARCODEPOSTAL_H
