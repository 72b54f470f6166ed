/*
 * Builds its two lists of arrangement choices in code and exchanges their current rows with
 * m_nHorz and m_nVert. UpdateData selects the rows and Save reads them, so a row's position in its
 * list is the stored value.
 */
#include "Panelwright/dialogs/chmispacesetdlg.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

// The dialog's widgets; the dialog owns them as its children.
struct CHMISpaceSetDlg::Form
{
    // These are plain pointers, so freeing the struct leaves the widgets to Qt's parent ownership
    // and deletes none of them twice.
    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QListWidget *listHorz = nullptr;
    QListWidget *listVert = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};

namespace {

QListWidget *List(QWidget *parent, const char *name, const QStringList &rows)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    // Row numbers follow the order of the strings, starting at 0.
    list->addItems(rows);
    return list;
}

} // namespace

CHMISpaceSetDlg::CHMISpaceSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Form)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CHMISpaceSetDlg"));
    resize(400, 335);
    ui->gridLayout = new QGridLayout(this);
    ui->gridLayout->setObjectName(QStringLiteral("gridLayout"));
    ui->label = new QLabel(tr("Horizontal Arrangement:"), this);
    ui->label->setObjectName(QStringLiteral("label"));
    ui->label_2 = new QLabel(tr("Vertical Distribution:"), this);
    ui->label_2->setObjectName(QStringLiteral("label_2"));
    // The order of the entries is the meaning of m_nHorz: "Interval" is row 3 and so stands for
    // equal gaps. Reordering or inserting a text changes what saved numbers mean; listVert follows
    // the same numbering.
    ui->listHorz = List(this, "listHorz",
                        {tr("None"), tr("Left-aligned"), tr("Center"), tr("Interval"), tr("Right alignment")});
    ui->listVert =
        List(this, "listVert", {tr("None"), tr("Align on top"), tr("Center"), tr("Interval"), tr("Align Bottom")});
    ui->buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    ui->buttonBox->setObjectName(QStringLiteral("buttonBox"));
    ui->buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ui->gridLayout->addWidget(ui->label, 0, 0);
    ui->gridLayout->addWidget(ui->label_2, 0, 1);
    ui->gridLayout->addWidget(ui->listHorz, 1, 0);
    ui->gridLayout->addWidget(ui->listVert, 1, 1);
    // Row 2, spanning both columns, so that the buttons lie under the two lists.
    ui->gridLayout->addWidget(ui->buttonBox, 2, 0, 1, 2);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Matches slots to children by object name, so it has to come after the children are made and
    // named.
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(tr("Space Setting..."));
}

// Defaulted here because the unique_ptr needs the complete Form to delete it, and the header only
// declares that struct.
CHMISpaceSetDlg::~CHMISpaceSetDlg() = default;

void CHMISpaceSetDlg::UpdateData()
{
    ui->listHorz->setCurrentRow(m_nHorz);
    ui->listVert->setCurrentRow(m_nVert);
}

void CHMISpaceSetDlg::Save()
{
    // currentRow gives -1 when a list has no current row, and that is stored as it is.
    m_nHorz = ui->listHorz->currentRow();
    m_nVert = ui->listVert->currentRow();
}
