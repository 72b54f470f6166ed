#pragma once

#include "shapes/hmi/gvhmihostedwidget.h"

#include <QtCore/QVariant>

class QTableWidget;

class CHMITableWidgetShapeData : public CGVRectShapeGeoData
{
};

// Table filled from the history database.
class CHMITableWidgetShape : public CGVHmiHostedWidget<CHMITableWidgetShape, CHMITableWidgetShapeData>
{
public:
    static constexpr quint16 kIdentifier = 181;
    static constexpr const char* kBaseName = "realtimecontrol";
    static constexpr const char* kDesignerBaseName = "hmitable";
    static constexpr GVHmiHostedValue kValue = GVHmiHostedValue::ChangedWithText;

    CHMITableWidgetShape();
    ~CHMITableWidgetShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;

    void DoDraw(FXPainter& painter) const override;
    int GetRunValueKind() const override { return GVX_VALUE_TABLE; }
    int CreateWnd(QWidget* host, unsigned long style) override;

    // Shows the result of a read-only history query from row 0; values are
    // bound to the statement's placeholders, never joined into its text.
    void RunSQL(const QString& statement, const QVariantList& values = {});

    QTableWidget* Table() const;
    // The header texts of property 1100, else "First" and "Second".
    QStringList HeaderTexts() const;
};
