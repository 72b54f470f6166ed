#ifndef SCCOLOR_H
#define SCCOLOR_H

// A colour as imported from vector artwork, kept in the model it was given
// in: RGB and CMYK components run from 0 to 1, Lab is L 0..100 with a, b.
class ScColor
{
public:
    enum ColorModel { colorModelRGB = 0, colorModelCMYK = 1, colorModelLab = 2 };

    ScColor();
    // CMYK, each component 0 to 255.
    ScColor(int c, int m, int y, int k);

    ColorModel getColorModel() const { return m_eModel; }
    // Each getter converts from the colour's own model when it differs.
    void getRGB(double& r, double& g, double& b) const;
    void getCMYK(double& c, double& m, double& y, double& k) const;
    void getLab(double& L, double& a, double& b) const;
    void setRgbColorF(double r, double g, double b);
    void setCmykColorF(double c, double m, double y, double k);
    void setLabColor(double L, double a, double b);
    void setRegistrationColor(bool reg) { m_bRegistration = reg; }
    bool isRegistrationColor() const { return m_bRegistration; }

    // Same model, same components of that model, same registration mark.
    bool operator==(const ScColor& other) const;
    bool operator!=(const ScColor& other) const { return !(*this == other); }

private:
    ColorModel m_eModel = colorModelRGB;
    double m_d[4] = { 0, 0, 0, 0 };
    bool m_bRegistration = false;
};

#endif // SCCOLOR_H
