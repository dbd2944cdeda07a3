#include "screens/form2.h"

#include "model/localenumbers.h"
#include "screens/program.h"
#include "screens/twips.h"

#include <QLineEdit>

namespace nibruler {

namespace {

constexpr double kWidth = 9600;
constexpr double kHeight = 7200;

QLineEdit *box(QWidget *parent, const char *name, double left, double top, double width = 615)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    setTwipsGeometry(edit, left, top, width, 285);
    return edit;
}

} // namespace

Form2::Form2(Program &program) : QWidget(nullptr), m_program(program)
{
    setObjectName(QStringLiteral("Form2"));
    Text4 = box(this, "Text4", 240, 1320);
    Text3 = box(this, "Text3", 1080, 1320);
    Text7 = box(this, "Text7", 1800, 2760);
    Text18 = box(this, "Text18", 1800, 3120);
    Text2 = box(this, "Text2", 1800, 3480);
    Text13 = box(this, "Text13", 1800, 3840);
    Text12 = box(this, "Text12", 1800, 4200);
    Text22 = box(this, "Text22", 1200, 5040);
    Text21 = box(this, "Text21", 1920, 5040);
    Text6 = box(this, "Text6", 1200, 5400);
    Text8 = box(this, "Text8", 1920, 5400);
    Text15 = box(this, "Text15", 4200, 3960);
    Text1 = box(this, "Text1", 7800, 3360);
    Text5 = box(this, "Text5", 120, 6720, 9360);
    Text1->setText(QStringLiteral("1"));
    Text15->setText(QStringLiteral("5"));
    Text15->hide();
    Text3->setEnabled(false);
    Text4->setEnabled(false);
    Text6->setEnabled(false);
    Text8->setEnabled(false);
    Text5->setText(QStringLiteral("Nibruler"));
    load();
}

void Form2::load()
{
    setFixedSize(pixels(kWidth), pixels(kHeight));
    Text2->setText(singleText(0.5f));
    Text3->setText(QStringLiteral("11"));
    Text4->setText(singleText(8.5f));
    Text12->setText(singleText(0.5f));
    Text13->setText(singleText(0.5f));
    Text18->setText(singleText(7.5f));
    for (QLineEdit *deadSpace : {Text21, Text22, Text6, Text8})
        deadSpace->setText(singleText(0.25f));
    Text7->setText(singleText(0.1f));

    SettingsModel &model = m_program.model;
    model.PrevSlopeLineSpacing = toSingle(Text2->text()).value_or(0.5f);
    model.PrevPageHeight = toSingle(Text3->text()).value_or(11);
    model.PrevPageWidth = toSingle(Text4->text()).value_or(8.5f);
    model.PrevNibWidth = toSingle(Text7->text()).value_or(0.1f);
    model.PrevTopMargin = toSingle(Text12->text()).value_or(0.5f);
    model.PrevLeftMargin = toSingle(Text13->text()).value_or(0.5f);
    model.PrevLineLength = toSingle(Text18->text()).value_or(7.5f);
    model.PrevTopDeadSpacePortrait = 0.25f;
    model.PrevLeftDeadSpacePortrait = 0.25f;
    model.PrevLeftDeadSpaceLandscape = 0.25f;
    model.PrevTopDeadSpaceLandscape = 0.25f;
}

} // namespace nibruler
