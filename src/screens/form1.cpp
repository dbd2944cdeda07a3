#include "screens/form1.h"

#include "model/localenumbers.h"
#include "screens/program.h"
#include "screens/twips.h"

#include <QLineEdit>

namespace nibruler {

namespace {

constexpr double kWidth = 9600;
constexpr double kHeight = 7200;

QLineEdit *box(QWidget *parent, const char *name, double left, double top, double width = 495)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    setTwipsGeometry(edit, left, top, width, 285);
    return edit;
}

} // namespace

form1::form1(Program &program) : QWidget(nullptr), m_program(program)
{
    setObjectName(QStringLiteral("form1"));
    Text16 = box(this, "Text16", 6480, 2640);
    Text1 = box(this, "Text1", 6480, 3000);
    Text2 = box(this, "Text2", 6480, 3360);
    Text3 = box(this, "Text3", 6480, 3840);
    Text4 = box(this, "Text4", 6480, 4320);
    Text5 = box(this, "Text5", 6480, 4680);
    Text6 = box(this, "Text6", 6480, 5040);
    Text17 = box(this, "Text17", 6480, 5520);
    Text16->hide();
    Text9 = box(this, "Text9", 8400, 6240);
    Text14 = box(this, "Text14", 8400, 960);
    Text19 = box(this, "Text19", 8400, 1320);
    Text20 = box(this, "Text20", 8400, 1680);
    load();
}

void form1::load()
{
    m_program.model.NibsFrameBaseHeight = 2050;
    m_program.model.NibsFrameTop = 2400;
    // The layout screen exists before the first drawing: ReadSettings reads its boxes.
    m_program.layoutScreen();
    setFixedSize(pixels(kWidth), pixels(kHeight));
    m_program.model.PreviewRescaleCount = 0;

    Text1->setText(singleText(1.5f));
    Text2->setText(QStringLiteral("3"));
    Text3->setText(singleText(6.5f));
    Text4->setText(QStringLiteral("1"));
    Text5->setText(singleText(2.5f));
    Text6->setText(QStringLiteral("1"));
    Text9->setText(QStringLiteral("85"));
    Text14->setText(QStringLiteral("3"));
    Text16->setText(QStringLiteral("0"));
    Text17->setText(QStringLiteral("3"));
    Text19->setText(QStringLiteral("1"));
    Text20->setText(QStringLiteral("1"));
}

} // namespace nibruler
