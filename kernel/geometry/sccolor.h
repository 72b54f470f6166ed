#ifndef SCCOLOR_H
#define SCCOLOR_H

class QColor;
class QString;
struct RGBColorF;

// Integer channels, nominally 0 to 255.
struct RGBColor
{
    int r = 0;
    int g = 0;
    int b = 0;

    void getRgb(RGBColorF& out) const;
};

struct HSVColorF;

// Channels as doubles, nominally 0 to 1.
struct RGBColorF
{
    double r = 0;
    double g = 0;
    double b = 0;

    void getRgb(RGBColor& out) const;
    void toHsv(HSVColorF& out) const;
};

// Hue as a fraction of a full turn, saturation and value, all 0 to 1.
struct HSVColorF
{
    double h = 0;
    double s = 0;
    double v = 0;

    void toRgb(RGBColorF& out) const;
    void toRgb(RGBColor& out) const;
};

// A named colour of a page's colour table, kept in the model it was given
// in. RGB and CMYK share the first three components (0 to 1); components of
// the other models keep what they last held.
class ScColor
{
public:
    enum ColorModel { colorModelRGB = 0, colorModelCMYK = 1, colorModelLab = 2 };

    ScColor();
    // CMYK, each component 0 to 255.
    ScColor(int c, int m, int y, int k);
    // RGB, each component 0 to 255.
    ScColor(int r, int g, int b);
    ScColor(double L, double a, double b);

    // Integer setters divide by 255 and do not clamp; the double setters
    // clamp into 0..1.
    void setColor(int c, int m, int y, int k);
    void setCmykColor(int c, int m, int y, int k) { setColor(c, m, y, k); }
    void setColorF(double c, double m, double y, double k);
    void setCmykColorF(double c, double m, double y, double k) { setColorF(c, m, y, k); }
    void setRgbColor(int r, int g, int b);
    void setRgbColorF(double r, double g, double b);
    void setLabColor(double L, double a, double b);
    void fromQColor(const QColor& color);
    // "#rrggbb" or "#ccmmyykk"; any other length changes nothing.
    void setNamedColor(const QString& name);
    void setSpotColor(bool spot) { spotColor = spot; }
    void setRegistrationColor(bool reg) { registrationColor = reg; }

    ColorModel getColorModel() const { return ColorModel(colorModel); }
    bool isSpotColor() const { return spotColor; }
    bool isRegistrationColor() const { return registrationColor; }
    bool isProcessColor() const { return !spotColor && !registrationColor; }

    // The stored components of the asked model, without conversion; asking
    // a colour of another model is logged.
    void getRGB(int* r, int* g, int* b) const;
    void getRGB(double* r, double* g, double* b) const;
    void getCMYK(int* c, int* m, int* y, int* k) const;
    void getCMYK(double* c, double* m, double* y, double* k) const;
    void getLab(double* L, double* a, double* b) const;
    // The colour converted to RGB.
    void getRawRGBColor(RGBColorF* rgb) const;
    void getRawRGBColor(int* r, int* g, int* b) const;
    QColor getRawRGBColor() const;

    // "#rrggbb" or "#ccmmyykk"; empty for a Lab colour.
    QString name() const;
    QString nameRGB() const;
    QString nameCMYK() const;

    // Models, flags and the components of the model must match exactly;
    // Lab colours match nothing, not even themselves.
    bool operator==(const ScColor& other) const;
    bool operator!=(const ScColor& other) const { return !(*this == other); }

private:
    double cr = 0.6;
    double mg = 0.4;
    double yb = 0.2;
    double k = 0;
    double labL = 0;
    double labA = 0;
    double labB = 0;
    bool spotColor = false;
    bool registrationColor = false;
    int colorModel = colorModelRGB;
};

#endif // SCCOLOR_H
