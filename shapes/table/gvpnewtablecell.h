#pragma once

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvprect.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QFont>

class CDC;
class QBrush;
class QDataStream;
class QFile;
class QPainter;
class QPen;
class GVXNewTableShape;

// One side of a cell frame. Only width, pen width and style are stored.
class CGVPTableCellBorder
{
public:
    // 1-4 the patterned line styles, 5 a double line.
    typedef qint32 GVPBorderStyle;
    enum { GVP_BORDER_SOLID = 0, GVP_BORDER_DOUBLE = 5 };

    CGVPTableCellBorder() = default;
    CGVPTableCellBorder(GVPColor color, GVPBorderStyle style, int width);

    void SetPenWidth(int width);
    void SetStyle(GVPBorderStyle style);
    int GetGDILineStyle() const;
    void SetGDILineStyle(int style);
    // A default pen; the caller owns it.
    QPen* GetBorderPen(int side, int width, GVPColor color) const;

    // Sides that differ only in width count as equal.
    bool operator==(const CGVPTableCellBorder& o) const;
    bool operator!=(const CGVPTableCellBorder& o) const { return !(*this == o); }

    void Serialize(QDataStream& s, int storing);

    // Draws a whole cell border in black, each side with its own pen.
    static void OnDrawBorders(CDC* dc, const CRect& rect, const CGVPTableCellBorder& left,
                              const CGVPTableCellBorder& right, const CGVPTableCellBorder& top,
                              const CGVPTableCellBorder& bottom, int minimum, QPen* pen, int drawTop,
                              int drawBottom);

    GVPColor m_crColor = 0;
    qint32 m_nWidth = 1;
    qint32 m_nPenWidth = 1;
    GVPBorderStyle m_eStyle = GVP_BORDER_SOLID;
};

// The frame of a cell: a rectangle, five spare doubles and four sides.
class CGVPCellRect : public CRect
{
public:
    CGVPCellRect();
    CGVPCellRect(double x, double y, double width, double height);
    explicit CGVPCellRect(const CGVPCellRect* other);
    CGVPCellRect(const CGVPCellRect& other);
    CGVPCellRect& operator=(const CGVPCellRect& other);
    ~CGVPCellRect() override;

    void CopySettings(const CGVPCellRect& other);
    // A copy the caller owns.
    CGVPCellRect* GetCopy() const;
    void SetLineColor(GVPColor color);
    int FrameAtPos(const GVPPoint& point, int tolerance) const;

    // The border lines around rect with the painter's current pen.
    void OnDrawBorders(CDC* dc, const CRect& rect, int horizontal, int vertical) const;
    void Serialize(QDataStream& s, int storing);

    double m_aValues[5] = { 0.0, 0.0, 0.0, 0.0, 0.0 };
    CGVPTableCellBorder m_aLeft;
    CGVPTableCellBorder m_aRight;
    CGVPTableCellBorder m_aTop;
    CGVPTableCellBorder m_aBottom;
};

// The format and content of one table cell and its painting. The model
// fields at the end belong to the model cell but live here, so one record
// carries them.
class CGVPNewTableCell : public QObject
{
public:
    // The version a written cell record carries.
    enum { CURRENT_VERSION = 9 };

    CGVPNewTableCell();
    CGVPNewTableCell(const CGVPNewTableCell& other);
    ~CGVPNewTableCell() override;
    // Copies the format and content; bound rectangle, owner, brush cache,
    // version and the model fields stay.
    CGVPNewTableCell& operator=(const CGVPNewTableCell& other);

    virtual CGVPNewTableCell* Copy() const;
    // Reads (storing 0) or writes the cell record; false when the stream
    // failed.
    virtual bool Serialize(QDataStream& s, int storing);
    virtual void SetVisible(int) {}
    virtual void Finalize() {}
    virtual void DrawNormal(CDC* dc);
    virtual void DrawSelect(CDC*) {}
    virtual void AddRect(const CGVPCellRect& rect, int index);
    virtual void RemoveRect(int) {}
    virtual int GenEditingLabelAlign() const { return 132; }
    // A new solid brush in the fill colour; the caller owns it.
    virtual QBrush* CreateBrush(CDC* dc) const;

    // ---- SVG of the designer's page export ----
    // Appends the cell's group: its fill and a black one-unit stroke, the
    // cell rectangle grown by 1 and the text group. Texts and attribute
    // values are escaped for XML.
    virtual void ExportToSVG(QString& out);
    // The fragment as UTF-8 into the file; 0 when it could not be written.
    virtual int ExportToSVG(QFile* file);
    // The fill attributes of a colour in 0x00BBGGRR order at percent brightness.
    virtual QString SVG_Fill(unsigned long bgr, int percent);
    // The text element at the text rectangle; empty for an empty text. Only
    // text, rectangle and id count.
    virtual QString SVGGenDrawText(QPainter* painter, const QString& text, const GVPRect& rect, unsigned int flags,
                                   const unsigned long& colour, const int& state, const QString& closing,
                                   const QString& id);
    virtual void SVG_AddText(QString& out);
    // The cell rectangle, normalised and grown by 1 on each side.
    virtual GVPRect GetSVGTextPosition(QPainter* painter, int& state);
    // The rectangle element, left open.
    virtual QString SVG_Rect(const GVPRect& rect);
    // A hook for subclasses; no class of the system uses it.
    virtual void SVG_Gen(QString&, int) {}
    virtual void SVG_GenFill(QString& out, const QString& fill, const QString& stroke);
    QString SVG_AddTextHeader();

    void OnDraw(CDC* dc);
    // The four edges of rect with the painter's current pen.
    void OnDrawBorders(CDC* dc, const CRect& rect) const;

    void SetBrushType(int type);
    void SetBrushHatch(int hatch);
    void SetFaceName(const QString& name) { m_strFaceName = name; }
    void SetPointSize(int size, CDC* dc = nullptr);
    void SetHeight(int height, CDC* dc = nullptr);
    void SetFontColor(GVPColor color) { m_crFont = color; }
    void SetWeight(int weight);
    QObject* LoadImageFile(const QString& name);
    void LoadPictureFile() {}
    QBrush* GetBrush(CDC* dc);
    void ReleaseBrushObject();
    CGVPCellRect& GetFrame(int index = 0);
    const GVPRect& GetCurrentBoundRect() const { return m_rcBound; }
    void SetCurrentBoundRect(const GVPRect& rect) { m_rcBound = rect; }

    qint32 m_nEditMode = 1;
    qint32 m_nBlinkTimer = -1;
    CGVPCellRect m_aFrame;
    qint32 m_bSelected = 0;
    qint32 m_nVersion = 1;
    qint32 m_nReserved1 = 0;
    qint32 m_bExpression = 0;
    qint32 m_nReserved2 = 0;
    // Owned; nothing in the programs sets it.
    QObject* m_pAttached = nullptr;
    qint32 m_nScratch1 = 0;
    qint32 m_nScratch2 = 0;
    QString m_strImageFile;
    QString m_strExpression;
    qint32 m_nLocal1 = 0;
    qint32 m_nLocal2 = 1;
    GVPRect m_rcBound;
    GVXNewTableShape* m_pOwner = nullptr;
    QString m_strReserved;
    QString m_strText;
    GVPColor m_crFill = 0xFFFFFF;
    qint32 m_nReserved3 = 1;
    qint32 m_nFillType = 1;
    qint32 m_nHatch = 0;
    QBrush* m_pBrush = nullptr;
    GVPColor m_crPattern = 0;
    QString m_strFaceName = QStringLiteral("Arial");
    qint32 m_nPointSize = 12;
    qint32 m_nHeight = 12;
    GVPColor m_crFont = 0;
    qint32 m_nWeight = 500;
    qint32 m_bItalic = 0;
    qint32 m_bUnderline = 0;
    qint32 m_bStrikeOut = 0;
    QFont m_aFont;
    quint64 m_nReservedWord = 0;
    qint32 m_nHAlign = 1;
    qint32 m_nVAlign = 1;
    qint32 m_nReserved4 = 1;
    qint32 m_nReserved5 = 0;
    QString m_strChoice;
    // Model fields of GVPCell.
    QString m_strString;
    double m_dValue = 0.0;
    qint32 m_nSpare = 0;
    qint32 m_bMerged = 0;
    qint32 m_nRowSpan = 1;
    qint32 m_nColSpan = 1;
    qint32 m_bDiagonal = 0;
};
