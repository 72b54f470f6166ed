#ifndef GVXTEXTPARAOBJECT_H
#define GVXTEXTPARAOBJECT_H

#include <QtCore/QtGlobal>

class QString;

// Paragraph data a text shape may hold beside its plain text: one 16-bit
// value per paragraph. The editing members keep the interface of a richer
// outliner object and change nothing.
class GVXTextParaObject
{
public:
    explicit GVXTextParaObject(quint16 nParaCount);
    GVXTextParaObject(const GVXTextParaObject& rObj);
    GVXTextParaObject& operator=(const GVXTextParaObject&) = delete;
    ~GVXTextParaObject();

    GVXTextParaObject* Clone() const;

    quint16 GetParagraphCount() const { return quint16(nParaCount); }
    quint16& ParaValue(quint16 nPara) { return pParaValues[nPara]; }
    quint16 ParaValue(quint16 nPara) const { return pParaValues[nPara]; }
    int GetMode() const { return nMode; }

    bool IsVertical() const { return true; }
    int GetOutlinerMode() const { return 0; }
    bool ChangeStyleSheets(const QString& rOldName, int nOldFamily,
                           const QString& rNewName, int nNewFamily);
    bool RemoveCharAttribs(quint16 nWhich = 0);
    bool RemoveParaAttribs(quint16 nWhich = 0);
    void ClearPortionInfo() {}
    void ChangeStyleSheetName(int nFamily, const QString& rOldName, const QString& rNewName);
    void SetStyleSheets(quint16 nLevel, const QString& rName, int nFamily);
    void SetOutlinerMode(int nMode);
    void SetLRSpaceItemFlags(bool bOuterText);
    void MergeParaAttribs(quint16 nWhich);
    void FinishStore() {}
    void SetVertical(bool bVertical);

private:
    quint16* pParaValues;
    quint64 nParaCount;
    qint32 nMode;
};

#endif // GVXTEXTPARAOBJECT_H
