#ifndef BITMAPDITHERTABLES_H
#define BITMAPDITHERTABLES_H

#include <QtCore/QtGlobal>

#include <array>

// Lookup tables of the cube dithers; the cube index of levels (r, g, b) is
// nPalRLut[r] + nPalGLut[g] + nPalBLut[b].
extern const std::array<qint64, 256> nPalLut;
extern const std::array<qint64, 6> nPalRLut;
extern const std::array<qint64, 6> nPalGLut;
extern const std::array<qint64, 6> nPalBLut;
extern const std::array<qint64, 256> nPalDitherLut;
extern const std::array<quint8, 256> FloydMap;
extern const std::array<qint64, 6> FloydIndexMap;
extern const std::array<qint64, 61> FloydError1;
extern const std::array<qint64, 61> FloydError3;
extern const std::array<qint64, 61> FloydError5;
extern const std::array<qint64, 61> FloydError7;

// The 16 x 16 matrix of the ordered mono dither.
void ImplGetMonoDitherMatrix(quint8 (&rMatrix)[16][16]);

#endif // BITMAPDITHERTABLES_H
