#include "Vantor/app/hmiaboutdlg.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

class Ui_CHMIAboutDlg
{
public:
    QLabel *labelPicture;
    QLabel *labelCaption;
    QLabel *labelBuild;
    QLabel *labelNotice;
    QPushButton *pushButton;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("CHMIAboutDlg"));
        auto *grid = new QGridLayout(dialog);
        labelPicture = new QLabel(dialog);
        labelPicture->setObjectName(QStringLiteral("labelPicture"));
        labelPicture->setPixmap(QPixmap(QStringLiteral(":/images/mintitle.png")));
        grid->addWidget(labelPicture, 0, 0, 1, 2);
        labelCaption = new QLabel(QStringLiteral("Vantor"), dialog);
        labelCaption->setObjectName(QStringLiteral("labelCaption"));
        QFont font(QStringLiteral("Agency FB"));
        font.setPointSize(20);
        labelCaption->setFont(font);
        grid->addWidget(labelCaption, 1, 0, 1, 2);
        labelBuild = new QLabel(QStringLiteral("Operator-panel runtime, built " __DATE__), dialog);
        labelBuild->setObjectName(QStringLiteral("labelBuild"));
        grid->addWidget(labelBuild, 2, 0, 1, 2);
        labelNotice = new QLabel(dialog);
        labelNotice->setObjectName(QStringLiteral("labelNotice"));
        labelNotice->setTextFormat(Qt::RichText);
        labelNotice->setWordWrap(true);
        labelNotice->setOpenExternalLinks(true);
        labelNotice->setText(QStringLiteral("<p>Runs the pages, tags and devices of a project made in Panelwright.</p>"
                                            "<p>Copyright &copy; the Panel Suite authors. All rights reserved.</p>"));
        grid->addWidget(labelNotice, 3, 0, 1, 2);
        auto *line = new QFrame(dialog);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        grid->addWidget(line, 4, 0, 1, 2);
        pushButton = new QPushButton(QStringLiteral("关闭"), dialog);
        pushButton->setObjectName(QStringLiteral("pushButton"));
        grid->addWidget(pushButton, 5, 1);
    }
};

CHMIAboutDlg::CHMIAboutDlg(QWidget *parent) : QDialog(parent), ui(new Ui_CHMIAboutDlg)
{
    Q_INIT_RESOURCE(vantorapp);
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("About Brevix"));
    QMetaObject::connectSlotsByName(this);
}

CHMIAboutDlg::~CHMIAboutDlg()
{
    delete ui;
}

void CHMIAboutDlg::on_pushButton_clicked()
{
    accept();
}
