/*
 * Declares the two retail barcode kinds on top of a common base that does the checking, encoding
 * and bar layout. The derived classes supply what differs: the accepted digit count, the
 * preparation of the digits, the placing of the text and how far the long bars reach in from both
 * ends. An object keeps the leading and check digits between steps, so it works on one code at a
 * time.
 */
#ifndef GVBARCODEUPC_H
#define GVBARCODEUPC_H

#include "gvbarcode.h"

namespace gvbarcode {

// Shared validation, encoding and layout of UPC-A and EAN-13. The check digit
// is always added; encode stores it for makeDisplayText.
class BarcodeUpcBase : public Barcode1dBase
{
protected:
    explicit BarcodeUpcBase(int endBarModules) : m_endBarModules(endBarModules) {}

    bool validate(const std::string &rawData) override;
    std::string encode(const std::string &preparedData) override;
    std::string makeDisplayText(const std::string &rawData) override;
    void layOut(const std::string &codedData, const std::string &displayText,
                const std::string &preparedData, double &w, double &h) override;

    // The count leaves out spaces and does not include the check digit, which encode adds.
    virtual bool digitCountValid(int count) = 0;
    virtual void layOutText(const std::string &displayText, double largeSize, double smallSize,
                            double leftGroupX, double rightGroupX, double groupY,
                            double leftSingleX, double rightSingleX, double singleY) = 0;

    // Bars starting within this many modules of either end are drawn long; layOut also shifts the
    // text groups by half of it.
    int m_endBarModules;
    // Set by prepareData before encode runs; 0 selects the all-A parity row.
    int m_firstDigitValue = 0;
    int m_checkDigitValue = 0;
};

class BarcodeUpcA : public BarcodeUpcBase
{
public:
    // 10 end-bar modules: the guards, the first and the check digit's bars are long
    BarcodeUpcA() : BarcodeUpcBase(10) {}
    static Barcode *create();

protected:
    bool digitCountValid(int count) override;
    std::string prepareData(const std::string &rawData) override;
    void layOutText(const std::string &displayText, double largeSize, double smallSize,
                    double leftGroupX, double rightGroupX, double groupY,
                    double leftSingleX, double rightSingleX, double singleY) override;
};

class BarcodeEan13 : public BarcodeUpcBase
{
public:
    // With 3 end-bar modules the outer long bars are those of the guards, as the first digit's
    // bars start at module 4 or later.
    BarcodeEan13() : BarcodeUpcBase(3) {}
    static Barcode *create();

protected:
    bool digitCountValid(int count) override;
    std::string prepareData(const std::string &rawData) override;
    void layOutText(const std::string &displayText, double largeSize, double smallSize,
                    double leftGroupX, double rightGroupX, double groupY,
                    double leftSingleX, double rightSingleX, double singleY) override;
};

} // namespace gvbarcode

#endif // GVBARCODEUPC_H
