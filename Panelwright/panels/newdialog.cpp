/*
 * Builds a form for a name, type, language and folder, and hands results over in public fields.
 * createDialog clears the name and runs the dialog; Save copies the name to pouName, and browse
 * fills pouPath. okButton is public and has no connection here, so calling Save and closing on OK
 * belong to the code that connects it.
 */
#include "Panelwright/panels/newdialog.h"

#include "kernel/geometry/gvdialogrunner.h"

#include <QtCore/QDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Returned without a parent; the layout in the constructor adopts the list.
QComboBox *makeList(const QStringList &items)
{
    auto *list = new QComboBox();
    list->setEditable(false);
    list->addItems(items);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return list;
}

} // namespace

NewDialog::NewDialog(QWidget *parent)
    : QDialog(parent),
      okButton(new QPushButton(tr("&OK"))),
      m_nameLabel(new QLabel(tr("Name of POU:"))),
      m_typeLabel(new QLabel(tr("Type of POU:"))),
      m_languageLabel(new QLabel(tr("Language of POU:"))),
      m_pathLabel(new QLabel(tr("Choose Path:"))),
      m_typeList(makeList({QStringLiteral("Program"), QStringLiteral("Function Block"), QStringLiteral("Fuction")})),
      m_languageList(makeList({QStringLiteral("ST"), QStringLiteral("FBD")})),
      m_pathList(makeList({QDir::currentPath()})),
      m_nameEdit(new QLineEdit()),
      m_buttonBox(new QDialogButtonBox(Qt::Horizontal)),
      m_browseButton(new QPushButton(tr("&Browse..."))),
      m_cancelButton(new QPushButton(tr("&Cancel")))
{
    setWindowTitle(tr("New POU"));
    setFixedHeight(150);

    m_buttonBox->addButton(okButton, QDialogButtonBox::YesRole);
    m_buttonBox->addButton(m_cancelButton, QDialogButtonBox::NoRole);
    // close() on a visible dialog ends as a rejection.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_browseButton, &QPushButton::clicked, this, &NewDialog::browse);

    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_buttonBox);

    // Installed on the dialog, so the widgets added here and in the nested button row become its
    // children and are deleted with it.
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_nameEdit, 0, 1, 1, 2);
    grid->addWidget(m_typeLabel, 1, 0);
    grid->addWidget(m_typeList, 1, 1, 1, 2);
    grid->addWidget(m_languageLabel, 2, 0);
    grid->addWidget(m_languageList, 2, 1, 1, 2);
    grid->addWidget(m_pathLabel, 3, 0);
    grid->addWidget(m_pathList, 3, 1);
    grid->addWidget(m_browseButton, 3, 2);
    grid->addLayout(buttons, 4, 0, 1, 3);
}

void NewDialog::Save()
{
    // Taken as typed, with no trimming and no check: an empty field gives an empty pouName.
    pouName = m_nameEdit->text();
}

void NewDialog::clearName()
{
    m_nameEdit->clear();
}

void NewDialog::createDialog()
{
    // The same dialog can be run again: the name starts empty while the three lists keep their
    // last selection.
    clearName();
    m_nameEdit->setFocus();
    RunHMIDialog(*this);
}

void NewDialog::browse()
{
    pouPath = GVChooseFolder(this, tr("Choose the path"), QDir::currentPath());
    if (pouPath.isEmpty())
        return;
    // The choice stays in the dialog: the process's working directory holds
    // the log file and every relative path of the designer.
    if (m_pathList->findText(pouPath, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        m_pathList->addItem(pouPath);
    // Looked up again because the folder may be an old entry or one just added. The match is
    // case-sensitive, so "/work" and "/Work" are two entries.
    m_pathList->setCurrentIndex(m_pathList->findText(pouPath, Qt::MatchExactly | Qt::MatchCaseSensitive));
}
