/*
 * Shows the records of the shared property cache as text rows in a dialog. The constructor only
 * builds the widgets; UpdateData fills the list and puts the record count in the title, and has to
 * be called again to show later changes.
 */
#include "Vantor/app/testdialog.h"

#include "kernel/items/fany.h"
#include "kernel/items/gvppoolitem.h"
#include "kernel/items/gvppropertycache.h"

#include <QDialogButtonBox>
#include <QListWidget>

CTestDialog::CTestDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CTestDialog"));
    resize(400, 544);
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setGeometry(50, 490, 341, 32);
    m_pListBox = new QListWidget(this);
    m_pListBox->setObjectName(QStringLiteral("listBox"));
    m_pListBox->setGeometry(10, 10, 381, 470);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString CTestDialog::ValueText(const FANY &value)
{
    switch (value.nKind) {
    case 0:
        return value.bVal ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case 1:
        return value.strVal;
    case 2:
        return QString::asprintf("%d", value.nVal);
    case 6:
        return QString::asprintf("%d", int(value.dwVal));
    case 3:
        // Shown without decimals, so 2.7 appears as 3.
        return QString::asprintf("%.0f", double(value.fVal));
    case 4:
        return QString::asprintf("%.0f", value.dVal);
    case 5: {
        // Red sits in the third byte from the bottom and blue in the lowest: 0xFF8000 gives
        // RGB(255,128,0).
        const quint32 c = value.crVal;
        return QString::asprintf("RGB(%u,%u,%u)", (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    }
    default:
        return QString();
    }
}

void CTestDialog::UpdateData()
{
    m_pListBox->clear();
    CGVPPropertyCache *cache = CGVPPropertyCache::m_psPropertyCache;
    // Without a cache the count is 0, so the loop never touches the null pointer and the title
    // reads 0.
    const int count = cache ? cache->m_aRecords.GetCount() : 0;
    setWindowTitle(QString::number(count));
    for (int i = 0; i < count; ++i) {
        GVPPoolItem *item = cache->m_aRecords.GetObject(i);
        // Empty slots get no row, so the title can show more than the list holds.
        if (!item)
            continue;
        FANY value;
        // No case in ValueText matches -1, so an item that leaves the value untouched gets an
        // empty middle part, as in "7----1".
        value.nKind = -1;
        item->QueryValue(value, 0);
        m_pListBox->addItem(QStringLiteral("%1--%2--%3")
                                .arg(item->GetPropId())
                                .arg(ValueText(value))
                                .arg(qulonglong(item->GetRefCount())));
    }
}
