#ifndef BITMAPTYPES_H
#define BITMAPTYPES_H

#include <QtCore/QtGlobal>

// Target of Bitmap::Convert.
enum BmpConversion : quint32
{
    BMP_CONVERSION_NONE = 0,
    BMP_CONVERSION_1BIT_THRESHOLD = 1,
    BMP_CONVERSION_1BIT_MATRIX = 2,
    BMP_CONVERSION_4BIT_GREYS = 3,
    BMP_CONVERSION_4BIT_COLORS = 4,
    BMP_CONVERSION_8BIT_GREYS = 5,
    BMP_CONVERSION_8BIT_COLORS = 6,
    BMP_CONVERSION_24BIT = 7,
    BMP_CONVERSION_4BIT_TRANS = 8,
    BMP_CONVERSION_8BIT_TRANS = 9,
    BMP_CONVERSION_GHOSTED = 10
};

// Colour that the transparent conversions reserve a palette entry for.
constexpr quint32 BMP_TRANSPARENT_COLOR = 0xFC03FB;

// Logical operation of Bitmap::CombineSimple.
enum BmpCombine : quint32
{
    BMP_COMBINE_COPY = 0,
    BMP_COMBINE_INVERT = 1,
    BMP_COMBINE_AND = 2,
    BMP_COMBINE_NAND = 3,
    BMP_COMBINE_OR = 4,
    BMP_COMBINE_NOR = 5,
    BMP_COMBINE_XOR = 6,
    BMP_COMBINE_NXOR = 7
};

// Method of Bitmap::ReduceGVPColors; any other value is the median cut.
enum BmpReduce : quint32
{
    BMP_REDUCE_SIMPLE = 0,
    BMP_REDUCE_POPULAR = 1,
    BMP_REDUCE_MEDIAN = 2
};

enum BmpFilter : quint32
{
    BMP_FILTER_SMOOTH = 0,
    BMP_FILTER_SHARPEN = 1,
    BMP_FILTER_REMOVENOISE = 2,
    BMP_FILTER_SOBEL_GREY = 3,
    BMP_FILTER_EMBOSS_GREY = 4,
    BMP_FILTER_SOLARIZE = 5,
    BMP_FILTER_SEPIA = 6,
    BMP_FILTER_MOSAIC = 7,
    BMP_FILTER_POPART = 8
};

// Colour mode of the colour-mode transformation.
enum BmpGVPColorMode : quint32
{
    BMP_COLORMODE_NONE = 0,
    BMP_COLORMODE_HIGHCONTRAST = 1,
    BMP_COLORMODE_MONOCHROME_BLACK = 2,
    BMP_COLORMODE_MONOCHROME_WHITE = 3
};

enum ImageGVPColorTransform : quint32
{
    GVPCOLOR_TRANSFORM_NONE = 0,
    GVPCOLOR_TRANSFORM_HIGHCONTRAST = 1
};

// Mirror flags.
constexpr quint32 BMP_MIRROR_HORZ = 1;
constexpr quint32 BMP_MIRROR_VERT = 2;

// Scale modes.
constexpr quint32 BMP_SCALE_FAST = 1;
constexpr quint32 BMP_SCALE_INTERPOLATE = 2;

// Dither flags; the first set bit in this order wins.
constexpr quint32 BMP_DITHER_MATRIX = 1;
constexpr quint32 BMP_DITHER_FLOYD = 2;
constexpr quint32 BMP_DITHER_FLOYD_16 = 4;

// Vectorize flags.
constexpr quint32 BMP_VECTORIZE_INNER = 1;
constexpr quint32 BMP_VECTORIZE_REDUCE_EDGES = 8;

// Optional parameter of Bitmap::Filter; read only when its kind is the
// filter's own.
struct BmpFilterParam
{
    BmpFilter meFilter = BMP_FILTER_SMOOTH;
    qint64 mnProgressStart = 0;
    qint64 mnProgressEnd = 0;
    union
    {
        quint8 mcSepiaPercent;
        quint8 mcSolarGreyThreshold;
        struct
        {
            quint16 mnAzimuthAngle100;
            quint16 mnElevationAngle100;
        } maEmbossAngles;
        struct
        {
            quint64 mnTileWidth;
            quint64 mnTileHeight;
        } maMosaicTileSize;
    };

    BmpFilterParam() : maMosaicTileSize{0, 0} {}
    BmpFilterParam(BmpFilter eFilter, quint8 c) : meFilter(eFilter), maMosaicTileSize{0, 0}
    {
        mcSepiaPercent = c;
    }
    BmpFilterParam(quint16 nAzimuth100, quint16 nElevation100)
        : meFilter(BMP_FILTER_EMBOSS_GREY), maMosaicTileSize{0, 0}
    {
        maEmbossAngles.mnAzimuthAngle100 = nAzimuth100;
        maEmbossAngles.mnElevationAngle100 = nElevation100;
    }
    BmpFilterParam(quint64 nTileWidth, quint64 nTileHeight)
        : meFilter(BMP_FILTER_MOSAIC), maMosaicTileSize{nTileWidth, nTileHeight}
    {
    }
};

#endif // BITMAPTYPES_H
