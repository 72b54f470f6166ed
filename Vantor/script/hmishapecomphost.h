#ifndef VANTOR_SCRIPT_HMISHAPECOMPHOST_H
#define VANTOR_SCRIPT_HMISHAPECOMPHOST_H

#include <QColor>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

class CGVDrawShape;
class CGVPage;
class CGVPChartData;
class GVPColor;

// What a page offers its shape hosts: its one registry of script handles,
// and a home for shapes a script takes out of a group.
class CHMIShapeHandles
{
public:
    // The handle of the shape, made on first use; 0 for none.
    virtual qlonglong ShapeHandle(CGVDrawShape *shape) = 0;
    // The shape while it is a live shape of the page, else null.
    virtual CGVDrawShape *HandleShape(qlonglong handle) const = 0;
    // The page keeps the shape, off every list, until it is placed again.
    virtual void KeepLooseShape(CGVDrawShape *shape) = 0;
    // A kept shape placed in a list again: the page lets go of it.
    virtual void ReleaseLooseShape(CGVDrawShape *shape) = 0;

protected:
    ~CHMIShapeHandles() = default;
};

// Script face of one keyed shape of a page, registered under the shape's
// first key. The shape is found through its handle on every call, so a
// shape gone from the page answers defaults and changes nothing.
class CHMIShapeCompHost : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ getName WRITE setName)
    Q_PROPERTY(QString caption READ getCaption WRITE setCaption)
    Q_PROPERTY(int width READ getWidth WRITE setWidth)
    Q_PROPERTY(int height READ getHeight WRITE setHeight)
    Q_PROPERTY(int top READ getTop WRITE setTop)
    Q_PROPERTY(int left READ getLeft WRITE setLeft)
    Q_PROPERTY(int angle READ getAngle WRITE setAngle)
    Q_PROPERTY(int visible READ getVisible WRITE setVisible)
    Q_PROPERTY(QColor fontColor READ getFontColor WRITE setFontColor)
    Q_PROPERTY(QColor backColor READ getBkColor WRITE setBkColor)
    Q_PROPERTY(QColor patColor READ getPatColor WRITE setPatColor)
    Q_PROPERTY(QColor lineColor READ getLineColor WRITE setLineColor)
    Q_PROPERTY(int lineWidth READ getLineWidth WRITE setLineWidth)
    Q_PROPERTY(int lineType READ getLineType WRITE setLineType)
    Q_PROPERTY(int fillType READ getFillType WRITE setFillType)

public:
    explicit CHMIShapeCompHost(QObject *parent = nullptr);
    ~CHMIShapeCompHost() override;

    // Set by the page widget: where handles are kept, the shape served and
    // the name scripts use.
    void SetShape(CHMIShapeHandles *handles, CGVDrawShape *shape, const QString &hostName);
    qlonglong Handle() const { return m_nHandle; }
    QString HostName() const { return m_strHostName; }
    // The shape while it is live on its page, else null.
    CGVDrawShape *Shape() const;

    // The shapes of a page that scripts reach by name, each with its name:
    // the page's shapes in order, a group's members after the group, and
    // the first shape of a first key keeps it.
    static QVector<QPair<QString, CGVDrawShape *>> ScriptShapes(const CGVPage *page);

    // The process-wide chart buffer; null when none is defined.
    static CGVPChartData *ChartData();

    Q_INVOKABLE QString getName() const;
    Q_INVOKABLE void setName(const QString &name);
    Q_INVOKABLE QString getCaption() const;
    Q_INVOKABLE void setCaption(const QString &caption);
    Q_INVOKABLE int getWidth() const;
    Q_INVOKABLE void setWidth(int width);
    Q_INVOKABLE int getHeight() const;
    Q_INVOKABLE void setHeight(int height);
    Q_INVOKABLE int getTop() const;
    Q_INVOKABLE void setTop(int top);
    Q_INVOKABLE int getLeft() const;
    Q_INVOKABLE void setLeft(int left);
    Q_INVOKABLE int getAngle() const;
    Q_INVOKABLE void setAngle(int angle);
    Q_INVOKABLE int getVisible() const;
    Q_INVOKABLE void setVisible(int visible);
    Q_INVOKABLE QColor getFontColor() const;
    Q_INVOKABLE void setFontColor(const QColor &color);
    Q_INVOKABLE QColor getBkColor() const;
    Q_INVOKABLE void setBkColor(const QColor &color);
    Q_INVOKABLE QColor getPatColor() const;
    Q_INVOKABLE void setPatColor(const QColor &color);
    Q_INVOKABLE QColor getLineColor() const;
    Q_INVOKABLE void setLineColor(const QColor &color);
    Q_INVOKABLE int getLineWidth() const;
    Q_INVOKABLE void setLineWidth(int width);
    Q_INVOKABLE int getLineType() const;
    Q_INVOKABLE void setLineType(int type);
    Q_INVOKABLE int getFillType() const;
    Q_INVOKABLE void setFillType(int type);

public slots:
    // ---- geometry ----
    long left();
    long right();
    long width();
    long height();
    void position(long nleft, long ntop, long nwidth, long nheight);
    long type();
    void Move(long lX, long lY);
    void RotateAround(long lAngle, long lX, long lY);
    void Position(long Left, long Top, long Right, long Bottom);
    void MoveTo(long newX, long newY);
    void MoveCenterTo(long newCenterX, long newCenterY);
    void ScaleShape(double dX, double dY, double dOX, double dOY);
    void ScaleFromCenter(double dX, double dY);
    void RotateShape(long nAngle, double dOX, double dOY);
    void RotateFromCenter(long nAngle);
    long GetRotateAngle();
    void UpdateControl();

    // ---- texts, keys and visibility ----
    void ShowMsg(const QString &str);
    bool IsVisible();
    void SetVisible(bool bNewValue);
    QString GetCaption();
    void SetCaption(const QString &lpszNewValue);
    QString GetKeyId1();
    void SetKeyId1(const QString &lpszNewValue);
    QString GetKeyId2();
    void SetKeyId2(const QString &lpszNewValue);
    QString GetKeyId3();
    void SetKeyId3(const QString &lpszNewValue);

    // ---- line, fill and font ----
    long GetLineWidth();
    void SetLineWidth(long nNewValue);
    QColor GetLineColor();
    void SetLineColor(const QColor &crNewValue);
    bool GetNullPen();
    void SetNullPen(bool bNewValue);
    long GetPenStyle();
    void SetPenStyle(long nNewValue);
    QString GetFaceName();
    void SetFaceName(const QString &lpszNewValue);
    long GetPointSize();
    void SetPointSize(long nNewValue);
    long GetFontHeight();
    void SetFontHeight(long nNewValue);
    QColor GetFontColor();
    void SetFontColor(const QColor &crNewValue);
    long GetFontWeight();
    void SetFontWeight(long nNewValue);
    bool GetItalic();
    void SetItalic(bool bNewValue);
    bool GetUnderline();
    void SetUnderline(bool bNewValue);
    QColor GetBkColor();
    void SetBkColor(const QColor &crNewValue);
    bool GetTransparent();
    void SetTransparent(bool bNewValue);
    long GetBrushType();
    void SetBrushType(long nNewValue);
    QColor GetPatternColor();
    void SetPatternColor(const QColor &crNewValue);
    bool GetShadow();
    void SetShadow(bool bNewValue);

    // ---- value ----
    double GetCurrentValue();
    void SetCurrentValue(double nValue);
    double GetMinValue();
    void SetMinValue(double nMin);
    double GetMaxValue();
    void SetMaxValue(double nMax);

    // ---- user properties ----
    bool AddboolUserProperty(long nPropID, bool bValue, const QString &strPropName);
    bool AddStringUserProperty(long nPropID, const QString &strValue, const QString &strPropName);
    bool AddIntUserProperty(long nPropID, long nValue, const QString &strPropName);
    bool AddFloatUserProperty(long nPropID, float fValue, const QString &strPropName);
    bool AddDoubleUserProperty(long nPropID, double dValue, const QString &strPropName);
    bool AddColorUserProperty(long nPropID, long crValue, const QString &strPropName);

    // ---- properties by id ----
    bool PutPropboolValue(long nPropId, bool Value);
    bool PutPropStringValue(long nPropId, const QString &Value);
    bool PutPropIntValue(long nPropId, long Value);
    bool PutPropFloatValue(long nPropId, float Value);
    bool PutPropDoubleValue(long nPropId, double Value);
    bool PutPropColorValue(long nPropId, const QColor &Value);
    bool GetPropboolValue(long nPropId);
    QString GetPropStringValue(long nPropId);
    long GetPropIntValue(long nPropId);
    float GetPropFloatValue(long nPropId);
    double GetPropDoubleValue(long nPropId);
    QColor GetPropColorValue(long nPropId);

    // ---- table shapes ----
    void TableMergeRange(short FirstCol, short FirstRow, short LastCol, short LastRow);
    void TableInit(short nColumns, short nRows);
    short TableGetRowCount();
    short TableGetColCount();
    void TableInsertRowCol(short nCol, short nRow, short nNumber, bool bInsertRow);
    void TableDeleteRowCol(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, bool bDelRow);
    void TableChangeCellBackColor(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, const QColor &crBack);
    void TableChangeCellPatternColor(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow,
                                     const QColor &crPattern);
    void TableChangeCellFillType(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, short nFill);
    void TableChangeCellFontSize(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, short nFontSize);
    void TableChangeCellFontColor(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, const QColor &crFont);
    void TableChangeCellFontFaceName(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow,
                                     const QString &strFont);
    void TableChangeCellFontBold(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, bool bBold);
    void TableChangeCellFontItalic(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, bool bItalic);
    QString TableGetCellText(short nCol, short nRow);
    void TableSetCellText(short nCol, short nRow, const QString &strText);
    QString TableGetChoiceText(short nCol, short nRow);
    void TableSetChoiceText(short nCol, short nRow, const QString &strText);
    void TableSetCellImage(short nCol, short nRow, const QString &strImage);
    void TableSetTextHorzAlign(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, short nAlign);
    void TableSetTextVertAlign(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, short nAlign);
    void TableSetCellEditing(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, bool bAllow);

    // ---- groups and links ----
    qlonglong FromNode();
    qlonglong ToNode();
    // A copy of the port as a plain script object (x, y, id, escape
    // direction, name); 0 when that end is free. The engine owns it.
    QVariant FromPort();
    QVariant ToPort();
    long GetCompCount();
    long AddShape(qlonglong pShape);
    void RemoveShape(qlonglong pShape);
    bool RemoveShape2(long nIndexRemove);
    void RemoveAllShapes();
    long GetShapeIndex(qlonglong pShape);
    qlonglong GetShapeAt(long nIndex);
    qlonglong FindShapeWithKey1InAllDepth(const QString &strKey);

    // ---- list (table widget) shapes ----
    void RunSql(const QString &strSql);
    void ListDeleteAllItems();
    void ListDeleteItem(long nItem);
    long ListGetItemCount();
    QString ListGetItemText(long nItem, long nSubItem);
    void ListSetItemText(long nItem, long nSubItem, const QString &lpszText);
    long ListAddRow(const QString &lpszItem);
    long ListInsertItem(long nItem, const QString &lpszItem);
    long ListGetCurSel();
    void ListInsertColumn(long nCol, const QString &lpszColumnHeading);
    void ListDeleteColumn(long nCol);

    // ---- chart data ----
    void DefineData(short nRows, short nCols);
    void SetData(short nRow, short nCol, double dData);
    void SetMainTitle(const QString &str);
    void SetSubTitle(const QString &str);
    void SetColText(short nCol, const QString &str);
    void SetRowText(short nRow, const QString &str);
    void SetXAxisTitle(const QString &str);
    void SetYAxisTitle(const QString &str);
    void SetYRange(double nMin, double nMax);
    void SetColColor(short nCol, const QColor &cr);
    void UpdateSimpleChart();

    // ---- report, pictures and media ----
    void SetReportType(short nType);
    void SetNormalImage(const QString &str);
    void SetClickImage(const QString &str);
    void Play();
    void Stop();
    void Paused();
    void JumpToFrame(long nFrame);
    void SetFileName(const QString &strFile);
    void NextFrame();
    long CurrentFrame();

private:
    // The kernel's own conversion: alpha is dropped, and an invalid colour,
    // which has no channels, reads as black.
    static GVPColor ScriptColor(const QColor &color);
    QVariant PortRecord(bool start);
    void LoadPicture(const QString &name, bool second);

    CHMIShapeHandles *m_pHandles = nullptr;
    qlonglong m_nHandle = 0;
    QString m_strHostName;
};

#endif
